/*
 * Looks up the record behind a handle afresh on every call and does nothing, or returns a neutral
 * value, when it is gone. Plain options go straight into the record, while From, the callback
 * setters, Restart, Complete and Kill pass through TweenManager, because they move values or may
 * be called in the middle of a callback. Setters return the handle itself, so a chain on a stale
 * handle still runs through.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <limits>

#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {

// Uses TryGet rather than Get, so asking about a handle never installs a manager. Callers fetch
// the pointer per call and do not keep it, because a slot is reset and reused after its tween
// dies.
detail::TweenRecord* TweenHandle::Live(uint32_t index, uint64_t serial) {
    TweenManager* m = TweenManager::TryGet();
    return m ? m->Find(index, serial) : nullptr;
}

bool TweenHandle::IsActive() const { return Live(index_, serial_) != nullptr; }

bool TweenHandle::IsPlaying() const {
    auto* r = Live(index_, serial_);
    return r && !r->paused && !r->completed;
}

bool TweenHandle::IsComplete() const {
    auto* r = Live(index_, serial_);
    return r && r->completed;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // The delay is frozen once the tween has started; until then a negative value becomes 0.
    if (auto* r = Live(index_, serial_); r && !r->started) r->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* r = Live(index_, serial_)) {
        r->ease = ease;
        // ApplySimple prefers a curve to the named ease, so an old curve must be dropped for the
        // new ease to show.
        r->curve = nullptr;
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(EaseCurve curve) {
    if (auto* r = Live(index_, serial_)) r->curve = std::move(curve);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto* r = Live(index_, serial_)) {
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (auto* r = Live(index_, serial_); r && !r->started) r->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::From(bool relative) {
    if (Live(index_, serial_)) TweenManager::Get().ApplyFrom(index_, relative);
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool realTime) {
    if (auto* r = Live(index_, serial_)) r->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
    if (auto* r = Live(index_, serial_)) r->stringId = std::move(id);
    return *this;
}

TweenHandle& TweenHandle::SetId(int id) {
    if (auto* r = Live(index_, serial_)) {
        r->intId = id;
        r->hasIntId = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Ref<Object> target) {
    if (auto* r = Live(index_, serial_)) {
        r->target = target;
        // A reference without an id is no target, so passing an empty one switches the liveness
        // check off again.
        r->hasTarget = static_cast<bool>(target.id());
    }
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (auto* r = Live(index_, serial_)) r->autoKill = autoKill;
    return *this;
}

// A setter may be called from the very callback it replaces, so the swap goes through SetCallback,
// which can put off destroying the old function.
#define TH_TWEEN_CALLBACK_SETTER(Name, field)                                        \
    TweenHandle& TweenHandle::Name(std::function<void()> callback) {                 \
        if (auto* r = Live(index_, serial_))                                         \
            TweenManager::Get().SetCallback(*r, r->field, std::move(callback));      \
        return *this;                                                                \
    }
TH_TWEEN_CALLBACK_SETTER(OnStart, onStart)
TH_TWEEN_CALLBACK_SETTER(OnUpdate, onUpdate)
TH_TWEEN_CALLBACK_SETTER(OnStepComplete, onStepComplete)
TH_TWEEN_CALLBACK_SETTER(OnComplete, onComplete)
TH_TWEEN_CALLBACK_SETTER(OnKill, onKill)
#undef TH_TWEEN_CALLBACK_SETTER

void TweenHandle::Pause() {
    // A nested tween is moved by its sequence, which does not look at the child's own paused flag.
    if (auto* r = Live(index_, serial_); r && r->parent == detail::kNoTween) r->paused = true;
}

void TweenHandle::Play() {
    if (auto* r = Live(index_, serial_); r && r->parent == detail::kNoTween) r->paused = false;
}

void TweenHandle::Restart() {
    if (Live(index_, serial_)) TweenManager::Get().RestartTop(index_);
}

void TweenHandle::Complete() {
    if (Live(index_, serial_)) TweenManager::Get().CompleteTop(index_);
}

void TweenHandle::Kill(bool complete) {
    if (Live(index_, serial_)) TweenManager::Get().KillTop(index_, complete);
}

float TweenHandle::Elapsed(bool includeLoops) const {
    auto* r = Live(index_, serial_);
    if (!r) return 0;
    double t = std::max(0.0, r->elapsed - r->delay);
    // A completed record has counted its last loop, so the subtraction below would leave 0 instead
    // of a full loop.
    if (!includeLoops && r->completed) return static_cast<float>(r->duration);
    // With delay 1, duration 2 and elapsed 6, t is 5; two finished loops take off 4, which leaves
    // 1 second into the third.
    if (!includeLoops && r->duration > 0) t = std::clamp(t - static_cast<double>(r->loopsDone) * r->duration, 0.0, r->duration);
    return static_cast<float>(t);
}

float TweenHandle::Duration(bool includeLoops) const {
    auto* r = Live(index_, serial_);
    if (!r) return 0;
    if (!includeLoops) return static_cast<float>(r->duration);
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(r->duration * r->loops);
}

int TweenHandle::CompletedLoops() const {
    auto* r = Live(index_, serial_);
    return r ? static_cast<int>(r->loopsDone) : 0;
}

}  // namespace engine
