/*
 * Turns queued pointer and key events into the state that one frame sees. The Inject methods only
 * append to the queue. BeginFrame clears the one-frame flags, then applies events in order until a
 * second press or release would land in the same frame, and leaves the rest for the next call. The
 * held flag and the last point carry over from frame to frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/runtime/World.h"

namespace engine {

namespace {
// Both edges count as on the screen: x = 1080 is inside, 1080.5 is not.
bool OnScreen(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= Input::kScreen.x && p.y <= Input::kScreen.y; }
Vec2 ToEdge(Vec2 p) { return {std::clamp(p.x, 0.0f, Input::kScreen.x), std::clamp(p.y, 0.0f, Input::kScreen.y)}; }
}  // namespace

Input& Input::Get() { return World::Current().input(); }

// The key is a filler for pointer events; BeginFrame reads it for Key events alone.
void Input::InjectPointerDown(Vec2 screen) { queue_.push_back({EventKind::Down, screen, Key::Space}); }
void Input::InjectPointerMove(Vec2 screen) { queue_.push_back({EventKind::Move, screen, Key::Space}); }
void Input::InjectPointerUp(Vec2 screen) { queue_.push_back({EventKind::Up, screen, Key::Space}); }
void Input::InjectKey(Key key) { queue_.push_back({EventKind::Key, {}, key}); }

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    keySpace_ = false;
    keyEscape_ = false;
    bool changed = false;  // a press or release already happened this frame
    while (!queue_.empty()) {
        const Event e = queue_.front();
        const bool leaves = e.kind == EventKind::Move && held_ && !OnScreen(e.point);
        // Stops before the pop, so the event stays first in the queue. Down and Up queued together
        // give pointerDown now and pointerUp next frame; moves and keys behind the Up wait with
        // it, which keeps their order.
        if ((e.kind == EventKind::Down || e.kind == EventKind::Up || leaves) && changed) break;
        queue_.pop_front();
        if (leaves) {
            // Dragged off the screen: a release where the pointer crossed the edge, so nothing
            // dragged is left beyond it and its step can still end.
            screen_ = ToEdge(e.point);
            held_ = false;
            up_ = true;
            changed = true;
            continue;
        }
        switch (e.kind) {
            case EventKind::Down:
                if (held_ || !OnScreen(e.point)) break;  // a second press, or one off the screen
                screen_ = e.point;
                down_ = held_ = true;
                changed = true;
                break;
            case EventKind::Move:
                // Without a hold the point is stored unclamped, so it can lie off the screen.
                screen_ = e.point;
                break;
            case EventKind::Up:
                // After a release at the edge, the real Up finds nothing held and is dropped, so
                // one drag gives one release.
                if (!held_) break;
                screen_ = ToEdge(e.point);
                held_ = false;
                up_ = true;
                changed = true;
                break;
            case EventKind::Key:
                if (e.key == Key::Space) keySpace_ = true;
                if (e.key == Key::Escape) keyEscape_ = true;
                break;
        }
    }
}

bool Input::GetKeyDown(Key key) const { return key == Key::Space ? keySpace_ : keyEscape_; }

void Input::UseKey(Key key) { (key == Key::Space ? keySpace_ : keyEscape_) = false; }

// Ends a hold without reporting pointerUp. The last point and the installed conversion stay.
void Input::Clear() {
    queue_.clear();
    down_ = held_ = up_ = false;
    keySpace_ = keyEscape_ = false;
}

}  // namespace engine
