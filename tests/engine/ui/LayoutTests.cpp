// Layout groups and the content size fitter: where children end up after a frame's layout pass.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Builds small UI trees, runs a frame and compares the resulting rectangles with hand-computed
// ones. The fixture supplies one centred group and keeps its children in creation order, so a test
// adds a layout component and children, calls Frame(), then reads positions through InGroup().
// Tests that change a setting or add a child afterwards call Frame() again before reading. The
// last three tests need no shared group, so they use the plain UiFixture and check screen
// rectangles or sizes directly.
struct LayoutFixture : UiFixture {
    SceneObject* group = nullptr;  // 600x800, its top-left corner at screen (240, 560)
    std::vector<RectTransform*> children;

    void SetUp() override {
        // The base goes first because the group is parented to canvasObject, which belongs to the
        // base fixture.
        UiFixture::SetUp();
        group = Box("group", canvasObject, {0, 0}, {600, 800});
    }
    // The index InGroup() takes is the order of these calls. Hidden and ignored children count
    // too, so the numbering does not shift when a child takes no part in the layout.
    RectTransform* Child(Vec2 size) {
        auto* rt = RectTransform::Of(Box("child", group, {0, 0}, size));
        children.push_back(rt);
        return rt;
    }
    // Child rectangle relative to the group's top-left, y down.
    Rect InGroup(size_t i) const {
        Rect r = children[i]->ScreenRect();
        // The offsets repeat the group's placement: screen centre (540, 960) minus half of
        // 600x800. Change them together with the size or position given in SetUp().
        return {r.x - 240, r.y - 560, r.width, r.height};
    }
};

TEST_F(LayoutFixture, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    auto* v = group->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the inner width is 600 - 10 - 20 = 570 and the first
    // child starts at y 30.
    v->padding = {10, 20, 30, 40};
    v->spacing = 5;
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    v->childAlignment = TextAnchor::UpperCenter;
    Child({100, 50});
    Child({200, 60});
    auto* hidden = Child({300, 70});
    hidden->sceneObject()->SetActive(false);  // inactive children take no room
    Child({50, 40});
    Frame();
    // Inner width 570 starts at x 10: a 100-wide child centres at 10 + (570 - 100) / 2.
    EXPECT_RECT_NEAR(InGroup(0), (Rect{245, 30, 100, 50}), 1e-3f);
    // y is 30 + 50 + 5 = 85.
    EXPECT_RECT_NEAR(InGroup(1), (Rect{195, 85, 200, 60}), 1e-3f);
    // Index 3, as the hidden child holds index 2. y is 85 + 60 + 5 = 150, so the hidden child adds
    // neither its height nor a second gap.
    EXPECT_RECT_NEAR(InGroup(3), (Rect{270, 150, 50, 40}), 1e-3f);
}

TEST_F(LayoutFixture, VerticalGroupControlsSizesFromLayoutElements) {
    auto* v = group->AddComponent<VerticalLayoutGroup>();
    // With both sizes controlled, the 1x1 passed to Child() is overwritten: the heights come from
    // the LayoutElements and the width from the group.
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandWidth = true;
    v->childForceExpandHeight = false;
    v->spacing = 10;
    auto* a = Child({1, 1})->sceneObject()->AddComponent<LayoutElement>();
    a->preferredHeight = 100;
    auto* b = Child({1, 1})->sceneObject()->AddComponent<LayoutElement>();
    b->preferredHeight = 100;
    b->flexibleHeight = 1;  // takes the room that is left: 800 - 100 - 100 - 2 * 10 - 50
    auto* c = Child({1, 1})->sceneObject()->AddComponent<LayoutElement>();
    c->preferredHeight = 50;
    auto* ignored = Child({77, 77});
    // An ignored child gets no slot and no gap, which is why only two gaps of 10 are counted among
    // the four children.
    ignored->sceneObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    ignored->SetAnchoredPosition({0, 0});
    Frame();
    EXPECT_RECT_NEAR(InGroup(0), (Rect{0, 0, 600, 100}), 1e-3f);
    // The 530 left over is added to the preferred 100, giving 630. The next child then starts at
    // 110 + 630 + 10 = 750.
    EXPECT_RECT_NEAR(InGroup(1), (Rect{0, 110, 600, 630}), 1e-3f);
    EXPECT_RECT_NEAR(InGroup(2), (Rect{0, 750, 600, 50}), 1e-3f);
    // Still centred in the group at its own 77x77, though the group controls the sizes of the
    // others.
    EXPECT_RECT_NEAR(InGroup(3), (Rect{300 - 38.5f, 400 - 38.5f, 77, 77}), 1e-3f);  // left where it was
}

