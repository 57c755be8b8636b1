#pragma once
// A choice among options: shows the chosen option's text (and picture) in its caption; a click opens
// a list of the options over everything else, a click on an option chooses it, a click beside the
// list closes it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;
class Text;

struct DropdownOption {
    std::string text;
    std::shared_ptr<Sprite> image;
    std::string font;  // its row's and, when chosen, the caption's font; empty: the caption's own
    void Fields(FieldVisitor& visitor);
};

class Dropdown : public Selectable {
public:
    TH_COMPONENT(Dropdown)
    void Fields(FieldVisitor& visitor) override;

    std::vector<DropdownOption> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    UiEvent<int> onValueChanged;
    // The opened list: row height and colours (canvas units).
    float itemHeight = 80;
    Color listColor{1, 1, 1, 1};
    Color selectedItemColor{0.85f, 0.9f, 1, 1};
    Color itemTextColor{0.1f, 0.1f, 0.1f, 1};

    int value() const { return value_; }
    // Clamps to the options; raises onValueChanged when the value changed; refreshes the caption.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    SceneObject* listObject() const { return list_.get(); }

    void OnUiPointerClick(const UiPointerEvent& e) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int v, bool notify);

    int value_ = 0;
    Ref<SceneObject> list_;
    std::string captionFont_;  // the caption's authored font, taken at the first refresh
};

}  // namespace engine
