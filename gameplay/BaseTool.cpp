/*
 * Runs a tool from slide-in to release. A press compares the tool with the level's curStepToolOb
 * and sets isUsingCorrectTool on a match; the repeated sound and the vibration depend on that
 * flag, and the release clears it. The slides share one tween through StartMove, and the marker
 * and duration slides switch _canUse off until they arrive. Init must come before the first press
 * or drag, since it records the reference offset and the scales.
 */
#include "gameplay/BaseTool.h"

#include <algorithm>
#include <exception>

#include "core/AudioManager.h"
#include "core/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/PlayHost.h"
#include "platform/Haptics.h"

using engine::Vec2;
using engine::Vec3;

BaseCustomLv* BaseTool::level() const { return _baseCustomLv.get(); }

bool BaseTool::IsStepTool() const {
    BaseCustomLv* lv = level();
    return lv && lv->curStepToolOb.get() == this;
}

// Near the right edge a drag changes offsetSpawn, so this point can differ from the one set up at
// Init.
Vec2 BaseTool::WorkingPoint() const { return sceneObject()->position().xy() + offsetSpawn; }

// Call it with the tool at its rest scale and offset, since both become references: run while the
// tool is pressed at 1.2, it would record 1.2 as the default and 1.44 as the press scale.
void BaseTool::Init(BaseCustomLv* level) {
    _baseCustomLv = level;
    Anim = sceneObject()->GetComponent<engine::Animator>();
    if (offsetSpawnEdge.SqrLength() < 1e-10f) offsetSpawnEdge = {offsetSpawn.x / 3.0f, offsetSpawn.y};
    offsetSpawnCenter = offsetSpawn;
    _defaultScale = sceneObject()->localScale();
    _pressScale = _defaultScale * 1.2f;
}

void BaseTool::Init(BaseCustomLv* level, bool canUse) {
    Init(level);
    _canUse = canUse;
}

// Activated before the move is tried, so with a marker missing the tool still shows, where it
// stands.
void BaseTool::Appear() {
    sceneObject()->SetActive(true);
    MoveWithDuration(0.5f);
}

// Starts with a full timer, so the first correct drag sounds at once.
void BaseTool::OnEnable() { _timerDelay = timeDelay; }

void BaseTool::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying() || !_canUse) return;
    _isDragging = true;
    BaseCustomLv* lv = level();
    if (lv) lv->curToolOb = this;
    if (IsStepTool()) {
        // lv needs no null check here: IsStepTool is true only with a level.
        lv->isUsingCorrectTool = true;
        if (isSetModePlaySoundLoop) AudioManager::PlayMultiShot(audioId);
    } else {
        // A wrong pick: counted against the level's limit, flagged, and still picked up.
        if (lv) lv->SetNumOfFailTool(lv->NumOfFailTool() + 1);
        AudioManager::Instance()->PlaySFX(AudioClipId::ToolWrong, 1);
        PlayHost::ShowWrongToolIcon();
    }
    // Without the grab offset the tool's origin would jump to the finger on the first drag.
    if (engine::Camera* cam = engine::Camera::Main())
        _offsetDistance = cam->ScreenToWorld(e.screenPosition) - sceneObject()->position().xy();
}

void BaseTool::OnPointerDrag(const engine::PointerEvent& e) {
    engine::Camera* cam = engine::Camera::Main();
    if (!_isDragging || !cam || !PlayHost::IsPlaying()) return;
    // Screen y runs down: the bottom 150 pixels are kept free of the tool.
    Vec2 screen = e.screenPosition;
    // With a screen height of 2000, a pointer at y 1950 is taken as 1850; x is left alone.
    screen.y = std::min(screen.y, engine::Camera::kScreenHeight - kMinPointerY);
    const Vec2 world = cam->ScreenToWorld(screen) - _offsetDistance;
    sceneObject()->SetPosition({world, sceneObject()->position().z});

    // Near the right edge a working point left of the centre moves in, down to a quarter of it.
    if (offsetSpawnCenter.x <= 0) {
        const int width = static_cast<int>(engine::Camera::kScreenWidth);
        const int half = width / 2;
        const float px = e.screenPosition.x;
        if (px <= half) {
            offsetSpawn.x = offsetSpawnCenter.x;
        } else {
            // With a centre offset of -2, a pointer three quarters of the way across gives 0.5 *
            // -2 = -1; at the edge the result 0 is clamped to -0.5. std::clamp needs its lower
            // bound first, which holds because the offset is not positive here.
            const float shifted = (width - px) / half * offsetSpawnCenter.x;
            offsetSpawn.x = std::clamp(shifted, offsetSpawnCenter.x, 0.25f * offsetSpawnCenter.x);
        }
    }
}

