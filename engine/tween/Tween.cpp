/*
 * Creates tween records in the TweenManager and fills them in. The scene-object shortcuts wrap a
 * getter and setter in lambdas and go through To and Make, which store them with the packed end
 * value and the target. Value, DelayedCall and Sequence bypass Make because they have no getter or
 * target. Callers get back only a handle; the record stays with the manager and is looked up by
 * index and serial.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {

namespace {

// Spreads a value over the first one to four floats of the record's end array and leaves the other
// slots alone. The last branch takes whatever type is left to have r, g, b and a, so a new value
// type needs its own branch before it.
template <class T>
void PackEnd(T v, float* o) {
    if constexpr (std::is_same_v<T, float>) {
        o[0] = v;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        o[0] = v.x, o[1] = v.y;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        o[0] = v.x, o[1] = v.y, o[2] = v.z;
    } else {
        o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a;
    }
}

// One body for the four value types.
template <class T>
TweenHandle MakeTween(TweenHandle h, detail::TweenRecord& r, Ref<Object> target, std::function<T()> get,
                      std::function<void(T)> set, T end, float duration) {
    // Negative durations become 0. With 0 as the first argument std::max also returns 0 for NaN.
    r.duration = std::max(0.0f, duration);
    // No start value is read here, unlike in Value(), which fills in the start itself.
    r.accessor = detail::TweenAccessor<T>{std::move(get), std::move(set)};
    PackEnd(end, r.end);
    h.SetTarget(target);
    return h;
}

}  // namespace

// Stamps out one Make overload per value type. The result of Find is dereferenced unchecked
// because the handle comes from Create just before. MakeTween is given the record, so the lookup
// by index_ and serial_ stays inside a Tween member.
#define TH_TWEEN_MAKE(T)                                                                                         \
    TweenHandle Tween::Make(Ref<Object> target, std::function<T()> get, std::function<void(T)> set, T end,      \
                            float duration) {                                                                    \
        TweenManager& m = TweenManager::Get();                                                                   \
        TweenHandle h = m.Create(false);                                                                         \
        return MakeTween<T>(h, *m.Find(h.index_, h.serial_), target, std::move(get), std::move(set), end,    \
                            duration);                                                                           \
    }
// This list has to match kTweenable and the Make declarations in the header: To() accepts a type
// by the first and calls the second.
TH_TWEEN_MAKE(float)
TH_TWEEN_MAKE(Vec2)
TH_TWEEN_MAKE(Vec3)
TH_TWEEN_MAKE(Color)
#undef TH_TWEEN_MAKE

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    TweenManager& m = TweenManager::Get();
    TweenHandle h = m.Create(false);
    detail::TweenRecord& r = *m.Find(h.index_, h.serial_);
    r.duration = std::max(0.0f, duration);
    // There is no getter to read a start from, so start and change are set right here and
    // startGiven records that. From 2 to 5, change is 3.
    r.accessor = detail::TweenAccessor<float>{nullptr, std::move(onValue)};
    r.start[0] = from;
    r.end[0] = to;
    r.change[0] = to - from;
    r.startGiven = true;
    return h;
}

TweenHandle Tween::Move(SceneObject* o, Vec3 to, float duration) {
    return To<Vec3>(o, [o] { return o->position(); }, [o](Vec3 p) { o->SetPosition(p); }, to, duration);
}

TweenHandle Tween::MoveX(SceneObject* o, float to, float duration) {
    return To<float>(
        o, [o] { return o->position().x; },
        [o](float x) {
            // The position is read afresh on each call and only x is replaced. MoveX and MoveY can
            // therefore run together on one object, and movement of the other axes from elsewhere
            // is kept.
            Vec3 p = o->position();
            p.x = x;
            o->SetPosition(p);
        },
        to, duration);
}

TweenHandle Tween::MoveY(SceneObject* o, float to, float duration) {
    return To<float>(
        o, [o] { return o->position().y; },
        [o](float y) {
            Vec3 p = o->position();
            p.y = y;
            o->SetPosition(p);
        },
        to, duration);
}

TweenHandle Tween::LocalMove(SceneObject* o, Vec3 to, float duration) {
    return To<Vec3>(o, [o] { return o->localPosition(); }, [o](Vec3 p) { o->SetLocalPosition(p); }, to, duration);
}

TweenHandle Tween::LocalMoveX(SceneObject* o, float to, float duration) {
    return To<float>(
        o, [o] { return o->localPosition().x; },
        [o](float x) {
            // Same read and replace as in MoveX, in local space, so y and z keep their current
            // values.
            Vec3 p = o->localPosition();
            p.x = x;
            o->SetLocalPosition(p);
        },
        to, duration);
}

TweenHandle Tween::LocalMoveY(SceneObject* o, float to, float duration) {
    return To<float>(
        o, [o] { return o->localPosition().y; },
        [o](float y) {
            Vec3 p = o->localPosition();
            p.y = y;
            o->SetLocalPosition(p);
        },
        to, duration);
}

// Only the end is uniform. Each axis starts from its own scale: (1, 2, 1) scaled to 3 changes by
// 2, 1 and 2.
TweenHandle Tween::Scale(SceneObject* o, float to, float duration) { return Scale(o, Vec3{to, to, to}, duration); }

TweenHandle Tween::Scale(SceneObject* o, Vec3 to, float duration) {
    return To<Vec3>(o, [o] { return o->localScale(); }, [o](Vec3 s) { o->SetLocalScale(s); }, to, duration);
}

TweenHandle Tween::RotateZ(SceneObject* o, float degrees, float duration, RotateMode mode) {
    TweenHandle h = To<float>(o, [o] { return o->rotation(); }, [o](float a) { o->SetRotation(a); }, degrees, duration);
    // To() has no parameter for the mode, so it is put on the record afterwards. From 350 to 10
    // degrees, Fast turns 20 degrees forward, while FastBeyond360 turns 340 back.
    if (auto* r = TweenManager::Get().Find(h.index_, h.serial_)) r->angleFast = mode == RotateMode::Fast;
    return h;
}

TweenHandle Tween::LocalRotateZ(SceneObject* o, float degrees, float duration, RotateMode mode) {
    TweenHandle h =
        To<float>(o, [o] { return o->localRotation(); }, [o](float a) { o->SetLocalRotation(a); }, degrees, duration);
    if (auto* r = TweenManager::Get().Find(h.index_, h.serial_)) r->angleFast = mode == RotateMode::Fast;
    return h;
}

SequenceHandle Tween::Sequence() {
    TweenManager& m = TweenManager::Get();
    TweenHandle h = m.Create(true);
    // Wraps the same index and serial in the richer handle type; both handles name one record.
    return SequenceHandle(h.index_, h.serial_);
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
    TweenManager& m = TweenManager::Get();
    TweenHandle h = m.Create(false);
    detail::TweenRecord& r = *m.Find(h.index_, h.serial_);
    // The delay is simply the duration of a tween that has no accessor and so moves nothing. A
    // negative delay becomes 0.
    r.duration = std::max(0.0f, seconds);
    r.realTime = realTime;
    // The callback takes the record's ordinary onComplete slot; there is no separate field for
    // delayed calls.
    r.onComplete = std::move(callback);
    return h;
}

}  // namespace engine
