/*
 * Holds what levels share: ending and reviving, the count of wrong tools, the hint popup and the
 * placing of tiles with a pop-in. Win and Lose announce the result through the event dispatcher
 * and set isFinish, which Revive clears again. Changes to the wrong-tool count are passed to
 * onToolFail when it is set.
 */
#include "gameplay/BaseCustomLv.h"

#include <memory>

#include "core/AudioManager.h"
#include "core/QDEventDispatcher.h"
#include "engine/log/Log.h"
#include "engine/render/Tilemap.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/HintPopupView.h"
#include "gameplay/LevelHost.h"

void BaseCustomLv::OnStepEnd() { engine::log::Info("end step"); }

void BaseCustomLv::Win() {
    QDEventDispatcher::Notify(QDEventId::OnWinCustomLv);
    isFinish = true;
}

void BaseCustomLv::Lose() {
    QDEventDispatcher::Notify(QDEventId::OnLoseCustomLv);
    AudioManager::Instance()->StopEffect();
    isFinish = true;
}

// Reports the cleared count as well, so whatever listens to onToolFail does not keep the old
// number.
void BaseCustomLv::Revive() {
    isFinish = false;
    numOfFailTool = 0;
    if (onToolFail) onToolFail(0, maxNumOfFailTool);
}

// Pauses the game before opening the popup and returns true only if it opened. Every path after
// the pause has to lead back to Playing: the failure branch does it at once, the close event does
// it later.
bool BaseCustomLv::Hint() {
    LevelHost* host = LevelHost::Current();
    if (!host) {
        TH_LOG_ERROR("Hint: no level host is installed; the hint popup cannot open");
        return false;
    }
    host->SwitchGameState(GameState::Pause);
    HintPopupView* popup = host->OpenHintPopup();
    if (!popup) {
        // No hint popup to close later: resume at once rather than leave the level paused.
        TH_LOG_ERROR("Hint: the hint popup did not open; play resumes");
        host->SwitchGameState(GameState::Playing);
        return false;
    }
    // Looks the host up again when the popup closes instead of keeping the pointer from now, since
    // that host may have been replaced or removed by then.
    popup->AddCloseEvent([] {
        if (LevelHost* current = LevelHost::Current()) current->SwitchGameState(GameState::Playing);
    });
    if (hintImg) popup->SetImg(hintImg.Shared(), hintTextPos, hintTextSize, engine::TextAnchor::UpperLeft);
    return true;
}

void BaseCustomLv::SetNumOfFailTool(int value) {
    numOfFailTool = value;
    if (onToolFail) onToolFail(value, maxNumOfFailTool);
}

// Sets the tile first and animates it afterwards, so a call without scaling still places it. A bad
// index or a missing map is logged and changes nothing.
void BaseCustomLv::PlaceTileWithScalingAndRotation(engine::Tilemap* tileMap,
                                                   const std::vector<std::shared_ptr<engine::Sprite>>& tiles,
                                                   engine::Vec3 position, int index, bool isScale, bool isConstRo,
                                                   bool isRo) {
    if (index < 0 || index >= static_cast<int>(tiles.size())) {
        TH_LOG_ERROR("PlaceTileWithScalingAndRotation: tile index ", index, " is outside the ", tiles.size(),
                     " tiles of ", sceneObject() ? sceneObject()->name() : std::string("?"), "; nothing placed");
        return;
    }
    if (!tileMap) {
        TH_LOG_ERROR("PlaceTileWithScalingAndRotation: no tile map; nothing placed");
        return;
    }
    const engine::CellPos cell = tileMap->WorldToCell(position);
    tileMap->SetTile(cell, tiles[static_cast<size_t>(index)]);

    const float angle = std::uniform_real_distribution<float>(0.0f, 360.0f)(random_);  // drawn on every call
    // Without isScale the tile stays as set, with no turn either; asking for both kinds of
    // rotation also skips the animation.
    if (!isScale || (isConstRo && isRo)) return;

    // Progress 0..1 under the default ease: scale 0.5 -> 1, rotation fixed or 0 -> angle.
    const float fixedAngle = isConstRo ? angle : 0.0f;
    const float turnTo = isRo ? angle : 0.0f;
    // With an angle of 90, halfway (t = 0.5) gives scale 0.75 and a turn of 45 degrees under isRo,
    // or a steady 90 under isConstRo.
    auto apply = [tileMap, cell, fixedAngle, turnTo](float t) {
        const float s = 0.5f + 0.5f * t;
        tileMap->SetTransformMatrix(cell, engine::Affine2::TRS({0, 0}, fixedAngle + turnTo * t, {s, s}));
    };
    // Applied right away, so the tile does not show at full size before the tween's first step.
    apply(0);
    // Shared because the getter and the setter both use the value after this method has returned.
    auto progress = std::make_shared<float>(0.0f);
    engine::Tween::To<float>(
        engine::Ref<engine::Object>(tileMap), [progress] { return *progress; },
        [progress, apply](float t) {
            *progress = t;
            apply(t);
        },
        1.0f, 0.5f);
}

void BaseCustomLv::PlaceTileWithScalingAndRotation(engine::Tilemap* tileMap,
                                                   const std::vector<engine::AssetRef<engine::Sprite>>& tiles,
                                                   engine::Vec3 position, int index, bool isScale, bool isConstRo,
                                                   bool isRo) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    sprites.reserve(tiles.size());
    // Each entry keeps its slot, so index names the same tile in both lists.
    for (const auto& tile : tiles) sprites.push_back(tile.Shared());
    PlaceTileWithScalingAndRotation(tileMap, sprites, position, index, isScale, isConstRo, isRo);
}

// isFinish and numOfFailTool are not visited; they change during play through Win, Lose, Revive
// and SetNumOfFailTool.
void BaseCustomLv::Fields(engine::FieldVisitor& v) {
    v.Field("hintImg", hintImg);
    v.Field("hintTextSize", hintTextSize);
    v.Field("hintTextPos", hintTextPos);
    v.Field("curPercentWinStep", curPercentWinStep);
    v.Field("timerCheckWin", timerCheckWin);
    v.Field("timeCheckWin", timeCheckWin);
    v.Field("isChooseToolLv", isChooseToolLv);
    v.Field("canCheckPercent", canCheckPercent);
    v.Field("isUseSpriteMaskInStep", isUseSpriteMaskInStep);
    v.Field("maxNumOfFailTool", maxNumOfFailTool);
    v.Field("minZOb", minZOb);
}
