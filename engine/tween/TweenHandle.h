#pragma once
// Generation-checked handle to a running tween or sequence, with the fluent options.
//
// A handle whose tween was killed, completed (auto-kill) or recycled is stale: every method does
// nothing and the queries read IsActive() == false, Elapsed() == 0. Handles are cheap to copy.
//
// Options are meant to be set in the frame the tween is created, before its first update:
//   Tween::Move(obj, {0, 3}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
// Set a tween's options before adding it to a sequence (its length is taken when it is added).
// Nested tweens (inside a sequence) ignore Pause / Play / Restart / Complete; Kill removes them.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
struct TweenRecord;
}

enum class LoopType {
    Restart,      // every loop runs start -> end
    Yoyo,         // odd loops run back end -> start, with the ease mirrored in time
    Incremental,  // every loop continues from where the last ended (start += change); sequences: as Restart
};

class TweenHandle {
public:
    TweenHandle() = default;

    // Exists: not killed, not recycled (a completed tween with SetAutoKill(false) stays active).
    bool IsActive() const;
    // Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }

    // Seconds before the first loop; happens once (Restart waits again).
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(EaseCurve curve);
    // count: 1 plays once, -1 loops forever (cannot then be nested in a sequence); 0 is taken as 1.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the value at start.
    TweenHandle& SetRelative(bool relative = true);
    // Plays from the given end value to the current one: captures the current value now and jumps
    // to the given one at once (also during a delay). Call after SetTarget / SetRelative.
    TweenHandle& From(bool relative = false);
    // realTime: advance with unscaled time, unaffected by TweenManager::SetTimeScale (the game's pause).
    TweenHandle& SetUpdate(bool realTime);
    TweenHandle& SetId(std::string id);
    TweenHandle& SetId(int id);
    // Liveness target: when it reads absent (destroyed) the tween is killed silently, no callbacks.
    TweenHandle& SetTarget(Ref<Object> target);
    // false: stays active (and restartable) after completing; kill it yourself.
    TweenHandle& SetAutoKill(bool autoKill);

    // OnStart fires once, when the delay is over (before the first OnUpdate); OnUpdate after every
    // advance; OnStepComplete at the end of every loop; OnComplete once at the end; OnKill when the
    // tween stops existing (complete, Kill, KillAll), but not when it dies with its target.
    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnStepComplete(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    // Back to the start (delay included), start values applied at once, playing.
    void Restart();
    // Jumps to the end firing the remaining callbacks; endless loops end after the current loop.
    void Complete();
    void Kill(bool complete = false);

    // Seconds played after the delay: across loops, or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity for endless loops); delay not included.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    bool operator==(const TweenHandle&) const = default;

protected:
    friend class TweenManager;
    friend class Tween;
    TweenHandle(uint32_t index, uint64_t serial) : index_(index), serial_(serial) {}
    // The live record behind the handle, or null (no manager, killed, recycled).
    static detail::TweenRecord* Live(uint32_t index, uint64_t serial);
    uint32_t index_ = 0;
    uint64_t serial_ = 0;  // 0: null handle
};

}  // namespace engine
