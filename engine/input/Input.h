#pragma once
// Pointer and key state for one frame. Real events (SDL) and injected ones (tests, scripts, the
// autoplayer) go through the same queue, so both drive the game identically.
#include <deque>
#include <functional>

#include "engine/scene/Math.h"

namespace engine {

enum class Key { Space, Escape };

class Input {
public:
    // Current world's input.
    static Input& Get();

    // The logical screen every point is in.
    static constexpr Vec2 kScreen{1080, 1920};

    // Queue events; they take effect at the next BeginFrame. Points are logical screen pixels
    // (1080x1920 reference, y down). A held pointer that moves off the screen is released there, at
    // the edge; a press off the screen (a letterbox bar, outside the window) is ignored.
    void InjectPointerDown(Vec2 screen);
    void InjectPointerMove(Vec2 screen);
    void InjectPointerUp(Vec2 screen);
    void InjectKey(Key key);

    // Step 1 of the frame: applies queued events. A press and a release queued for the same frame
    // are split over two frames so that both are seen.
    void BeginFrame();

    bool pointerDown() const { return down_; }  // pressed this frame
    bool pointerHeld() const { return held_; }  // pressed now (also on the press frame)
    bool pointerUp() const { return up_; }      // released this frame
    Vec2 pointerScreen() const { return screen_; }
    Vec2 pointerWorld() const { return screenToWorld_ ? screenToWorld_(screen_) : screen_; }
    bool GetKeyDown(Key key) const;
    // Takes this frame's press of the key: GetKeyDown reports it no more, so one press acts once
    // even when several screens listen for it.
    void UseKey(Key key);

    // The main camera installs its conversion here.
    void SetScreenToWorld(std::function<Vec2(Vec2)> convert) { screenToWorld_ = std::move(convert); }
    Vec2 ScreenToWorld(Vec2 screen) const { return screenToWorld_ ? screenToWorld_(screen) : screen; }

    // Drops queued events and resets the state (focus loss, tests).
    void Clear();

private:
    enum class EventKind { Down, Move, Up, Key };
    struct Event {
        EventKind kind;
        Vec2 point;
        Key key;
    };
    std::deque<Event> queue_;
    bool down_ = false, held_ = false, up_ = false;
    bool keySpace_ = false, keyEscape_ = false;
    Vec2 screen_{};
    std::function<Vec2(Vec2)> screenToWorld_;
};

}  // namespace engine
