#pragma once
// The frame's drawing: each frame (step 9 of the world's frame) it collects every enabled renderer
// on an active object plus the contributors' items (the UI adds its screen items this way) into a
// DrawList and hands it to the backend: null (headless), a window, or an offscreen context.
//
// Wiring for a program:
//   RenderSystem render;
//   if (auto r = render.Init(mode); !r) { print r.error; return RenderSystem::kNoGraphicsExitCode; }
//   loop: if (auto* w = render.window()) running = w->PumpEvents();  world.Tick(dt);
//   (Init registers BeginFrame + EndFrame as the world's Phase::Render system.)
//   --screenshot: Screenshot::Write(path) after the frame at the wanted time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Window.h"

namespace engine {

enum class RenderMode { Null, Window, Offscreen };

struct RenderOptions {
    WindowOptions window;  // size, title, vsync (Window mode)
};

struct RenderInitResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

class RenderSystem {
public:
    // Exit code for a program that cannot get the graphics it was asked for.
    static constexpr int kNoGraphicsExitCode = 2;

    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of this process (one at a time): it owns the GL context and the window,
    // which are made before any world and serve the worlds one after the other. Its part in a
    // world is the render step (AttachToWorld) and the contributors, which remove themselves.
    static RenderSystem& Get();
    static RenderSystem* TryGet();
    // How much smaller a window's frames draw art (see RenderBackend::artDivisor): halved per side
    // while the letterboxed screen is at most half as tall again, at most to a quarter.
    static int ArtDivisorFor(int viewportHeight);

    // Starts the backend for the mode and, when a world exists, registers the frame's render step
    // with it. Window / Offscreen without a usable GL context: !ok and a message that says to use
    // --headless; the system then stays in Null mode.
    RenderInitResult Init(RenderMode mode, const RenderOptions& options = {});
    void Shutdown();
    RenderMode mode() const { return mode_; }
    // In Null mode each frame still builds its list and counts it (stats()) unless this is off:
    // a headless game turns it off, as nothing reads what would have been drawn.
    void SetCountNullFrames(bool count) { countNullFrames_ = count; }
    bool countNullFrames() const { return countNullFrames_; }
    // Registers the render step with the current world (Init does it; call again for a new world).
    void AttachToWorld();

    // The frame, as the render step runs it: BeginFrame clears the list, EndFrame collects, draws
    // and presents.
    void BeginFrame();
    void EndFrame();
    // Collects into the frame list without drawing (tests, captures).
    void Collect();

    using ContributorId = uint64_t;
    ContributorId AddContributor(std::function<void(DrawList&)> contribute);
    void RemoveContributor(ContributorId id);

    const DrawList& frameList() const { return list_; }
    const FrameView& frameView() const { return view_; }
    RenderBackend& backend() { return *backend_; }
    const BackendStats& stats() const { return backend_->stats(); }
    Window* window() { return window_.get(); }

    // The current frame list drawn into a width x height image (bottom row first); null in Null mode.
    std::shared_ptr<Texture> Capture(int width, int height);
    // The current frame list drawn into a render target at once (render textures, benchmarks).
    void RenderInto(RenderTarget& target);
    // Two-pass Gaussian blur, run on the GPU at once (popup backgrounds: blur what the camera drew
    // into its target during the last frame). Nothing in Null mode.
    void Blur(RenderTarget& source, RenderTarget& target, float radius);

private:
    void CollectInto(DrawList& list, FrameView& view);

    RenderMode mode_ = RenderMode::Null;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    FrameView view_;
    bool collected_ = false;
    bool countNullFrames_ = true;
    struct Contributor {
        ContributorId id;
        std::function<void(DrawList&)> contribute;
    };
    std::vector<Contributor> contributors_;
    ContributorId nextContributor_ = 1;
    std::weak_ptr<int> attached_;  // expires with the world's copy of the render step
    uint64_t systemId_ = 0;
};

}  // namespace engine