TEST_F(LayoutFixture, HorizontalGroupSpreadsSlotsWhenForcedToExpand) {
    auto* h = group->AddComponent<HorizontalLayoutGroup>();
    h->childAlignment = TextAnchor::MiddleCenter;
    h->childForceExpandWidth = true;
    // Without forced height there is still centring across the row: (800 - 100) / 2 = 350 and (800
    // - 200) / 2 = 300.
    h->childForceExpandHeight = false;
    Child({100, 100});
    Child({100, 200});
    Child({100, 100});
    Frame();
    // Three 200-wide slots; each child keeps its size, centred in its slot and in the height.
    EXPECT_RECT_NEAR(InGroup(0), (Rect{50, 350, 100, 100}), 1e-3f);
    EXPECT_RECT_NEAR(InGroup(1), (Rect{250, 300, 100, 200}), 1e-3f);
    EXPECT_RECT_NEAR(InGroup(2), (Rect{450, 350, 100, 100}), 1e-3f);

    // Only the order of the slots flips: child 0 moves to the third slot, at 400 + 50 = 450.
    h->reverseArrangement = true;
    Frame();
    EXPECT_RECT_NEAR(InGroup(0), (Rect{450, 350, 100, 100}), 1e-3f);
}

TEST_F(LayoutFixture, GridFillsRowsFromTheStartCorner) {
    auto* g = group->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 20};
    // Left 5 and top 15; right and bottom stay 0.
    g->padding = {5, 0, 15, 0};
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 3;
    for (int i = 0; i < 5; ++i) Child({1, 1});
    Frame();
    EXPECT_RECT_NEAR(InGroup(0), (Rect{5, 15, 100, 80}), 1e-3f);
    // Columns step by 100 + 10, so the third starts at 5 + 2 * 110 = 225.
    EXPECT_RECT_NEAR(InGroup(2), (Rect{225, 15, 100, 80}), 1e-3f);
    // Rows step by 80 + 20, so the second starts at 15 + 100 = 115.
    EXPECT_RECT_NEAR(InGroup(3), (Rect{5, 115, 100, 80}), 1e-3f);
    EXPECT_RECT_NEAR(InGroup(4), (Rect{115, 115, 100, 80}), 1e-3f);

    g->startCorner = GridCorner::UpperRight;
    // Cleared so that the block's right edge meets the group's: it spans 280 to 600, and its last
    // column starts at 280 + 220 = 500.
    g->padding = {};
    g->childAlignment = TextAnchor::UpperRight;
    Frame();
    // Mirrored columns, the 320-wide block flush right: cell 0 sits in the rightmost column.
    EXPECT_RECT_NEAR(InGroup(0), (Rect{500, 0, 100, 80}), 1e-3f);
    // The incomplete second row also starts from the right.
    EXPECT_RECT_NEAR(InGroup(3), (Rect{500, 100, 100, 80}), 1e-3f);
}

TEST_F(LayoutFixture, FlexibleGridCountsColumnsFromTheWidth) {
    auto* g = group->AddComponent<GridLayoutGroup>();
    g->cellSize = {190, 100};
    // Chosen for an exact fit: 3 * 190 + 2 * 15 = 600. A column count that demanded spare room
    // would give two columns and fail here.
    g->spacing = {15, 0};
    for (int i = 0; i < 4; ++i) Child({1, 1});
    Frame();
    // 600 fits three 190-wide cells with 15 between them; the fourth wraps.
    EXPECT_RECT_NEAR(InGroup(2), (Rect{410, 0, 190, 100}), 1e-3f);
    EXPECT_RECT_NEAR(InGroup(3), (Rect{0, 100, 190, 100}), 1e-3f);
}

TEST_F(LayoutFixture, ControlledTextTakesItsWrappedHeight) {
    auto* v = group->AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandHeight = false;
    auto* label = Child({1, 1})->sceneObject()->AddComponent<Text>();
    label->fontSize = 40;
    label->text = "A sentence long enough to need a few lines at this width.";
    auto* shortLabel = Child({1, 1})->sceneObject()->AddComponent<Text>();
    shortLabel->fontSize = 40;
    shortLabel->text = "One line";
    Frame();  // one pass: widths are set first, the wrapped heights follow from them
    // The one-line label serves as the measure of a line, so the test does not depend on exact
    // font metrics, only on the loose bounds below.
    const float line = InGroup(1).height;
    EXPECT_GT(line, 30);
    EXPECT_LT(line, 60);
    EXPECT_EQ(InGroup(0).width, 600);
    EXPECT_GE(InGroup(0).height, 2 * line);
    // No spacing or padding is set, so the second label starts right where the wrapped one ends.
    EXPECT_NEAR(InGroup(1).y, InGroup(0).height, 1e-3f);
}

