#pragma once
// The step machine of a level: the enter, execute and exit actions of the step in play.
#include <functional>
#include <vector>

class MainStep {
public:
    // One action slot; it may hold several callbacks, run in the order they were added.
    class Action {
    public:
        Action() = default;
        Action(std::function<void()> callback) { *this = std::move(callback); }  // NOLINT: slot = lambda
        // Replaces the slot's callbacks with this one (an empty function empties the slot).
        Action& operator=(std::function<void()> callback) {
            callbacks_.clear();
            if (callback) callbacks_.push_back(std::move(callback));
            return *this;
        }
        // Appends a callback.
        Action& operator+=(std::function<void()> callback) {
            if (callback) callbacks_.push_back(std::move(callback));
            return *this;
        }
        bool IsEmpty() const { return callbacks_.empty(); }
        explicit operator bool() const { return !IsEmpty(); }
        void Clear() { callbacks_.clear(); }
        // Runs a copy, so a callback may refill the slot safely.
        void operator()() const {
            const auto callbacks = callbacks_;
            for (const auto& callback : callbacks) callback();
        }

    private:
        std::vector<std::function<void()>> callbacks_;
    };

    // A step builder: fills (replaces, or appends to) the three slots it is handed.
    using StepAction = std::function<void(Action& onEnter, Action& onExecute, Action& onExit)>;

    Action onEnter;
    Action onExecute;
    Action onExit;

    // Runs onExecute when it is not empty.
    void Execute();
    // Old onExit, then the builder, then the new onEnter; empty slots are skipped.
    void ChangeStep(const StepAction& stepAction);
};
