#pragma once
// Easing curves for tweens: progress t in [0, 1] to eased progress (0 at t = 0, 1 at t = 1).
//
// The default ease of every tween is Ease::OutQuad (fast start, gentle stop). It is pinned: game
// timings were tuned against it, so do not change it; pass SetEase(...) where another curve is wanted.
// Back eases overshoot by 1.70158; elastic eases ring with a period of 0.3 (in / out) and 0.45 (in-out).
#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// A custom curve: progress in, eased progress out (may leave [0, 1] to overshoot).
using EaseCurve = std::function<float(float)>;

// Eased progress; t is clamped to [0, 1] and the ends are exact (0 and 1).
float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace engine
