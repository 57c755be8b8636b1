// Hit testing (front-most first, raycast targets, canvas groups, clipping) and the pointer dispatch
// to buttons, sliders, drop-downs and custom handlers, including the hand-over to physics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

constexpr Vec2 kCentre{540, 960};

TEST_F(UiFixture, HitTestFindsTheFrontMostRaycastTarget) {
    auto* back = Panel("back", canvasObject, {0, 0}, {400, 400});
    auto* front = Panel("front", canvasObject, {100, 0}, {400, 400});
    auto* child = Panel("child of back", back->sceneObject(), {0, 0}, {50, 50});
    EXPECT_EQ(ui->Raycast(kCentre + Vec2{150, 0}), front);  // later sibling draws on top
    EXPECT_EQ(ui->Raycast(kCentre), front);                  // over back's child too
    EXPECT_EQ(ui->Raycast(kCentre + Vec2{-180, 0}), back);
    EXPECT_EQ(ui->Raycast({10, 10}), nullptr);

    front->raycastTarget = false;
    EXPECT_EQ(ui->Raycast(kCentre), child);  // children draw after their parent
    EXPECT_EQ((ui->RaycastAll(kCentre)), (std::vector<Graphic*>{child, back}));

    // A canvas with a higher sorting order is in front whatever the creation order.
    auto* overlayObject = SceneObject::Create("overlay canvas");
    overlayObject->AddComponent<Canvas>()->sortingOrder = 5;
    auto* overlay = Panel("overlay", overlayObject, {0, 0}, {100, 100});
    canvas->sortingOrder = 10;
    EXPECT_EQ(ui->Raycast(kCentre), child);
    canvas->sortingOrder = 0;
    EXPECT_EQ(ui->Raycast(kCentre), overlay);
    EXPECT_TRUE(ui->IsPointerOverUi(kCentre));
}

TEST_F(UiFixture, CanvasGroupsAndInactiveObjectsLetThePointerThrough) {
    auto* back = Panel("back", canvasObject, {0, 0}, {400, 400});
    auto* popup = Box("popup", canvasObject, {0, 0}, {300, 300});
    auto* popupImage = Panel("popup image", popup, {0, 0}, {300, 300});
    auto* group = popup->AddComponent<CanvasGroup>();
    EXPECT_EQ(ui->Raycast(kCentre), popupImage);
    group->blocksRaycasts = false;
    EXPECT_EQ(ui->Raycast(kCentre), back);
    group->blocksRaycasts = true;
    group->alpha = 0;  // invisible still blocks: only blocksRaycasts decides
    EXPECT_EQ(ui->Raycast(kCentre), popupImage);
    popup->SetActive(false);
    EXPECT_EQ(ui->Raycast(kCentre), back);
    back->SetEnabled(false);
    EXPECT_FALSE(ui->IsPointerOverUi(kCentre));
}

TEST_F(UiFixture, CanvasGroupAlphaMultipliesIntoDrawnColours) {
    auto* outer = Box("outer", canvasObject, {0, 0}, {400, 400});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* inner = Box("inner", outer, {0, 0}, {300, 300});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Panel("image", inner, {0, 0}, {100, 100}, {1, 0, 0, 0.8f});
    auto items = Draw().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].color.a, 0.2f, 1e-5f);
    EXPECT_EQ(items[0].space, DrawSpace::Screen);
    innerGroup->ignoreParentGroups = true;
    EXPECT_NEAR(Draw().items()[0].color.a, 0.4f, 1e-5f);
    innerGroup->alpha = 0;  // fully transparent: nothing to draw
    EXPECT_TRUE(Draw().items().empty());
}

