#include "engine/input/Input.h"

#include "engine/runtime/World.h"

namespace engine {

Input& Input::Get() { return World::Current().input(); }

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
        if ((e.kind == EventKind::Down || e.kind == EventKind::Up) && changed) break;
        queue_.pop_front();
        switch (e.kind) {
            case EventKind::Down:
                if (held_) break;  // a second press without a release is ignored
                screen_ = e.point;
                down_ = held_ = true;
                changed = true;
                break;
            case EventKind::Move:
                screen_ = e.point;
                break;
            case EventKind::Up:
                if (!held_) break;
                screen_ = e.point;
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

void Input::Clear() {
    queue_.clear();
    down_ = held_ = up_ = false;
    keySpace_ = keyEscape_ = false;
}

}  // namespace engine
