/*
 * Records vibration and cancel requests in one shared state instead of driving a motor. Every
 * access takes the state's mutex, so calls may come from different threads. Vibrate and Cancel
 * follow the same path: fail if a failure is scripted, otherwise record, then log in Demo mode.
 */
#include "platform/Haptics.h"

#include <mutex>
#include <stdexcept>

#include "engine/log/Log.h"

namespace platform {

namespace {

struct State {
    std::mutex mutex;
    bool initialized = false;
    Haptics::Mode mode = Haptics::Mode::Demo;
    std::string failure;
    std::vector<int> vibrations;
    int cancellations = 0;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

void Haptics::Init() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.initialized = true;
}

bool Haptics::IsInitialized() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.initialized;
}

void Haptics::Vibrate(int milliseconds) {
    State& state = GetState();
    bool demo = false;
    {
        std::lock_guard lock(state.mutex);
        // Checked before recording, so a failed request leaves no trace in the list. The lock is
        // released as the exception leaves the block.
        if (!state.failure.empty()) throw std::runtime_error(state.failure);
        state.vibrations.push_back(milliseconds);
        // The mode is copied under the lock so that the logging below can happen after it is
        // released.
        demo = state.mode == Mode::Demo;
    }
    if (demo) TH_LOG_INFO("Haptics: vibrate ", milliseconds, " ms");
}

void Haptics::Cancel() {
    State& state = GetState();
    bool demo = false;
    {
        std::lock_guard lock(state.mutex);
        // SetFailure affects cancelling too, and a failed call is not counted.
        if (!state.failure.empty()) throw std::runtime_error(state.failure);
        ++state.cancellations;
        demo = state.mode == Mode::Demo;
    }
    if (demo) TH_LOG_INFO("Haptics: vibration cancelled");
}

int Haptics::Cancellations() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.cancellations;
}

void Haptics::SetMode(Mode mode) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.mode = mode;
}

void Haptics::SetFailure(std::string message) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.failure = std::move(message);
}

std::vector<int> Haptics::Vibrations() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Returns a copy made under the lock, so the caller can read it while new requests arrive.
    return state.vibrations;
}

void Haptics::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Fields are cleared one by one because a std::mutex cannot be assigned, which rules out
    // replacing the whole State.
    state.initialized = false;
    state.mode = Mode::Demo;
    state.failure.clear();
    state.vibrations.clear();
    state.cancellations = 0;
}

}  // namespace platform
