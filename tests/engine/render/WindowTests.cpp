/*
 * Checks how a window fits its picture, feeds input and reports app state. The letterbox test is
 * pure arithmetic, while the other two bring up a RenderSystem on SDL's offscreen driver and are
 * skipped when no OpenGL context can be made. They push synthetic events into SDL's queue, let
 * PumpEvents drain it, and then read the world's input or the hooks a behaviour recorded. Input is
 * read after a Tick, whereas pause and focus hooks arrive during the pump itself.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

TEST(Window, LetterboxKeepsThePortraitScreenCentred) {
    struct Case {
        int w, h;
        // Expected result. At 1080x960 the height limits the picture to 540x960, so the spare 540
        // pixels split into 270 on each side.
        Window::Viewport v;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exact aspect
        {1080, 960, {270, 0, 540, 960}},   // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // tall: bars top and bottom
        {0, 100, {0, 0, 0, 0}},            // minimised
    };
    for (auto& c : cases) {
        Window::Viewport v = Window::Letterbox(c.w, c.h);
        EXPECT_EQ(v.x, c.v.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.v.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.v.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.v.height) << c.w << "x" << c.h;
    }
}

TEST(Window, PumpedEventsReachInputInLogicalPixels) {
    // Has to come before Init, because SDL picks its video driver when the video subsystem starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    World world;
    RenderSystem render;
    RenderInitResult r = render.Init(RenderMode::Offscreen);
    if (!r) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << r.error;
    Window* window = render.window();
    ASSERT_TRUE(window);

    // SDL_Event is a union, so the coordinates go into the member that the type selects.
    // SDL_PushEvent copies the event, which lets it live on the stack.
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    auto key = [](SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    };

    push(SDL_MOUSEBUTTONDOWN, 270, 480);  // the centre of the 540x960 window
    key(SDLK_ESCAPE);
    EXPECT_TRUE(window->PumpEvents());
    world.Tick(1.0 / 60);
    EXPECT_TRUE(world.input().pointerDown());
    // Window pixels are doubled into logical ones: 270x480 becomes 540x960, and below 54x96
    // becomes 108x192.
    EXPECT_EQ(world.input().pointerScreen(), (Vec2{540, 960}));
    EXPECT_TRUE(world.input().GetKeyDown(Key::Escape));
    EXPECT_NEAR(world.input().pointerWorld().y, 0, 1e-4f) << "default view until a camera exists";

    push(SDL_MOUSEMOTION, 54, 96);
    push(SDL_MOUSEBUTTONUP, 54, 96);
    key(SDLK_SPACE);
    window->PumpEvents();
    world.Tick(1.0 / 60);
    EXPECT_TRUE(world.input().pointerUp());
    EXPECT_EQ(world.input().pointerScreen(), (Vec2{108, 192}));
    EXPECT_TRUE(world.input().GetKeyDown(Key::Space));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit request turns the pump's result false at once, with no Tick needed.
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->quitRequested());
}

// On a desktop the window's life is the app's: focus loss and gain are its focus events, a minimise
// is its pause (the game saves then) and the restore ends it.
TEST(Window, MinimiseAndFocusAreTheAppsPauseAndFocusEvents) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    World world;
    RenderSystem render;
    RenderInitResult r = render.Init(RenderMode::Offscreen);
    if (!r) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << r.error;
    Window* window = render.window();
    ASSERT_TRUE(window);

    struct Recorder : Behaviour {
        std::vector<std::string> events;
        void OnAppPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
        void OnAppFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
    };
    auto* recorder = SceneObject::Create("Recorder")->AddComponent<Recorder>();
    window->PumpEvents();  // whatever the window's creation queued
    world.Tick(1.0 / 60);
    // Drops hooks caused by the window's creation, so only the events pushed below count.
    recorder->events.clear();

    // Minimise and restore are each sent twice, yet six events must give four hooks: a repeat of
    // the current state is not reported again.
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                        SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}