void BaseTool::OnPointerUp(const engine::PointerEvent&) {
    if (!PlayHost::IsPlaying()) return;
    _isDragging = false;
    BaseCustomLv* lv = level();
    // Must come before the flag is cleared below, or a correct tool would be sent back too.
    if (lv && lv->isChooseToolLv && !lv->isUsingCorrectTool) MoveBack();
    if (lv) lv->isUsingCorrectTool = false;
    if (isSetModePlaySoundLoop) {
        AudioManager::Instance()->PauMultiShot();
        return;
    }
    if (IsStepTool()) AudioManager::Instance()->StopEffect();
    _timerDelay = timeDelay;  // the next correct drag sounds at once
}

void BaseTool::OnUpdate() {
    if (!PlayHost::IsPlaying()) {
        // A drag cut short when play stops does not resume by itself; the tool has to be pressed
        // again.
        _isDragging = false;
        return;
    }
    BaseCustomLv* lv = level();
    if (!_isDragging || !lv || !lv->isUsingCorrectTool) return;
    CallVibration();
    if (isSetModePlaySoundLoop) return;
    // With timeDelay 0.75 and a full timer the sound plays on the first dragged frame, then about
    // every 0.75 seconds; any overshoot is dropped.
    _timerDelay += engine::time::Delta();
    if (_timerDelay >= timeDelay) {
        AudioManager::Instance()->PlaySFX(audioId, 1);
        _timerDelay = 0;
    }
}

// Killing the old tween first keeps two moves from pulling the position to different targets.
void BaseTool::StartMove(Vec3 to, float seconds, std::function<void()> onEnd) {
    move_.Kill();
    move_ = engine::Tween::Move(sceneObject(), to, seconds).SetEase(engine::Ease::Linear).OnComplete(std::move(onEnd));
}

// Speed must be above 0, as it divides the distance: 9 units at 15 take 0.6 seconds. A missing
// marker leaves position and _canUse as they were.
void BaseTool::MoveWithSpeed(engine::SceneObject* posA, engine::SceneObject* posB, float speed) {
    if (!posA || !posB) {
        TH_LOG_ERROR("BaseTool ", sceneObject()->name(), ": a move needs both position markers; not moved");
        return;
    }
    _canUse = false;
    sceneObject()->SetPosition(posA->position());
    const float seconds = Vec3::Distance(posA->position(), posB->position()) / speed;
    StartMove(posB->position(), seconds, [this] { _canUse = true; });
}

void BaseTool::MoveWithSpeed(engine::SceneObject* posA, engine::SceneObject* posB, float speed, bool isActiveEnd) {
    if (!posA || !posB) {
        TH_LOG_ERROR("BaseTool ", sceneObject()->name(), ": a move needs both position markers; not moved");
        return;
    }
    _canUse = false;
    sceneObject()->SetPosition(posA->position());
    const float seconds = Vec3::Distance(posA->position(), posB->position()) / speed;
    StartMove(posB->position(), seconds, [this, isActiveEnd] {
        _canUse = true;
        // Runs on arrival, so with false the tool slides out in view and is hidden only then.
        sceneObject()->SetActive(isActiveEnd);
    });
}

// _canUse is not cleared at the start, but arrival sets it, so a tool that was unusable becomes
// usable there.
void BaseTool::MoveWithSpeed(Vec3 posA, Vec3 posB, float speed) {
    sceneObject()->SetPosition(posA);
    StartMove(posB, Vec3::Distance(posA, posB) / speed, [this] { _canUse = true; });
}

void BaseTool::MoveWithDuration(float duration) {
    if (!startPos || !defaultPosition) {
        TH_LOG_ERROR("BaseTool ", sceneObject()->name(), ": startPos and defaultPosition must be set; not moved");
        return;
    }
    sceneObject()->SetActive(true);
    _canUse = false;
    sceneObject()->SetPosition(startPos->position());
    StartMove(defaultPosition->position(), duration, [this] { _canUse = true; });
}