TEST_F(UiFixture, DrawOrderFollowsCanvasOrderThenHierarchy) {
    auto* overlayObject = SceneObject::Create("overlay");
    overlayObject->AddComponent<Canvas>()->sortingOrder = 3;
    Panel("on overlay", overlayObject, {0, 0}, {10, 10}, {0, 0, 1, 1});
    auto* parent = Panel("parent", canvasObject, {0, 0}, {10, 10}, {1, 0, 0, 1});
    Panel("child", parent->sceneObject(), {0, 0}, {10, 10}, {0, 1, 0, 1});
    auto* nested = Box("nested canvas", parent->sceneObject(), {0, 0}, {10, 10});
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = 7;
    Panel("in nested", nested, {0, 0}, {10, 10}, {1, 1, 1, 1});
    auto items = Draw().items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(items[0].canvasOrder, 0);
    EXPECT_EQ(items[1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(items[2].canvasOrder, 3);
    EXPECT_EQ(items[3].canvasOrder, 7);
    EXPECT_LT(items[0].sequence, items[1].sequence);
}

struct ButtonFixture : UiFixture {
    Button* button = nullptr;
    int clicks = 0;
    void SetUp() override {
        UiFixture::SetUp();
        auto* image = Panel("button", canvasObject, {0, 0}, {200, 100});
        button = image->sceneObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(ButtonFixture, ClickNeedsThePressAndTheReleaseOnTheButton) {
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    Down(kCentre);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 1);  // nothing until the release
    Move(kCentre + Vec2{300, 0});
    Up(kCentre + Vec2{300, 0});  // dragged off
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());

    Down({100, 100});  // pressed elsewhere, released on it
    Up(kCentre);
    EXPECT_EQ(clicks, 1);

    Down(kCentre);
    Move(kCentre + Vec2{60, 20});  // moves a little but stays on it
    Up(kCentre + Vec2{60, 20});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonFixture, ListenersAreAddedRemovedAndCleared) {
    int other = 0;
    auto id = button->onClick.AddListener([&] { ++other; });
    Tap(kCentre);
    EXPECT_EQ(other, 1);
    button->onClick.RemoveListener(id);
    Tap(kCentre);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 2);
    // A listener may remove the others while the click is being raised.
    button->onClick.AddListener([&] { button->onClick.RemoveAllListeners(); ++other; });
    Tap(kCentre);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(other, 2);
    Tap(kCentre);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

TEST_F(ButtonFixture, DisabledButtonSwallowsThePressAndTintsGrey) {
    // A button behind: it must not hear a press that lands on the disabled one.
    auto* behindImage = Panel("behind", canvasObject, {0, 0}, {600, 600});
    behindImage->sceneObject()->SetAsFirstSibling();
    int behindClicks = 0;
    behindImage->sceneObject()->AddComponent<Button>()->onClick.AddListener([&] { ++behindClicks; });
    button->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(behindClicks, 0);
    Tap(kCentre + Vec2{200, 0});
    EXPECT_EQ(behindClicks, 1);
    Draw();
    EXPECT_EQ(button->ResolvedTargetGraphic()->tint(), button->colors.disabledColor);

    // A non-interactable canvas group disables the buttons under it just the same.
    button->interactable = true;
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, PressedTintShowsWhileHeld) {
    Down(kCentre);
    Draw();
    EXPECT_EQ(button->ResolvedTargetGraphic()->tint(), button->colors.pressedColor);
    Up(kCentre);
    Draw();
    EXPECT_EQ(button->ResolvedTargetGraphic()->tint(), button->colors.normalColor);
}

// Records what the dispatch sends to one object.
struct Recorder : Behaviour, IPointerHandler, IDragHandler {
    std::vector<std::string> log;
    void OnUiPointerDown(const UiPointerEvent&) override { log.push_back("down"); }
    void OnUiPointerUp(const UiPointerEvent&) override { log.push_back("up"); }
    void OnUiPointerClick(const UiPointerEvent&) override { log.push_back("click"); }
    void OnUiBeginDrag(const UiPointerEvent&) override { log.push_back("begin"); }
    void OnUiDrag(const UiPointerEvent& e) override { log.push_back("drag " + std::to_string(static_cast<int>(e.delta.x))); }
    void OnUiEndDrag(const UiPointerEvent&) override { log.push_back("end"); }
};

TEST_F(UiFixture, HandlersHearPressClickAndDragFromChildGraphics) {
    auto* panel = Box("panel", canvasObject, {0, 0}, {400, 400});
    auto* recorder = panel->AddComponent<Recorder>();
    Panel("label background", panel, {0, 0}, {100, 100});  // the hit lands on the child
    Tap(kCentre);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "up", "click"}));
    recorder->log.clear();
    Down(kCentre);
    Move(kCentre + Vec2{5, 0});   // under the threshold: no drag yet
    Move(kCentre + Vec2{30, 0});  // past it
    Move(kCentre + Vec2{45, 0});
    Up(kCentre + Vec2{45, 0});  // still over the child: a click as well
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "begin", "drag 25", "drag 15", "up", "click", "end"}));
}

