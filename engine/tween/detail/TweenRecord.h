#pragma once
// Pooled state of one tween or sequence (private to the tween manager).
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine::detail {

constexpr uint32_t kNoTween = UINT32_MAX;

template <class T>
struct TweenAccessor {
    std::function<T()> get;  // empty for value tweens (start given)
    std::function<void(T)> set;
};
using AnyTweenAccessor = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<Vec2>, TweenAccessor<Vec3>,
                                      TweenAccessor<Color>>;

struct SequenceItem {
    double at = 0;
    uint32_t index = kNoTween;  // nested tween; kNoTween marks a callback
    uint64_t serial = 0;
    std::function<void()> callback;
};

// Fields read on every update come first, so a pass touches few cache lines per tween.
struct TweenRecord {
    uint64_t serial = 0;  // 0 while free or killed
    double delay = 0;
    double duration = 0;  // one loop; for sequences the timeline length
    double elapsed = 0;   // since creation, delay included
    int64_t loopsDone = 0;
    int loops = 1;  // -1: endless
    int busy = 0;   // nesting of its own advance
    uint32_t parent = kNoTween;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool isSequence = false;
    bool started = false;
    bool completed = false;
    bool paused = false;
    bool realTime = false;
    bool relative = false;
    bool autoKill = true;
    bool startGiven = false;  // start / change already known (value tween, From)
    bool angleFast = false;   // rotation the short way
    bool hasTarget = false;
    bool hasIntId = false;
    bool pendingComplete = false;  // asked from inside its own callbacks
    bool pendingKill = false;
    bool pendingRestart = false;
    Ref<Object> target;

    float start[4]{};
    float end[4]{};  // the given end until the start is captured
    float change[4]{};
    AnyTweenAccessor accessor;
    std::function<void()> onUpdate;
    EaseCurve curve;

    std::function<void()> onStart, onStepComplete, onComplete, onKill;
    std::string stringId;
    int intId = 0;

    // Sequences: items sorted by time (stable), playhead within the loop (-1: before the start).
    std::vector<SequenceItem> items;
    double lastInsertAt = 0;
    double seqPos = -1;
};

}  // namespace engine::detail
