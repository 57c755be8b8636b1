#pragma once
// Vibration straight through the OS vibrator service, not the haptics plug-in that play-time
// vibration uses (AudioManager::CallVibrate), so the saved vibration switch does not apply. The
// service is looked up once and kept; a failing service is logged, never thrown into the caller.
class Vibrator {
public:
    // Vibrates for `milliseconds`; a duration of zero or less asks for nothing.
    static void Vibrate(long milliseconds);
    // Stops a running vibration.
    static void Cancel();
    // The platform is Android (the stand-in plays one, so always true).
    static bool IsAndroid();
};
