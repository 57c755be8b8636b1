/*
 * Evaluates a keyed curve by scanning for the first segment that ends at or after t.
 */
#include "engine/tween/AnimationCurve.h"

namespace engine {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        float u = span > 0 ? (t - a.time) / span : 1.0f;
        if (smooth) u = u * u * (3 - 2 * u);
        // With keys (0, 0) and (0.5, 1), t = 0.125 gives u = 0.25, or 0.15625 when smooth.
        return a.value + (b.value - a.value) * u;
    }
    return keys.back().value;
}

}  // namespace engine
