#pragma once
// Tween factories: generic getter / setter tweens, scene-object shortcuts, value tweens,
// sequences and delayed calls. They start playing at once (see TweenManager for timing).
//
// Adding a shortcut for another component (fade of a sprite, fill amount of an image, a shader
// property, ...) is one function over To() with a target:
//
//   inline TweenHandle Fade(SpriteRenderer* s, float alpha, float seconds) {
//       return Tween::To<float>(s, [s] { return s->color().a; },
//                               [s](float a) { Color c = s->color(); c.a = a; s->SetColor(c); }, alpha, seconds);
//   }
//
// Capturing the raw pointer is safe: the manager checks the target before every call of the
// getter or setter, and a tween whose target reads absent (destroyed) is killed silently.
// Kill(target) then finds the tween by that component. Tweenable values: float, Vec2, Vec3, Color.
#include <functional>
#include <type_traits>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class SceneObject;

enum class RotateMode {
    Fast,           // the shortest way to the end angle (at most 180 degrees)
    FastBeyond360,  // exactly end - start degrees, full turns included
};

template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

class Tween {
public:
    // Value tween over a getter / setter pair; T is taken from `end` (write 1.0f, Vec2{...}, ...).
    template <class T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        static_assert(kTweenable<T>, "tween a float, Vec2, Vec3 or Color");
        return Make(Ref<Object>(), std::move(getter), std::move(setter), end, duration);
    }
    // The same with a liveness target (see SetTarget).
    template <class T>
    static TweenHandle To(Ref<Object> target, std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        static_assert(kTweenable<T>, "tween a float, Vec2, Vec3 or Color");
        return Make(target, std::move(getter), std::move(setter), end, duration);
    }

    // Float from `from` to `to`, handing each value to onValue (no target).
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);

    // Scene-object shortcuts; the object is the target. World position / rotation unless Local.
    static TweenHandle Move(SceneObject* object, Vec3 to, float duration);
    static TweenHandle MoveX(SceneObject* object, float to, float duration);
    static TweenHandle MoveY(SceneObject* object, float to, float duration);
    static TweenHandle LocalMove(SceneObject* object, Vec3 to, float duration);
    static TweenHandle LocalMoveX(SceneObject* object, float to, float duration);
    static TweenHandle LocalMoveY(SceneObject* object, float to, float duration);
    // Local scale, uniform (all three axes) or per axis.
    static TweenHandle Scale(SceneObject* object, float to, float duration);
    static TweenHandle Scale(SceneObject* object, Vec3 to, float duration);
    static TweenHandle RotateZ(SceneObject* object, float degrees, float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotateZ(SceneObject* object, float degrees, float duration,
                                    RotateMode mode = RotateMode::Fast);

    static SequenceHandle Sequence();

    // Runs callback after `seconds` (its OnComplete); no target, so kill it by handle or id.
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool realTime = false);

private:
    static TweenHandle Make(Ref<Object> target, std::function<float()> get, std::function<void(float)> set, float end,
                            float duration);
    static TweenHandle Make(Ref<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                            float duration);
    static TweenHandle Make(Ref<Object> target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                            float duration);
    static TweenHandle Make(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                            float duration);
};

}  // namespace engine
