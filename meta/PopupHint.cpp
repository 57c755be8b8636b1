/*
 * Fills the hint popup for the level being played: SetImg derives the text key from the saved room
 * and level, then sets the picture and places the text.
 */
#include "meta/PopupHint.h"

#include "core/LevelType.h"
#include "core/PlayerData.h"
#include "core/RoomDataTable.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

void PopupHint::Fields(engine::FieldVisitor& v) {
    PopupFields(v);
    v.Field("hintImg", hintImg);
    v.Field("textHint", textHint);
    v.Field("keyText", keyText);
    v.Field("closeButton", closeButton);
}

void PopupHint::OnCreate() {
    ScalePopup::OnCreate();
    engine::Ref<PopupHint> self(this);
    if (engine::Button* b = closeButton.get())
        b->onClick.AddListener([self] {
            if (PopupHint* popup = self.get()) popup->CloseInternal();
        });
}

// Returns an empty string when the record, the table, the room or the level is missing. Otherwise
// a room named Kitchen with level key k1 gives the prefix followed by "Kitchen_k1".
std::string PopupHint::CurrentHintKey() {
    const PlayerData* data = PlayerData::current.get();
    const RoomDataTable* table = RoomDataTable::Instance();
    if (!data || !table) return {};
    const LevelSo* room = table->Get(data->gameData.currentRoom);
    const LevelData* level = room ? room->GetLevel(data->gameData.currentLevel) : nullptr;
    if (!level) return {};
    return kKeyPrefix + LevelTypeName(data->gameData.currentRoom) + "_" + level->key;
}

// The integer argument is ignored. A missing key affects only the text: picture, alignment and
// position are still applied.
void PopupHint::SetImg(const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 posText, int,
                       engine::TextAnchor alignment) {
    const std::string key = CurrentHintKey();
    if (key.empty())
        TH_LOG_ERROR("PopupHint: the current level is not in the room table; the hint text stays as authored");
    else if (LocalizationText* text = keyText.get())
        text->ApplyTextWithKey(key);
    if (engine::Image* image = hintImg.get()) image->sprite = sprite;
    if (engine::Text* text = textHint.get()) {
        text->alignment = alignment;
        // Text with a RectTransform is placed relative to its anchors; without one, the same
        // numbers become a local position with z at 0.
        if (auto* rect = text->gameObject()->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(posText);
        else
            text->gameObject()->SetLocalPosition({posText.x, posText.y, 0});
    }
}

// Callbacks pile up in the order added: after adding A and then B, closing runs whatever was set
// before, then A, then B. An empty callback is dropped here, as calling it later would throw.
void PopupHint::AddCloseEvent(std::function<void()> callback) {
    if (!callback) return;
    auto previous = std::move(OnCloseEvent);
    OnCloseEvent = [previous = std::move(previous), callback = std::move(callback)] {
        if (previous) previous();
        callback();
    };
}
