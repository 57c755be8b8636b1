#pragma once
// What a level needs beyond the generic play of its step kinds, keyed by the level script's class name.
// A hint's player takes the frame for its step kind (returns true) or leaves it to the generic play.
// The step-list base's kinds are played generically; kinds a level adds, and base kinds a level plays
// with lists of its own, may need a hint here.
#include <functional>
#include <map>
#include <string_view>

#include "gameplay/LevelProbe.h"
#include "gameplay/StepType.h"

namespace autoplay {

class Autoplayer;

struct LevelHint {
    std::map<StepType, std::function<bool(Autoplayer&, const LevelProbe&)>> steps;
};

// The hint of a level script class, or null.
const LevelHint* FindHint(std::string_view className);

}  // namespace autoplay
