#pragma once
// What the game asks of the display: vertical sync, frame rate and orientation. The window layer
// reads these when it sets the window up; headless runs keep their fixed step.
enum class ScreenOrientation { AutoRotation, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class AppDisplaySettings {
public:
    static inline int vSyncCount = 1;         // 0: off
    static inline int targetFrameRate = -1;   // -1: the platform's default
    static inline ScreenOrientation orientation = ScreenOrientation::AutoRotation;

    static void Reset() {
        vSyncCount = 1;
        targetFrameRate = -1;
        orientation = ScreenOrientation::AutoRotation;
    }
};
