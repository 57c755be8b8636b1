#include "services/vantor/Sequence.h"

namespace Vantor {

engine::Routine SeqWrap(engine::Routine routine, std::function<void(std::exception_ptr)> dropOut) {
    std::exception_ptr error;
    try {
        co_await RunToEnd(std::move(routine));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && dropOut) dropOut(error);
}

}  // namespace Vantor
