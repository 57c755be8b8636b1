#pragma once
// The hint of the level being played: the level's hint picture and its localised hint text
// ("hint_lv_" + room + "_" + level key). Opened by the level's hint after a rewarded ad; closing it
// resumes play (the level adds that close callback).
#include <memory>

#include "core/LocalizationText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/HintPopupView.h"
#include "meta/ScalePopup.h"

class PopupHint : public ScalePopup, public HintPopupView {
public:
    TH_COMPONENT(PopupHint)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr const char* kKeyPrefix = "hint_lv_";

    engine::Ref<engine::Image> hintImg;
    engine::Ref<engine::Text> textHint;
    engine::Ref<LocalizationText> keyText;  // bound to textHint
    // The template's click binding.
    engine::Ref<engine::Button> closeButton;  // CloseInternal

    // fontSize is not used: the template's size holds.
    void SetImg(const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 posText, int fontSize,
                engine::TextAnchor alignment) override;
    void AddCloseEvent(std::function<void()> callback) override;

    // "hint_lv_Kitchen_1" for the current room and level; empty when the room table has no such level.
    static std::string CurrentHintKey();

protected:
    void OnCreate() override;
};
