/*
 * Opens the SDL window with its GL context, maps window points to the 1080x1920 logical screen and
 * feeds SDL's events to the current world. Create builds in the order video subsystem, window,
 * context, and the destructor undoes it backwards, also for a window that got only part of the
 * way. Letterbox does the fitting for both drawing and input: LetterboxViewport gives it
 * framebuffer pixels, WindowToLogical gives it window units. PumpEvents sends left-button and
 * motion positions through WindowToLogical before they reach the world's input.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {
constexpr float kLogicalW = 1080.0f, kLogicalH = 1920.0f;

#if defined(__SANITIZE_ADDRESS__)
// Mesa's EGL and software driver keep allocations until exit and are unloaded when SDL closes
// video; kept resident, the leak checker can name them and the suppressions below apply.
void KeepGlDriversResident() {
    static bool done = false;
    if (done) return;
    done = true;
    // The handles are dropped on purpose: RTLD_NODELETE keeps a library mapped even after a later
    // dlclose. A library that is not installed just fails to load and is skipped.
    for (const char* lib : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libGLX_mesa.so.0"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
}
#else
void KeepGlDriversResident() {}
#endif
}  // namespace

Window::Viewport Window::Letterbox(int width, int height) {
    // A size without area gives the empty viewport, which callers must test before dividing by it.
    // For 1000x960 the scale is min(0.926, 0.5) = 0.5, so the result is 540x960 at x = 230, y = 0.
    if (width <= 0 || height <= 0) return {};
    float scale = std::min(width / kLogicalW, height / kLogicalH);
    int w = std::max(1, static_cast<int>(std::lround(kLogicalW * scale)));
    int h = std::max(1, static_cast<int>(std::lround(kLogicalH * scale)));
    return {(width - w) / 2, (height - h) / 2, w, h};
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    // SDL reads this variable while video starts, so it has to be set before SDL_InitSubSystem;
    // the final 1 overwrites a value from the environment.
    if (options.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    KeepGlDriversResident();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = Str("cannot start SDL video (", SDL_GetError(), ")");
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // Set only after the subsystem has started, so that each early return below lets the
    // destructor shut it down exactly once.
    w->ownsVideo_ = true;
    w->offscreen_ = options.offscreen;
    // Attributes count only for windows and contexts created afterwards, so all of them come
    // before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        // The SDL error is copied into the string before the return destroys w, whose clean-up
        // calls SDL again.
        error = Str("cannot open a window (", SDL_GetError(), ")");
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = Str("cannot create an OpenGL 3.3 core context (", SDL_GetError(), ")");
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent.
    if (!options.offscreen) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return w;
}

Window::~Window() {
    // The context goes before its window, and both before the video subsystem they live in.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

Window::Viewport Window::LetterboxViewport() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return Letterbox(w, h);
}

Vec2 Window::WindowToLogical(Vec2 point) const {
    // Mouse events come in window units, which can be fewer than framebuffer pixels on a high-DPI
    // display, so DrawableSize would be the wrong measure here. In a 1000x960 window the point
    // (500, 480) becomes ((500 - 230) * 1080 / 540, 480 * 1920 / 960) = (540, 960). Points on the
    // bars are not clamped: x = 0 gives -460.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Viewport v = Letterbox(w, h);
    if (v.width <= 0 || v.height <= 0) return point;
    // SDL's y runs down like the logical screen; the letterbox is symmetric, so its top offset is v.y.
    return {(point.x - v.x) * kLogicalW / v.width, (point.y - v.y) * kLogicalH / v.height};
}

bool Window::PumpEvents() {
    // Without a world the queue is still drained and a quit still noted, but input and app events
    // are dropped.
    World* world = World::TryCurrent();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (world && e.button.button == SDL_BUTTON_LEFT)
                    world->input().InjectPointerDown(WindowToLogical({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                if (world && e.button.button == SDL_BUTTON_LEFT)
                    world->input().InjectPointerUp(WindowToLogical({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                if (world) world->input().InjectPointerMove(WindowToLogical({float(e.motion.x), float(e.motion.y)}));
                break;
            case SDL_KEYDOWN:
                // A held key makes SDL send repeated key-downs; only the first one counts as a
                // press.
                if (!world || e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) world->input().InjectKey(Key::Escape);
                if (e.key.keysym.sym == SDLK_SPACE) world->input().InjectKey(Key::Space);
                break;
            case SDL_WINDOWEVENT:
                if (!world) break;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world->SendAppFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world->SendAppFocus(false);
                // Minimised is the desktop's "in the background": the app's pause, ended by the restore.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                    // The flag pairs the calls: one pause per minimise, and one resume only after
                    // a pause. A window that is merely shown or maximised therefore sends nothing.
                    minimized_ = true;
                    world->SendAppPause(true);
                }
                if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                     e.window.event == SDL_WINDOWEVENT_MAXIMIZED) &&
                    minimized_) {
                    minimized_ = false;
                    world->SendAppPause(false);
                }
                break;
            default: break;
        }
    }
    // quit_ is never cleared here, so after a quit event or RequestQuit each later call returns
    // false too.
    return !quit_;
}

void Window::SetVSync(bool on) {
    if (!offscreen_ && context_) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::Swap() {
    if (!offscreen_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// The GL driver stack's (and, with X11, D-Bus's) own start-up allocations, not the engine's.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker finds this function by its name, hence the C linkage. Each line of the
    // string is one pattern, matched against the stack that made the allocation.
    return "leak:libEGL_mesa.so\nleak:swrast_dri.so\nleak:libGLX_mesa.so\nleak:libLLVM\nleak:libglapi.so\n"
           "leak:libgallium\nleak:libdrm\nleak:libgbm.so\nleak:libdbus-1.so\n";
}
#endif
