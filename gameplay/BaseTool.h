#pragma once
// Base of every tool the player drags over a level. It reports the pick to the level (step tool or a
// counted wrong pick), follows the finger with a grab offset above the screen's bottom 150 pixels,
// gives the erasable mask its working point (offsetSpawn) and brush radius (erSize), sounds and
// vibrates while the right tool is dragged, and slides between its off-screen start and its rest
// position, refusing presses while it moves. Speeds are world units per second, moves are linear.
#include <functional>
#include <string>

#include "core/AudioClipId.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenHandle.h"

class BaseCustomLv;

class BaseTool : public engine::Behaviour {
    TH_COMPONENT(BaseTool)
public:
    static constexpr float kAppearSpeed = 15.0f;   // MoveAppear, Move(start, end, isActiveEnd)
    static constexpr float kBackSpeed = 20.0f;     // MoveBack
    static constexpr float kMinPointerY = 150.0f;  // screen pixels above the bottom edge

    engine::Ref<engine::SpriteRenderer> sprRend;
    engine::Vec2 offsetSpawn;        // working point relative to the tool's position
    engine::Vec2 offsetSpawnEdge;    // (offsetSpawn.x / 3, offsetSpawn.y) when zero at Init
    engine::Vec2 offsetSpawnCenter;  // offsetSpawn at Init: the reference of the drag's shift
    int erSize = 56;                 // brush radius in mask pixels
    int erSizeEdge = 0, erSizeCenter = 0;
    AudioClipId audioId = AudioClipId::None;
    engine::Ref<engine::SceneObject> defaultPosition;  // rest position on screen
    bool _canUse = false;
    engine::Ref<engine::SceneObject> startPos;  // off-screen start position
    engine::Ref<engine::Animator> Anim;
    engine::Vec3 _defaultScale{1, 1, 1};
    engine::Vec3 _pressScale{1.2f, 1.2f, 1.2f};
    bool _isDragging = false;
    engine::Ref<BaseCustomLv> _baseCustomLv;
    bool isVibration = true;
    bool isSetModePlaySoundLoop = false;  // one looping sound from press to release
    float timeDelay = 0.75f;              // interval of the repeated tool sound
    std::string _animName;
    float _timerDelay = 0.75f;
    engine::Vec2 _offsetDistance;  // pointer minus tool position at the press
    engine::Vec2 lPos;
    bool isSetPauseMusic = false;

    virtual void Init(BaseCustomLv* level);
    virtual void Init(BaseCustomLv* level, bool canUse);
    virtual void Appear();

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnEnable() override;
    void OnUpdate() override;

    // Unusable while moving, usable at the end; the marker forms put the tool at posA first.
    virtual void MoveWithSpeed(engine::SceneObject* posA, engine::SceneObject* posB, float speed);
    virtual void MoveWithSpeed(engine::SceneObject* posA, engine::SceneObject* posB, float speed, bool isActiveEnd);
    // From point to point; the tool stays usable while it moves.
    virtual void MoveWithSpeed(engine::Vec3 posA, engine::Vec3 posB, float speed);

    void MoveWithDuration(float duration);
    void MoveDownWithDuration(float duration);
    void TurnEndTool();
    void ForceEnd();
    void MoveBack();
    void MoveAppear();
    void Move(engine::SceneObject* start, engine::SceneObject* end, float speed);
    void Move(engine::SceneObject* start, engine::SceneObject* end, bool isActiveEnd);
    void ChangeAnim(const std::string& animationName);
    void CallVibration();
    void CallVibrate(int t);

    BaseCustomLv* level() const;
    bool IsStepTool() const;
    // Where the tool works: its position plus offsetSpawn.
    engine::Vec2 WorkingPoint() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    // Tweens the position to `to` in `seconds`, linear; replaces a move still running.
    void StartMove(engine::Vec3 to, float seconds, std::function<void()> onEnd);

private:

    engine::TweenHandle move_;
};
