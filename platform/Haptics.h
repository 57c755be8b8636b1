#pragma once
// Stand-in for the phone's vibration: the haptics plug-in's vibrate for a number of milliseconds, and
// the OS vibrator service's stop. No motor on a desktop, so every request is kept (tests read them)
// and, in demo mode, written to the log.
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

    // Stops a running vibration, as the OS vibrator service does; recorded like Vibrate.
    static void Cancel();
    // The stand-in plays an Android phone's vibrator (its service is always there).
    static bool IsAndroid() { return true; }

    // Demo logs each vibration; Scripted stays quiet. Demo by default.
    static void SetMode(Mode mode);
    // From now on Vibrate throws with `message` (nothing recorded); an empty message ends it.
    static void SetFailure(std::string message);

    // Every vibration since the last Reset, oldest first.
    static std::vector<int> Vibrations();
    // Cancel calls since the last Reset.
    static int Cancellations();
    // Back to the first-use state: not initialised, no vibrations or cancellations, demo mode, no failure.
    static void Reset();
};

}  // namespace platform
