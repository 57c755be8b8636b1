/*
 * Keeps the used items packed at the front in order, so indexes 0 to size - 1 are the list. Add
 * and Insert enlarge a full buffer through AllocateMore, and the removing methods lower size and
 * close any gap. Slots past size may hold defaults or, after Clear, old items, so readers must go
 * by size and not by buffer.size() unless Trim or ToArray has just made the two equal.
 */
#pragma once
// Growable array list: `buffer` holds the slots (empty means absent), `size` the used ones.
#include <functional>
#include <utility>
#include <vector>

template <class T>
class BetterList {
public:
    using CompareFunc = std::function<int(const T& left, const T& right)>;

    std::vector<T> buffer;  // allocated slots; empty stands for "no buffer"
    int size = 0;

    // No bound check against size: callers keep indexes below it.
    T& operator[](int i) { return buffer[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return buffer[static_cast<size_t>(i)]; }

    void Add(const T& item) {
        if (buffer.empty() || size == static_cast<int>(buffer.size())) AllocateMore();
        buffer[static_cast<size_t>(size++)] = item;
    }

    void Insert(int index, const T& item) {
        if (buffer.empty() || size == static_cast<int>(buffer.size())) AllocateMore();
        // Any other index appends: with 3 items, Insert(3, x) and Insert(-1, x) both put x at
        // index 3.
        if (index >= 0 && index < size) {
            for (int i = size; i > index; --i) buffer[static_cast<size_t>(i)] = std::move(buffer[static_cast<size_t>(i - 1)]);
            buffer[static_cast<size_t>(index)] = item;
            ++size;
        } else {
            Add(item);
        }
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    int IndexOf(const T& item) const {
        for (int i = 0; i < size; ++i)
            if (buffer[static_cast<size_t>(i)] == item) return i;
        return -1;
    }

    bool Remove(const T& item) {
        int i = IndexOf(item);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }

    void RemoveAt(int index) {
        if (buffer.empty() || index < 0 || index >= size) return;
        --size;
        for (int i = index; i < size; ++i) buffer[static_cast<size_t>(i)] = std::move(buffer[static_cast<size_t>(i + 1)]);
        // size is already lowered, so this is the old last slot: removing index 0 of a, b, c moves
        // b and c down and resets slot 2.
        buffer[static_cast<size_t>(size)] = T{};
    }

    T Pop() {
        if (buffer.empty() || size == 0) return T{};
        T item = std::move(buffer[static_cast<size_t>(--size)]);
        buffer[static_cast<size_t>(size)] = T{};
        return item;
    }

    // The slots keep their items until they are overwritten; Release drops them at once.
    void Clear() { size = 0; }

    void Release() {
        size = 0;
        buffer = {};
    }

    void Trim() {
        if (size <= 0) {
            buffer = {};
        } else if (size < static_cast<int>(buffer.size())) {
            std::vector<T> exact(std::make_move_iterator(buffer.begin()), std::make_move_iterator(buffer.begin() + size));
            buffer = std::move(exact);
        }
    }

    // Trims, then hands out the buffer itself (empty when the list is).
    std::vector<T>& ToArray() {
        Trim();
        return buffer;
    }

    // Exchange sort with a moving start; equal items keep their order.
    void Sort(const CompareFunc& comparer) {
        int start = 0;
        int max = size - 1;
        bool changed = true;
        while (changed) {
            changed = false;
            for (int i = start; i < max; ++i) {
                // comparer must not give more than 0 for equal items, or they would be swapped on
                // every pass and the loop would not end.
                if (comparer(buffer[static_cast<size_t>(i)], buffer[static_cast<size_t>(i + 1)]) > 0) {
                    std::swap(buffer[static_cast<size_t>(i)], buffer[static_cast<size_t>(i + 1)]);
                    changed = true;
                } else if (!changed) {
                    // Until the first swap, start trails one behind the last pair found in order.
                    // With 1, 2, 3, 5, 4 the pair at 2 sets start to 1 and the swap at 3 freezes
                    // it. The next pass has to look back because the moved 4 is not yet compared
                    // with the 3.
                    start = i == 0 ? 0 : i - 1;
                }
            }
        }
    }

    // Enumeration over the used slots.
    T* begin() { return buffer.data(); }
    T* end() { return buffer.data() + size; }
    const T* begin() const { return buffer.data(); }
    const T* end() const { return buffer.data() + size; }

private:
    void AllocateMore() {
        size_t capacity = buffer.empty() ? 32 : buffer.size() * 2;
        // Matters after Trim: 5 exact slots would double to 10 and are raised to 32 instead.
        if (capacity < 32) capacity = 32;
        std::vector<T> grown(capacity);
        for (int i = 0; i < size; ++i) grown[static_cast<size_t>(i)] = std::move(buffer[static_cast<size_t>(i)]);
        buffer = std::move(grown);
    }
};
