/*
 * Checks a growable list by looking at both its raw buffer and its live elements. The buffer's
 * size is the capacity, while the list's size counts the items in use, and the tests rely on that
 * difference. Edits are compared through a copy of the live range, and sorting is compared with
 * the standard stable sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "core/BetterList.h"

namespace {

std::vector<int> Items(const BetterList<int>& list) { return {list.begin(), list.end()}; }

TEST(BetterListTest, GrowsFrom32ToTwiceItsLength) {
    BetterList<int> list;
    EXPECT_TRUE(list.buffer.empty());
    list.Add(1);
    EXPECT_EQ(list.buffer.size(), 32u);
    for (int i = 2; i <= 32; ++i) list.Add(i);
    EXPECT_EQ(list.buffer.size(), 32u);
    // The 33rd item no longer fits in 32 slots, so the capacity doubles to 64 while the count is
    // only 33.
    list.Add(33);
    EXPECT_EQ(list.buffer.size(), 64u);
    EXPECT_EQ(list.size, 33);
    EXPECT_EQ(list[32], 33);
    EXPECT_EQ(list[0], 1);
}

TEST(BetterListTest, EditsKeepOrderAndResetFreedSlots) {
    BetterList<int> list;
    for (int v : {10, 20, 30}) list.Add(v);
    list.Insert(1, 15);
    list.Insert(99, 40);  // out of range appends
    EXPECT_EQ(Items(list), (std::vector<int>{10, 15, 20, 30, 40}));
    EXPECT_TRUE(list.Remove(20));
    EXPECT_FALSE(list.Remove(77));
    EXPECT_EQ(list.buffer[4], 0);  // the freed last slot holds the default again
    // Four items remain, so the valid indexes are 0 to 3; both -1 and 4 must be ignored.
    list.RemoveAt(-1);
    list.RemoveAt(4);
    EXPECT_EQ(Items(list), (std::vector<int>{10, 15, 30, 40}));
    EXPECT_EQ(list.Pop(), 40);
    EXPECT_EQ(list.IndexOf(30), 2);
    EXPECT_EQ(list.ToArray(), (std::vector<int>{10, 15, 30}));
    list.Clear();
    // Popping an empty list returns the default value instead of failing.
    EXPECT_EQ(list.Pop(), 0);
    EXPECT_TRUE(list.ToArray().empty());
    EXPECT_FALSE(list.Contains(10));
}

TEST(BetterListTest, SortIsAscendingAndStable) {
    auto ascending = [](const int& a, const int& b) { return a - b; };
    struct Case {
        std::vector<int> in, out;
    };
    for (const Case& c : std::vector<Case>{{{3, 1, 2}, {1, 2, 3}}, {{}, {}}, {{5}, {5}}, {{2, 2, 1}, {1, 2, 2}},
                                           {{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}}}) {
        BetterList<int> list;
        for (int v : c.in) list.Add(v);
        list.Sort(ascending);
        EXPECT_EQ(Items(list), c.out);
    }

    // Against the standard stable sort on pairs ordered by key only.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        BetterList<std::pair<int, int>> list;
        std::vector<std::pair<int, int>> expected;
        for (int i = 0; i < 60; ++i) {
            // The second number is the insertion order. Sixty items share eight keys, so ties are
            // certain, and a swapped tie makes the lists differ.
            std::pair<int, int> item{static_cast<int>(random() % 8), i};
            list.Add(item);
            expected.push_back(item);
        }
        list.Sort([](const auto& a, const auto& b) { return a.first - b.first; });
        std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<std::pair<int, int>> sorted(list.begin(), list.end());
        EXPECT_EQ(sorted, expected);
    }
}

}  // namespace
