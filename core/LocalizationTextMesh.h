#pragma once
// The text-mesh twin of LocalizationText: shows the key itself when it has no text, and keeps the
// label's own font.
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

namespace engine {
class TextMeshLabel;
}

class LocalizationTextMesh : public engine::Behaviour {
    TH_COMPONENT(LocalizationTextMesh)

    std::string key;
    bool autoDisplayOnAwake = true;
    // The label; the TextMeshLabel on this object when left empty.
    engine::Ref<engine::TextMeshLabel> text;

    void Fields(engine::FieldVisitor& visitor) override;

    void ApplyTextWithKey(const std::string& newKey);
    void ApplyTextColorWithKey(const std::string& newKey, const std::string& colorHex);
    void SetText(const std::string& value);
    // Does nothing: a text-mesh label keeps its font.
    void SetFont(const std::string& font);
    std::string GetText() const;
    void CreateValue();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int languageListener_ = 0;
};
