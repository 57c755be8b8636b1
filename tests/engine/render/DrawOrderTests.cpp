/*
 * Checks the rules that decide what is drawn over what: the sort of a draw list, the range of
 * layers and orders a mask affects, and the table that turns layer names into sortable values.
 * Draw items are built directly, so no window or GL context is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/SortingLayers.h"

using namespace engine;

namespace {
DrawItem World(const char* name, const char* layer, int order, float z) {
    DrawItem d;
    d.sortingLayer = SortingLayers::ValueOf(layer);
    d.order = order;
    d.depth = z;
    // Carries the item's letter so the sorted list can be read back as a string. It is not a sort
    // key: "e" stays ahead of "d" below because it was submitted first.
    d.materialId = name[0];
    return d;
}
DrawItem Screen(char name, int canvasOrder) {
    DrawItem d;
    d.space = DrawSpace::Screen;
    d.canvasOrder = canvasOrder;
    d.materialId = name;
    return d;
}
}  // namespace

TEST(DrawOrder, SortsLayerThenOrderThenFarthestThenSubmission) {
    DrawList list;
    // Submitted out of order; the letter is what we read back.
    list.Add(Screen('y', 1));
    list.Add(World("g", "Mask", 0, 0));
    list.Add(World("c", "Default", 5, 0));
    list.Add(Screen('x', 0));
    list.Add(World("a", "Background", 100, 0));
    list.Add(World("e", "Default", 5, -1));  // nearer than c: after it
    list.Add(World("b", "Default", -3, 0));
    list.Add(World("d", "Default", 5, -1));  // same key as e: submission order... e came first
    list.Add(World("h", "Mask2", -50, 0));
    list.Add(Screen('z', 1));  // same canvas as y: after it
    list.Add(World("f", "Default", 7, 10));  // higher order beats distance

    std::string got;
    // Sorted returns indices into the list, not items. Screen items come after the world items, by
    // canvas order.
    for (uint32_t i : DrawOrder::Sorted(list.items())) got += static_cast<char>(list.items()[i].materialId);
    EXPECT_EQ(got, "abcedfghxyz");
}

TEST(DrawOrder, MaskRangeIncludesBothEnds) {
    DrawItem mask;
    mask.isMask = true;
    EXPECT_TRUE(DrawOrder::InMaskRange(mask, 5, 999)) << "no range affects everything";
    mask.maskHasRange = true;
    // The ends are compared as layer first, then order, from (0, 10) to (1, 2). So 0/5000 is
    // inside although 5000 exceeds 2, and 1/-100 is inside although -100 is below 10.
    mask.maskBackLayer = 0;
    mask.maskBackOrder = 10;
    mask.maskFrontLayer = 1;
    mask.maskFrontOrder = 2;
    struct Case {
        int layer, order;
        bool in;
    } cases[] = {{0, 9, false}, {0, 10, true}, {0, 5000, true}, {1, -100, true}, {1, 2, true}, {1, 3, false}, {-1, 50, false}, {2, 0, false}};
    for (auto& c : cases) EXPECT_EQ(DrawOrder::InMaskRange(mask, c.layer, c.order), c.in) << c.layer << "/" << c.order;
}

TEST(SortingLayers, TableOrderAndUnknownNames) {
    EXPECT_EQ(SortingLayers::ValueOf("Default"), 0);
    EXPECT_LT(SortingLayers::ValueOf("Background"), SortingLayers::ValueOf("Default"));
    EXPECT_LT(SortingLayers::ValueOf("Default"), SortingLayers::ValueOf("Mask"));
    EXPECT_LT(SortingLayers::ValueOf("Mask"), SortingLayers::ValueOf("Mask2"));
    EXPECT_LT(SortingLayers::ValueOf("Mask2"), SortingLayers::ValueOf("DragObject"));
    EXPECT_EQ(SortingLayers::NameOf(SortingLayers::ValueOf("TrashOb")), "TrashOb");
    log::ScopedCapture capture;
    // An unknown name falls back to the value of Default and is logged, so a misspelt layer still
    // draws.
    EXPECT_EQ(SortingLayers::ValueOf("Nope"), 0);
    EXPECT_TRUE(capture.Contains("unknown sorting layer 'Nope'"));
}