struct SliderFixture : UiFixture {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> changes;
    void SetUp() override {
        UiFixture::SetUp();
        // A 400-wide track centred on the screen: x 340..740.
        auto* track = Panel("slider", canvasObject, {0, 0}, {400, 40});
        slider = track->sceneObject()->AddComponent<Slider>();
        auto* area = RectTransform::Of(SceneObject::Create("fill area", track->sceneObject()));
        area->StretchToParent();
        auto* fillImage = Panel("fill", area->sceneObject(), {0, 0}, {0, 0}, {0, 1, 0, 1});
        fill = fillImage->rectTransform();
        fill->SetSizeDelta({0, 0});
        slider->fillRect = fill;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderFixture, ValueFollowsThePointerAndDrivesTheFill) {
    Down({340 + 100, 960});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    Move({340 + 300, 960});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Move({900, 960});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Up({900, 960});
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 0.25f, 1e-4f);

    slider->SetValue(0.5f);
    Frame();
    EXPECT_EQ(fill->anchorMax(), (Vec2{0.5f, 1}));
    EXPECT_NEAR(fill->ScreenRect().width, 200, 1e-3f);
    slider->SetValueWithoutNotify(0.1f);
    EXPECT_EQ(changes.size(), 4u);

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->direction = SliderDirection::RightToLeft;
    Tap({340 + 100, 960});  // a quarter from the left is three quarters of the way from the right
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    slider->interactable = false;
    Tap({340 + 390, 960});
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
}

TEST_F(UiFixture, DropdownOpensChoosesAndCloses) {
    auto* box = Panel("dropdown", canvasObject, {0, 0}, {400, 80});
    auto* caption = RectTransform::Of(SceneObject::Create("caption", box->sceneObject()));
    caption->StretchToParent();
    auto* captionText = caption->sceneObject()->AddComponent<Text>();
    captionText->raycastTarget = false;
    auto* dropdown = box->sceneObject()->AddComponent<Dropdown>();
    dropdown->captionText = captionText;
    dropdown->itemHeight = 80;
    dropdown->AddOptions({"English", "Tiếng Việt", "中文"});
    std::vector<int> chosen;
    dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    EXPECT_EQ(captionText->text, "English");

    Tap(kCentre);
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list hangs below the dropdown (its lower edge is y 1000): the third row is 1160..1240.
    Tap({540, 1200});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(captionText->text, "中文");

    // An option with a font of its own shows in it, in its row and in the caption once chosen.
    dropdown->options[2].font = "WenQuanYi Micro Hei";
    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(captionText->font, "WenQuanYi Micro Hei");
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(captionText->font, "DejaVu Sans") << "back to the caption's own";
    Tap(kCentre);
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->listObject()->Find("Items/Item 2/Label")->GetComponent<Text>()->font, "WenQuanYi Micro Hei");
    EXPECT_EQ(dropdown->listObject()->Find("Items/Item 1/Label")->GetComponent<Text>()->font, "DejaVu Sans");
    Tap({100, 1800});  // beside the list: closes without a choice
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen.size(), 1u);
    Frame();
    EXPECT_EQ(world.FindObject("Dropdown List"), nullptr);
}

// A press on a collider behind the UI: the physics router asks the UI first.
struct PressRecorder : Behaviour {
    int downs = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
};

TEST(UiPhysics, PressesOverTheUiDoNotReachColliders) {
    for (const bool withUi : {true, false}) {
        SCOPED_TRACE(withUi ? "with the UI pass" : "a world without the UI pass");
        World world;
        Physics2D::Install(world);
        if (withUi) UiSystem::Install(world);  // wires itself into the physics pointer routing
        auto* target = SceneObject::Create("collider");
        target->SetPosition({540, 960, 0});  // no camera: world points are screen points
        target->AddComponent<BoxCollider2D>()->SetSize({400, 400});
        auto* recorder = target->AddComponent<PressRecorder>();

        auto* canvasObject = SceneObject::Create("canvas");
        canvasObject->AddComponent<Canvas>();
        auto* image = SceneObject::Create("image", canvasObject);
        RectTransform::Of(image)->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
        image->AddComponent<Image>();

        auto tap = [&](Vec2 p) {
            world.input().InjectPointerDown(p);
            world.Tick(1.0 / 60);
            world.input().InjectPointerUp(p);
            world.Tick(1.0 / 60);
        };
        tap({540, 960});
        EXPECT_EQ(recorder->downs, withUi ? 0 : 1);
        tap({540 + 150, 960});
        EXPECT_EQ(recorder->downs, withUi ? 1 : 2);
    }
}

}  // namespace