// Starts from wherever the tool is, unlike MoveWithDuration, which puts it at startPos first. The
// tool ends at startPos still active and usable.
void BaseTool::MoveDownWithDuration(float duration) {
    if (!startPos) {
        TH_LOG_ERROR("BaseTool ", sceneObject()->name(), ": startPos must be set; not moved");
        return;
    }
    sceneObject()->SetActive(true);
    _canUse = false;
    StartMove(startPos->position(), duration, [this] { _canUse = true; });
}

void BaseTool::TurnEndTool() { MoveDownWithDuration(1); }

// Locks the tool at once, waits 1.5 seconds, then slides it down for another 1.5; the end of that
// slide sets _canUse again. Clearing _isDragging stops OnUpdate's sounds and further drag moves
// during the wait.
void BaseTool::ForceEnd() {
    _canUse = false;
    _isDragging = false;
    Invoke("ForceEnd", 1.5f, [this] {
        if (BaseCustomLv* lv = level()) lv->isUsingCorrectTool = false;
        MoveDownWithDuration(1.5f);
        AudioManager::Instance()->StopEffect();
    });
}

void BaseTool::MoveBack() {
    if (!defaultPosition) {
        TH_LOG_ERROR("BaseTool ", sceneObject()->name(), ": defaultPosition must be set; not moved back");
        return;
    }
    sceneObject()->SetActive(true);
    sceneObject()->SetLocalScale(_defaultScale);
    MoveWithSpeed(sceneObject()->position(), defaultPosition->position(), kBackSpeed);
}

// Goes through the virtual marker form, so a subclass's override applies. A missing marker is
// logged there, after the tool has been shown and rescaled.
void BaseTool::MoveAppear() {
    sceneObject()->SetActive(true);
    sceneObject()->SetLocalScale(_defaultScale);
    MoveWithSpeed(startPos.get(), defaultPosition.get(), kAppearSpeed);
}

void BaseTool::Move(engine::SceneObject* start, engine::SceneObject* end, float speed) {
    sceneObject()->SetActive(true);
    MoveWithSpeed(start, end, speed);
}

void BaseTool::Move(engine::SceneObject* start, engine::SceneObject* end, bool isActiveEnd) {
    sceneObject()->SetActive(true);
    MoveWithSpeed(start, end, kAppearSpeed, isActiveEnd);
}

// Asking for the current name again does nothing. The previous trigger is reset so that one not
// yet consumed cannot fire after the new one.
void BaseTool::ChangeAnim(const std::string& animationName) {
    if (animationName.empty() || animationName == _animName || !Anim) return;
    if (!_animName.empty()) Anim->ResetTrigger(_animName);
    _animName = animationName;
    Anim->SetTrigger(animationName);
}

// OnUpdate calls this on each frame of a correct drag. A sound not listed here gives no vibration
// even with isVibration set.
void BaseTool::CallVibration() {
    if (!isVibration) return;
    switch (audioId) {
        case AudioClipId::Scraper: CallVibrate(7); break;
        case AudioClipId::BanChaiLv4: CallVibrate(11); break;
        case AudioClipId::MayHutBui:
        case AudioClipId::MaySay: CallVibrate(10); break;
        default: break;
    }
}

// Without a player record, or with vibration switched off, it only logs. A std::exception from the
// platform call is logged too and does not reach OnUpdate.
void BaseTool::CallVibrate(int t) {
    engine::log::Info("11vibration");
    const auto& record = PlayerData::current;
    if (!record || !record->settingData.vibrateState) return;
    try {
        platform::Haptics::Vibrate(t);
        engine::log::Info("OnVibration");
    } catch (const std::exception& error) {
        TH_LOG_ERROR("vibration failed: ", error.what());
    }
}

void BaseTool::Fields(engine::FieldVisitor& v) {
    v.Field("sprRend", sprRend);
    v.Field("offsetSpawn", offsetSpawn);
    v.Field("offsetSpawnEdge", offsetSpawnEdge);
    v.Field("offsetSpawnCenter", offsetSpawnCenter);
    v.Field("erSize", erSize);
    v.Field("erSizeEdge", erSizeEdge);
    v.Field("erSizeCenter", erSizeCenter);
    v.Field("audioId", audioId);
    v.Field("defaultPosition", defaultPosition);
    v.Field("_canUse", _canUse);
    v.Field("startPos", startPos);
    v.Field("isVibration", isVibration);
    v.Field("isSetModePlaySoundLoop", isSetModePlaySoundLoop);
    v.Field("timeDelay", timeDelay);
}
