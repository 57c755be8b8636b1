#pragma once
// The SDL2 window with its OpenGL 3.3 core context: 540x960 portrait by default, resizable, the
// 1080x1920 logical screen letterboxed inside it. The mouse is the finger (left button), Escape and
// Space are keys; events go into the current world's Input in logical coordinates.
// Offscreen mode uses SDL's offscreen video driver (EGL, Mesa llvmpipe): a hidden window whose
// context draws into framebuffers only.
#include <memory>
#include <string>

#include "engine/scene/Math.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 540, height = 960;
    std::string title = "tidyhome";
    bool offscreen = false;
    bool vsync = true;
};

class Window {
public:
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;  // bottom-left origin, as GL counts
    };

    // Null plus a message telling what failed (no display, no GL 3.3 context, ...).
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue into Input and the world's app events (focus loss and gain; minimise is the
    // pause, restore its end); false once quitting was asked.
    bool PumpEvents();
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    void Swap();
    // Swaps wait for the display's refresh when on (a no-op offscreen).
    void SetVSync(bool on);
    bool offscreen() const { return offscreen_; }

    // Framebuffer size in pixels and the letterboxed logical screen inside it.
    void DrawableSize(int& width, int& height) const;
    Viewport LetterboxViewport() const;
    // Window point (SDL coordinates, y down) -> logical screen point.
    Vec2 WindowToLogical(Vec2 point) const;

    // The largest 1080:1920 rectangle centred in width x height.
    static Viewport Letterbox(int width, int height);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool quit_ = false;
    bool minimized_ = false;  // the app's pause was sent; its end goes with the restore
    bool ownsVideo_ = false;
};

}  // namespace engine
