#pragma once
// Stand-in for the haptics plug-in: vibrate for a number of milliseconds. No motor on a desktop, so
// every request is kept (tests read them) and, in demo mode, written to the log.
#include <string>
#include <vector>

namespace platform {

class Haptics {
public:
    enum class Mode { Demo, Scripted };

    // The plug-in's initialisation; Vibrate works without it, as the real plug-in's does.
    static void Init();
    static bool IsInitialized();

    // Records the request; throws std::runtime_error when a failure was scripted (SetFailure).
    static void Vibrate(int milliseconds);

    // Demo logs each vibration; Scripted stays quiet. Demo by default.
    static void SetMode(Mode mode);
    // From now on Vibrate throws with `message` (nothing recorded); an empty message ends it.
    static void SetFailure(std::string message);

    // Every vibration since the last Reset, oldest first.
    static std::vector<int> Vibrations();
    // Back to the first-use state: not initialised, no vibrations, demo mode, no failure.
    static void Reset();
};

}  // namespace platform
