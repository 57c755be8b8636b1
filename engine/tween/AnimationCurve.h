#pragma once
// A curve of keys (time, value) for templates: eases, pulses, counts. Between keys the value runs
// linearly, or along a smoothstep when `smooth`; before the first key and after the last it holds.
// A curve without keys gives t itself.
//   "itemBrightCurve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0}], "smooth": true}
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    void Fields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
    }
};

struct AnimationCurve {
    std::vector<CurveKey> keys;  // in ascending time
    bool smooth = false;

    float Evaluate(float t) const;
    void Fields(FieldVisitor& v) {
        v.Field("keys", keys);
        v.Field("smooth", smooth);
    }
};

}  // namespace engine
