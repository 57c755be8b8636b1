// Scroll view: dragging, clamping, elastic spring-back, inertia, normalized position, clipping, and a
// drag that starts on a button inside the list.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// A 400x400 viewport at the centre of the screen (y 760..1160) with 1000-tall content.
struct ScrollFixture : UiFixture {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* card = nullptr;
    int cardClicks = 0;

    void SetUp() override {
        UiFixture::SetUp();
        auto* view = Panel("scroll view", canvasObject, {0, 0}, {400, 400}, {0.2f, 0.2f, 0.2f, 1});
        scroll = view->sceneObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = RectTransform::Of(SceneObject::Create("content", view->sceneObject()));
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        auto* cardImage = Panel("card", content->sceneObject(), {0, 0}, {300, 100});
        cardImage->rectTransform()->Place({0.5f, 1}, {0, -100}, {300, 100});  // y 810..910 at rest
        card = cardImage->sceneObject()->AddComponent<Button>();
        card->onClick.AddListener([this] { ++cardClicks; });
        Frame();
    }
    float ContentY() const { return content->anchoredPosition().y; }
    void Drag(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        Up(to);
    }
};

TEST_F(ScrollFixture, ClampedContentStaysInsideTheViewport) {
    scroll->movementType = ScrollMovement::Clamped;
    scroll->inertia = false;
    Drag({540, 1100}, {540, 900}, 4);  // finger up 200 px: content up 200 units
    EXPECT_NEAR(ContentY(), 200, 1e-3f);
    Drag({540, 1150}, {540, 300}, 4);  // far past the end: stops where the bottom edge shows
    EXPECT_NEAR(ContentY(), 600, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    Drag({540, 770}, {540, 1900}, 4);
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-6f);  // horizontal scrolling is off
}

TEST_F(ScrollFixture, ElasticContentOvershootsThenSpringsBack) {
    scroll->movementType = ScrollMovement::Elastic;
    scroll->inertia = false;
    Down({540, 800});
    Move({540, 900});
    Move({540, 1100});  // pulled down 300 px past the top
    float pulled = ContentY();
    EXPECT_LT(pulled, -10);   // it follows...
    EXPECT_GT(pulled, -300);  // ...with resistance
    Up({540, 1100});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(ScrollFixture, InertiaGlidesAfterAFlickAndComesToRest) {
    scroll->movementType = ScrollMovement::Clamped;
    Drag({540, 1100}, {540, 950}, 3);  // quick flick upwards: 50 px per frame
    float atRelease = ContentY();
    EXPECT_GT(scroll->velocity().y, 100);
    Frame();
    EXPECT_GT(ContentY(), atRelease);  // keeps moving after the release
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
    EXPECT_GE(ContentY(), atRelease);
    EXPECT_LE(ContentY(), 600 + 1e-3f);
}

TEST_F(ScrollFixture, NormalizedPositionMovesTheContent) {
    Vec2 seen{-1, -1};
    scroll->onValueChanged.AddListener([&](Vec2 v) { seen = v; });
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentY(), 450, 1e-3f);
    Frame();
    EXPECT_NEAR(seen.y, 0.25f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

TEST_F(ScrollFixture, DragFromAButtonScrollsWithoutClicking) {
    scroll->movementType = ScrollMovement::Clamped;
    scroll->inertia = false;
    Tap({540, 860});
    EXPECT_EQ(cardClicks, 1);
    Drag({540, 860}, {540, 760}, 4);
    EXPECT_EQ(cardClicks, 1);
    EXPECT_NEAR(ContentY(), 100, 1e-3f);
    EXPECT_FALSE(card->isPressed());
}

TEST_F(ScrollFixture, TheViewportClipsDrawingAndHits) {
    content->SetAnchoredPosition({0, 150});  // the card moves to y 660..760: above the viewport
    auto items = Draw().items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].clip, (Rect{340, 760, 400, 400}));
    EXPECT_EQ(items[0].clip, (Rect{340, 760, 400, 400}));  // the viewport's own image as well
    EXPECT_EQ(ui->Raycast({540, 700}), nullptr);  // the card is there but clipped away
    Tap({540, 700});
    EXPECT_EQ(cardClicks, 0);
    content->SetAnchoredPosition({0, 100});  // card 710..810: half visible
    EXPECT_EQ(ui->Raycast({540, 790}), card->ResolvedTargetGraphic());
}

}  // namespace
