#pragma once
// How an asynchronous call of a service ended, as its continuation sees it.
#include <string>

namespace platform {

enum class TaskOutcome { Completed, Faulted, Canceled };

struct ServiceTask {
    TaskOutcome outcome = TaskOutcome::Completed;
    std::string error;  // Faulted: what went wrong
};

}  // namespace platform
