// UI components built from a template and cloned: every listed field arrives, enums by name,
// references to other components resolve, and the layout uses the loaded rectangle values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Each "id" names an object inside the template, and "#id:Type" points at one component of it.
// "#fill" gives no type and is expected to resolve to the RectTransform, which is what Slider's
// fillRect holds. The fill object comes after the slider that refers to it, so a reference has to
// resolve even when its target is listed later. Enums are written by name, except fillOrigin,
// which is a plain number.
const char* kPopup = R"({
  "name": "Popup",
  "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
  "children": [
    {"name": "Panel", "id": "panel",
     "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                     "anchoredPosition": [0, -100], "sizeDelta": [600, 300]},
                    {"type": "Image", "color": "#FF000080", "imageType": "Filled", "fillMethod": "Radial360",
                     "fillOrigin": 2, "fillAmount": 0.5, "preserveAspect": true},
                    {"type": "Button", "targetGraphic": "#panel:Image", "interactable": false,
                     "colors": {"pressedColor": [0.5, 0.5, 0.5, 1], "colorMultiplier": 1.5}}]},
    {"name": "Label",
     "components": [{"type": "RectTransform", "sizeDelta": [500, 80]},
                    {"type": "Text", "text": "<color=#FFD700>3</color> left", "font": "font:WenQuanYi Micro Hei",
                     "fontSize": 48, "alignment": "MiddleCenter", "wrapping": false, "verticalOverflow": "Truncate"}]},
    {"name": "Progress", "id": "progress",
     "components": [{"type": "RectTransform"}, {"type": "Slider", "fillRect": "#fill", "value": 0.25,
                     "direction": "BottomToTop"},
                    {"type": "VerticalLayoutGroup", "padding": {"left": 4, "top": 2}, "spacing": 3,
                     "childAlignment": "LowerRight"}],
     "children": [{"name": "Fill", "id": "fill", "components": [{"type": "RectTransform"}]}]}
  ]
})";

// Builds the popup once, checks the loaded fields component by component, then clones it and
// checks that the copy stands on its own. Values are chosen to differ from what an untouched
// component would plausibly hold, so a field that is dropped on the way shows up.
TEST_F(UiFixture, TemplateFieldsReachTheComponents) {
    TemplateResult built = Template::InstantiateJson(nlohmann::json::parse(kPopup), "popup.json", canvasObject);
    ASSERT_TRUE(built) << built.ErrorText();
    SceneObject* popup = built.object;
    EXPECT_NEAR(popup->GetComponent<CanvasGroup>()->alpha, 0.5f, 1e-6f);
    EXPECT_FALSE(popup->GetComponent<CanvasGroup>()->blocksRaycasts);

    // Find takes names, not template ids: "Panel" is the object's name, while "panel" in the JSON
    // serves only the references.
    auto* panel = popup->Find("Panel");
    auto* image = panel->GetComponent<Image>();
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin, 2);
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, so about 0.502 once
    // divided by 255.
    EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-3f);
    auto* button = panel->GetComponent<Button>();
    // Comparing pointers proves that the reference reached this very Image and not just some
    // component of the same type.
    EXPECT_EQ(button->targetGraphic.get(), image);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->colors.pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(button->colors.normalColor, (Color{1, 1, 1, 1}));  // unlisted record fields keep defaults
    Frame();
    // The popup stretches over the 1080x1920 canvas, so the anchor (0.5, 1) is the middle of its
    // top edge, x 540. The pivot is the panel's own top centre: left is 540 - 300 = 240. Anchored
    // y points up and screen y down, so -100 puts the top at 100.
    EXPECT_RECT_NEAR(panel->GetComponent<RectTransform>()->ScreenRect(), (Rect{240, 100, 600, 300}), 1e-3f);

    auto* text = popup->Find("Label")->GetComponent<Text>();
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text->verticalOverflow, VerticalWrapMode::Truncate);
    EXPECT_EQ(text->fontSize, 48);
    auto* slider = popup->Find("Progress")->GetComponent<Slider>();
    // A nested object is found by a path of names, starting below the object that is asked.
    EXPECT_EQ(slider->fillRect.get(), popup->Find("Progress/Fill")->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(slider->direction, SliderDirection::BottomToTop);
    auto* group = popup->Find("Progress")->GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(group->childAlignment, TextAnchor::LowerRight);
    EXPECT_EQ(group->padding.left, 4);
    EXPECT_EQ(group->spacing, 3);

    // A clone keeps the fields and points its references at its own parts.
    SceneObject* copy = Template::Clone(popup, canvasObject);
    ASSERT_TRUE(copy);
    auto* copiedPanel = copy->Find("Panel");
    // The original popup is still alive, so a reference copied as it stood would point at the
    // first panel's Image and fail here.
    EXPECT_EQ(copiedPanel->GetComponent<Button>()->targetGraphic.get(), copiedPanel->GetComponent<Image>());
    EXPECT_EQ(copy->Find("Label")->GetComponent<Text>()->text, text->text);
    EXPECT_FLOAT_EQ(copy->Find("Progress")->GetComponent<Slider>()->value(), 0.25f);
    Frame();
    // The clone hangs under the same canvas with the same stretched anchors, so it covers the
    // original exactly.
    EXPECT_RECT_NEAR(copiedPanel->GetComponent<RectTransform>()->ScreenRect(), (Rect{240, 100, 600, 300}), 1e-3f);
}

// With two options the valid values are 0 and 1: 5 comes down to 1, -3 goes up to 0, and 1 stays.
TEST_F(UiFixture, TemplateDropdownValueIsClampedToItsOptions) {
    // A value that names no option would make value() index past the options.
    for (auto [given, want] : {std::pair{5, 1}, std::pair{-3, 0}, std::pair{1, 1}}) {
        // Adds the given value to any failure message, since the three rounds share the same
        // assertions.
        SCOPED_TRACE(given);
        nlohmann::json tpl = nlohmann::json::parse(R"({"name": "Choice", "components": [{"type": "RectTransform"},
            {"type": "Dropdown", "captionText": "#caption:Text", "options": [{"text": "a"}, {"text": "b"}]}],
            "children": [{"name": "Caption", "id": "caption", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        // Index 1 is the Dropdown in the component list above, so reordering that list would put
        // the value on another component. It is set before instantiation because the clamping
        // under test happens while the template loads.
        tpl["components"][1]["value"] = given;
        TemplateResult built = Template::InstantiateJson(tpl, "choice.json", canvasObject);
        ASSERT_TRUE(built) << built.ErrorText();
        auto* dropdown = built.object->GetComponent<Dropdown>();
        EXPECT_EQ(dropdown->value(), want);
        // The caption has to follow the clamped value without any frame or user choice in between.
        EXPECT_EQ(built.object->Find("Caption")->GetComponent<Text>()->text, want == 0 ? "a" : "b");
    }
}

}  // namespace
