/*
 * Follows the same cycle as LocalizationText: find the label, show the key's text, listen for
 * language changes until destroyed. It differs in CreateValue, which falls back to the key and
 * leaves the font alone.
 */
#include "core/LocalizationTextMesh.h"

#include "core/CustomLocalization.h"
#include "core/detail/LocalizedLabel.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextMeshLabel.h"

void LocalizationTextMesh::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("key", key);
    visitor.Field("autoDisplayOnAwake", autoDisplayOnAwake);
    visitor.Field("text", text);
}

void LocalizationTextMesh::OnCreate() {
    // A label already set through Fields takes precedence over the one on this object.
    if (!text) text = gameObject()->GetComponent<engine::TextMeshLabel>();
    if (autoDisplayOnAwake) CreateValue();
    languageListener_ = CustomLocalization::AddUpdateLanguageListener([this](LanguageType) { CreateValue(); });
}

void LocalizationTextMesh::OnDestroy() {
    // Ends the callbacks into this object before it goes away, as the listener holds a plain this.
    CustomLocalization::RemoveUpdateLanguageListener(languageListener_);
    languageListener_ = 0;
}

void LocalizationTextMesh::ApplyTextWithKey(const std::string& newKey) {
    key = newKey;
    CreateValue();
}

void LocalizationTextMesh::ApplyTextColorWithKey(const std::string& newKey, const std::string& colorHex) {
    key = newKey;
    const std::string value = CustomLocalization::Get(key);
    // Unlike CreateValue, a missing text does not fall back to the key here; the label stays as it
    // was while the new key is kept.
    if (value.empty()) return;
    SetText(core::detail::ColorParentheses(value, colorHex));
}

void LocalizationTextMesh::SetText(const std::string& value) {
    if (value.empty()) return;
    if (engine::TextMeshLabel* label = text.get()) label->text = value;
}

void LocalizationTextMesh::SetFont(const std::string&) {}

std::string LocalizationTextMesh::GetText() const {
    const engine::TextMeshLabel* label = text.get();
    return label ? label->text : std::string();
}

void LocalizationTextMesh::CreateValue() {
    const std::string value = CustomLocalization::Get(key);
    // For a key "play" without text the label reads "play"; if the key is empty too, SetText
    // leaves the label unchanged.
    SetText(value.empty() ? key : value);
}
