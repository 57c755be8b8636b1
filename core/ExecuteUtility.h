#pragma once
// Delayed actions as routines of a caller component: they stop with the caller (deactivated or
// destroyed before the time is up, the action never runs).
#include <functional>

#include "engine/scene/Component.h"

class ExecuteUtility {
public:
    // Waits `time` seconds of game time, then runs the action (if any).
    static engine::RoutineHandle ExecuteAfterSeconds(engine::Behaviour* caller, float time, std::function<void()> action);
    // Waits one frame, then runs the action.
    static engine::RoutineHandle ExecuteNextFrame(engine::Behaviour* caller, std::function<void()> action);
    // Asks the condition once per frame until it holds, then runs the action; `time` is not used.
    static engine::RoutineHandle ExecuteWithCondition(engine::Behaviour* caller, float time,
                                                      std::function<bool()> condition, std::function<void()> action);
};
