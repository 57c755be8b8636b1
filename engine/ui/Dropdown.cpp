/*
 * Keeps a selected option index, mirrors it in a caption, and builds a temporary popup list for
 * choosing another. A click toggles the list; picking a row goes through SetValue and then Hide,
 * so listeners run while the list still exists. The popup is created from scratch at each opening
 * and reads the options at that moment, so later option changes don't reach an open list. It hangs
 * under the root canvas rather than the dropdown, which is why disabling and destroying must
 * remove it explicitly.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

namespace {
constexpr int kListSortingOffset = 30000;  // the open list draws over every ordinary canvas
}

void Dropdown::Set(int v, bool notify) {
    // Empty options are handled apart because the upper bound would be -1, below the lower one.
    // With three options, 7 becomes 2 and -4 becomes 0.
    int next = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    bool changed = next != value_;
    // Stored and shown before listeners run, so a listener reading the dropdown sees the new
    // value.
    value_ = next;
    RefreshShownValue();
    if (notify && changed) onValueChanged.Invoke(next);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr, {}});
    RefreshShownValue();
}

// Resets the selection without invoking onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const DropdownOption* shown = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = captionText.get()) {
        // Remembered before an option's font replaces it, so a later option without a font gets
        // the caption's own back.
        if (captionFont_.empty()) captionFont_ = t->font;
        t->text = shown ? shown->text : std::string();
        t->font = shown && !shown->font.empty() ? shown->font : captionFont_;
    }
    if (Image* i = captionImage.get()) i->sprite = shown ? shown->image : nullptr;
}

void Dropdown::OnUiPointerClick(const UiPointerEvent&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable() || options.empty()) return;
    auto* rt = sceneObject()->GetComponent<RectTransform>();
    Canvas* own = rt ? rt->canvas() : nullptr;
    if (!rt || !own) return;
    Canvas* root = own->rootCanvas();
    SceneObject* rootObject = root->sceneObject();

    SceneObject* list = SceneObject::Create("Dropdown List", rootObject);
    RectTransform::Of(list)->StretchToParent();
    auto* canvas = list->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    // Relative to the root's order: a root at 5 puts the list at 30005.
    canvas->sortingOrder = root->sortingOrder + kListSortingOffset;
    list_ = list;
    // The listeners below hold this reference instead of a raw pointer, and test it before use,
    // because the list is not a child of the dropdown and can outlive it.
    Ref<Dropdown> self(this);

    // Beside the list: a clear full-screen catcher that closes it.
    SceneObject* blocker = SceneObject::Create("Blocker", list);
    RectTransform::Of(blocker)->StretchToParent();
    blocker->AddComponent<Image>()->color = Color::Clear();
    auto* blockerButton = blocker->AddComponent<Button>();
    blockerButton->transition = SelectableTransition::None;
    blockerButton->onClick.AddListener([self] {
        if (self) self->Hide();
    });

    // The list panel hangs below the dropdown, as wide as it.
    auto corners = rt->GetScreenCorners();
    // Corners are converted into the list's space, so width and position are in its units even
    // when the dropdown sits under a differently scaled parent.
    Vec2 below = RectTransform::ScreenToLocal(list, corners[0]);  // the dropdown's lower edge on screen
    Vec2 belowRight = RectTransform::ScreenToLocal(list, corners[1]);
    float width = Vec2::Distance(below, belowRight);
    float height = itemHeight * static_cast<float>(options.size());
    SceneObject* panel = SceneObject::Create("Items", list);
    auto* panelRect = RectTransform::Of(panel);
    // A top-left pivot makes the panel grow rightwards and down from the dropdown's lower-left
    // corner.
    panelRect->SetPivot({0, 1});
    panelRect->Place({0.5f, 0.5f}, below, {width, height});
    panel->AddComponent<Image>()->color = listColor;

    const Text* caption = captionText.get();
    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject* item = SceneObject::Create("Item " + std::to_string(i), panel);
        auto* itemRect = RectTransform::Of(item);
        itemRect->SetPivot({0.5f, 1});
        // Anchored along the panel's top edge, a row takes the panel's width, and its zero width
        // delta adds nothing.
        itemRect->SetAnchors({0, 1}, {1, 1});
        itemRect->SetSizeDelta({0, itemHeight});
        // Rows stack downwards: with itemHeight 40, row 2 sits at -80.
        itemRect->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        item->AddComponent<Image>()->color = static_cast<int>(i) == value_ ? selectedItemColor : listColor;
        auto* button = item->AddComponent<Button>();
        const int index = static_cast<int>(i);
        button->onClick.AddListener([self, index] {
            if (!self) return;
            self->SetValue(index);
            self->Hide();
        });
        SceneObject* label = SceneObject::Create("Label", item);
        RectTransform::Of(label)->StretchToParent(20, 0, 20, 0);
        auto* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->alignment = TextAnchor::MiddleLeft;
        text->wrapping = false;
        // Keeps the label from taking the pointer in place of the row's button.
        text->raycastTarget = false;
        text->color = itemTextColor;
        if (caption) {
            // The option's font wins, then the remembered caption font, then whatever the caption
            // uses now.
            text->font = !options[i].font.empty() ? options[i].font : !captionFont_.empty() ? captionFont_ : caption->font;
            text->fontSize = caption->fontSize;
        } else {
            text->fontSize = static_cast<int>(itemHeight * 0.5f);
        }
    }
}

void Dropdown::Hide() {
    if (SceneObject* list = list_.get()) SceneObject::Destroy(list);
    // Dropping the reference makes a repeated Hide do nothing, as when disabling is followed by
    // destruction.
    list_.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void DropdownOption::Fields(FieldVisitor& visitor) {
    detail::UiField(visitor, "text", text);
    detail::UiField(visitor, "image", image);
    detail::UiField(visitor, "font", font);
}

void Dropdown::Fields(FieldVisitor& visitor) {
    SelectableFields(visitor);
    detail::UiField(visitor, "options", options);
    detail::UiField(visitor, "captionText", captionText);
    detail::UiField(visitor, "captionImage", captionImage);
    detail::UiField(visitor, "itemHeight", itemHeight);
    detail::UiField(visitor, "value", value_);
    // Must stay after the options and caption fields, since it clamps against the former and
    // refreshes the latter; loading doesn't notify listeners.
    if (visitor.IsReading()) SetValueWithoutNotify(value_);  // clamped to the options just read
}

}  // namespace engine
