#pragma once
// Routines: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//   Routine Blink() { while (true) { co_await Seconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
// Waits: Seconds (frame time, capped delta), RealSeconds (real elapsed time, uncapped), NextFrame,
// EndOfFrame, FixedStep, Until(pred), and another Routine.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, Routine };

struct RoutineState;

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;               // Seconds / RealSeconds: the clock value to resume at
    uint64_t frame = 0;             // NextFrame / FixedStep: the counter to pass
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // co_await another routine: it runs under the same owner and the caller resumes when it ends.
    bool await_ready() const noexcept { return !handle_; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> caller);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// One running routine as the scheduler keeps it.
struct RoutineState {
    uint64_t id = 0;
    Routine::Handle handle;
    bool done = false;
    bool stopped = false;
    std::weak_ptr<RoutineState> waiter;  // the routine that co_awaits this one, if any
    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

namespace detail {
// Clock values the awaiters read; owned by the World.
double ScaledTimeNow();
double RealTimeNow();
uint64_t FrameCounter();
uint64_t FixedStepCounter();
// Registers a nested routine with the owner of the running one and runs it to its first wait.
std::shared_ptr<RoutineState> StartNestedRoutine(Routine::Handle handle);
}  // namespace detail

template <class P>
bool Routine::await_suspend(std::coroutine_handle<P> caller) {
    auto child = detail::StartNestedRoutine(Release());
    if (!child || child->done) return false;  // finished without waiting: go straight on
    caller.promise().wait = RoutineWait{WaitKind::Routine, 0, 0, {}, std::move(child)};
    return true;
}

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter Seconds(double s) { return {{WaitKind::Seconds, detail::ScaledTimeNow() + s, 0, {}, {}}}; }
inline WaitAwaiter RealSeconds(double s) { return {{WaitKind::RealSeconds, detail::RealTimeNow() + s, 0, {}, {}}}; }
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, detail::FrameCounter(), {}, {}}}; }
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, detail::FrameCounter(), {}, {}}}; }
inline WaitAwaiter FixedStep() { return {{WaitKind::FixedStep, 0, detail::FixedStepCounter(), {}, {}}}; }
inline WaitAwaiter Until(std::function<bool()> predicate) { return {{WaitKind::Until, 0, 0, std::move(predicate), {}}}; }

}  // namespace engine
