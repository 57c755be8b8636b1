/*
 * Maps each ExecState to its enumerator's name; with no default case, compilers can warn when a
 * new state is left out.
 */
#include "services/vantor/ExecState.h"

namespace Vantor {

const char* ExecStateName(ExecState state) {
    switch (state) {
        case ExecState::NotStarted: return "NotStarted";
        case ExecState::Processing: return "Processing";
        case ExecState::Succeed: return "Succeed";
        case ExecState::Failed: return "Failed";
    }
    // Reached only for a value outside the four enumerators, such as a cast integer.
    return "?";
}

}  // namespace Vantor
