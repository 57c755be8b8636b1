#pragma once
// Progress of a one-off piece of SDK work (the init, the A/B pull).
namespace Vantor {

enum class ExecState { NotStarted = 0, Processing = 1, Succeed = 2, Failed = 3 };

const char* ExecStateName(ExecState state);

struct ExecStates {
    // Work that never ran, or failed, may start (again).
    static bool CanStart(ExecState state) { return state == ExecState::NotStarted || state == ExecState::Failed; }
};

}  // namespace Vantor