TEST_F(UiFixture, ImagesAddedByCodeGetRectanglesAndJoinTheLayout) {
    // A row of hearts made at run time: plain objects with an image each, no RectTransform.
    auto* row = Box("hearts", canvasObject, {0, 0}, {300, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = false;
    h->spacing = 10;
    for (int i = 0; i < 3; ++i) SceneObject::Create("heart", row)->AddComponent<Image>();
    auto* loose = SceneObject::Create("loose", canvasObject);
    loose->SetLocalPosition({50, -20, 0});
    loose->AddComponent<Image>();
    Frame();
    auto* third = row->GetChild(2)->GetComponent<RectTransform>();
    ASSERT_TRUE(third);
    // The row starts at (390, 910) and each heart takes 100 + 10, so the third is 220 in. Three
    // hearts need 320, more than the row's 300, and keep their size.
    EXPECT_RECT_NEAR(third->ScreenRect(), (Rect{390 + 220, 910, 100, 100}), 1e-3f);
    auto* looseRect = loose->GetComponent<RectTransform>();
    ASSERT_TRUE(looseRect);
    // The local position is y up from the canvas centre: (50, -20) puts the centre at (590, 980),
    // and half of 100 comes off each axis.
    EXPECT_RECT_NEAR(looseRect->ScreenRect(), (Rect{540, 930, 100, 100}), 1e-3f);  // stays where it was put
}

TEST_F(UiFixture, ContentSizeFitterGrowsTheContentOfAList) {
    // A scroll-list content: anchored to the top, as tall as its stacked cards.
    auto* content = RectTransform::Of(SceneObject::Create("content", canvasObject));
    content->SetAnchors({0, 1}, {1, 1});
    // The pivot on the top edge makes the content grow downwards, so its top stays at screen y 0.
    content->SetPivot({0.5f, 1});
    // The height of 10 is a placeholder that the fitter replaces; the width of 0 means exactly the
    // span of the anchors.
    content->SetSizeDelta({0, 10});
    auto* v = content->sceneObject()->AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 20, 20};
    v->spacing = 10;
    v->childForceExpandHeight = false;
    auto* fitter = content->sceneObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Box("card", content->sceneObject(), {}, {300, 150});
    Frame();
    EXPECT_NEAR(content->size().y, 20 + 4 * 150 + 3 * 10 + 20, 1e-3f);
    EXPECT_NEAR(content->ScreenRect().y, 0, 1e-3f);
    Box("card", content->sceneObject(), {}, {300, 150});
    Frame();
    // 830 after the fifth card, up from 670: the fitter follows children added after the first
    // pass.
    EXPECT_NEAR(content->size().y, 20 + 5 * 150 + 4 * 10 + 20, 1e-3f);
    // Width left to the anchors.
    EXPECT_NEAR(content->size().x, 1080, 1e-3f);
}

TEST_F(UiFixture, AspectRatioFitterFitsTheLargestRectangleOfItsRatioInTheParent) {
    auto* parent = Box("parent", canvasObject, {0, 0}, {600, 300});
    auto* child = Box("child", parent, {0, 0}, {50, 50});
    auto* fitter = child->AddComponent<AspectRatioFitter>();
    fitter->aspectMode = AspectMode::FitInParent;
    struct Case {
        float ratio;
        Vec2 size;
    };
    // A ratio that is not a positive number leaves the rectangle as it was.
    for (const Case& c : {Case{1, {300, 300}}, Case{4, {600, 150}}, Case{0.5f, {150, 300}}, Case{0, {150, 300}},
                          Case{-1, {150, 300}}}) {
        SCOPED_TRACE(c.ratio);
        fitter->aspectRatio = c.ratio;
        Frame();
        EXPECT_NEAR(RectTransform::Of(child)->size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(RectTransform::Of(child)->size().y, c.size.y, 1e-3f);
        EXPECT_NEAR(RectTransform::Of(child)->ScreenRect().Center().x, RectTransform::Of(parent)->ScreenRect().Center().x,
                    1e-3f);
    }
}

}  // namespace
