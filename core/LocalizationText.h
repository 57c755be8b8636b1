#pragma once
// Binds a UI text on the same object to a string-table key: shows the key's text in the current
// language and again after every language change, in the language's font unless told not to.
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

class LocalizationText : public engine::Behaviour {
    TH_COMPONENT(LocalizationText)

    std::string key;
    bool autoDisplayOnAwake = true;
    bool overrideFont = true;
    // The label; the Text on this object when left empty.
    engine::Ref<engine::Text> text;

    void Fields(engine::FieldVisitor& visitor) override;

    // Sets the key and shows its text.
    void ApplyTextWithKey(const std::string& newKey);
    // Sets the key and shows its text with every "(...)" part in <color=#colorHex>.
    void ApplyTextColorWithKey(const std::string& newKey, const std::string& colorHex);
    // Puts the value on the label unless it is empty.
    void SetText(const std::string& value);
    void SetFont(const std::string& font);
    std::string GetText() const;
    // Shows the key's text; a missing text leaves the label's text as it was.
    void CreateValue();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int languageListener_ = 0;
};
