/*
 * Looks the key up in CustomLocalization and writes the result to the label, once on creation if
 * wanted and again whenever the language listener fires. The listener lives from OnCreate to
 * OnDestroy. Writes without a label are skipped.
 */
#include "core/LocalizationText.h"

#include "core/CustomLocalization.h"
#include "core/detail/LocalizedLabel.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

void LocalizationText::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("key", key);
    visitor.Field("autoDisplayOnAwake", autoDisplayOnAwake);
    visitor.Field("overrideFont", overrideFont);
    visitor.Field("text", text);
}

void LocalizationText::OnCreate() {
    // Searches the object only when the field is empty, so a label set through Fields is kept.
    if (!text) text = gameObject()->GetComponent<engine::Text>();
    if (autoDisplayOnAwake) CreateValue();
    // Registered even when autoDisplayOnAwake is off: that flag holds back only the first display.
    languageListener_ = CustomLocalization::AddUpdateLanguageListener([this](LanguageType) { CreateValue(); });
}

void LocalizationText::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    CustomLocalization::RemoveUpdateLanguageListener(languageListener_);
    languageListener_ = 0;
}

void LocalizationText::ApplyTextWithKey(const std::string& newKey) {
    key = newKey;
    CreateValue();
}

void LocalizationText::ApplyTextColorWithKey(const std::string& newKey, const std::string& colorHex) {
    key = newKey;
    const std::string value = CustomLocalization::Get(key);
    // The label keeps its text, but the new key is already stored and is used by the next
    // CreateValue.
    if (value.empty()) return;
    SetText(core::detail::ColorParentheses(value, colorHex));
}

void LocalizationText::SetText(const std::string& value) {
    if (value.empty()) return;
    if (engine::Text* label = text.get()) label->text = value;
}

void LocalizationText::SetFont(const std::string& font) {
    if (engine::Text* label = text.get()) label->font = font;
}

std::string LocalizationText::GetText() const {
    const engine::Text* label = text.get();
    return label ? label->text : std::string();
}

void LocalizationText::CreateValue() {
    SetText(CustomLocalization::Get(key));
    // The font is applied even when the key has no text; with no current font the label keeps its
    // own.
    if (overrideFont && !CustomLocalization::currentFont.empty()) SetFont(CustomLocalization::currentFont);
}
