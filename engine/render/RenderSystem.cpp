/*
 * Gathers what the active renderers, the contributors and the main camera want shown into one draw
 * list and view, then hands both to whichever backend is in use. A NullBackend stands in from
 * construction and after Shutdown, so backend_ can be called without a null check. In a world, the
 * render step calls BeginFrame and then EndFrame. collected_ says that list_ and view_ already
 * hold the frame, so EndFrame, Capture and RenderInto share one collection until the next
 * BeginFrame.
 */
#include "engine/render/RenderSystem.h"

#include <cstdlib>


#include "engine/input/Input.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
RenderSystem* g_render = nullptr;
}

RenderSystem::RenderSystem() : backend_(std::make_unique<NullBackend>()) {
    TH_ASSERT(!g_render, "only one RenderSystem may exist at a time");
    g_render = this;
}

// Shutdown runs while g_render is still set, so whatever it tears down can still reach the system
// through TryGet.
RenderSystem::~RenderSystem() {
    Shutdown();
    g_render = nullptr;
}

RenderSystem& RenderSystem::Get() {
    if (!TH_ASSERT(g_render, "no RenderSystem exists: create one (and Init it) before drawing")) std::abort();
    return *g_render;
}

RenderSystem* RenderSystem::TryGet() { return g_render; }

RenderInitResult RenderSystem::Init(RenderMode mode, const RenderOptions& options) {
    // Starting from the shut-down state means a failed Init leaves Null mode, not half of an
    // earlier setup.
    Shutdown();
    RenderInitResult result;
    if (mode != RenderMode::Null) {
        WindowOptions wo = options.window;
        wo.offscreen = mode == RenderMode::Offscreen;
        std::string error;
        auto window = Window::Create(wo, error);
        std::unique_ptr<GlBackend> gl;
        if (window) gl = GlBackend::Create(error);
        if (!window || !gl) {
            // The backend goes before the window here and in Shutdown, because its GL objects need
            // the window's context.
            gl.reset();
            window.reset();
            result.ok = false;
            result.error = Str("Graphics are not available: ", error,
                               ". Run with --headless to play without a window or GPU.");
            TH_LOG_ERROR(result.error);
        } else {
            window_ = std::move(window);
            backend_ = std::move(gl);
            backend_->waitForArt = mode != RenderMode::Window;  // a capture shows whole; a window never waits
            mode_ = mode;
        }
    }
    // This runs after a failure too, so a world still gets its render step in Null mode.
    if (World::TryCurrent()) AttachToWorld();
    return result;
}

void RenderSystem::Shutdown() {
    // The weak token expires with the step that holds it, so World::Current() is asked only while
    // that step still exists.
    if (!attached_.expired()) World::Current().RemoveSystem(systemId_);
    attached_.reset();
    list_.Clear();  // drop texture references before the context goes
    view_ = {};
    collected_ = false;
    backend_ = std::make_unique<NullBackend>();
    Texture::SetDecodeAhead(false);
    window_.reset();
    mode_ = RenderMode::Null;
}

void RenderSystem::AttachToWorld() {
    World* world = World::TryCurrent();
    if (!TH_ASSERT(world, "AttachToWorld needs a World")) return;
    // Without this, attaching twice to one world would draw each frame twice.
    if (!attached_.expired()) world->RemoveSystem(systemId_);
    // Pointer positions convert through the main camera, or the default view until one exists.
    world->input().SetScreenToWorld(&Camera::MainScreenToWorld);
    // Once this function returns, only the step's lambda keeps the token alive; attached_ merely
    // watches it.
    auto token = std::make_shared<int>(0);
    attached_ = token;
    systemId_ = world->AddSystem(Phase::Render, "render", [this, token] {
        BeginFrame();
        EndFrame();
    });
}

void RenderSystem::BeginFrame() {
    list_.Clear();
    collected_ = false;
}

void RenderSystem::CollectInto(DrawList& list, FrameView& view) {
    for (Renderer* r : Renderer::Active()) r->Submit(list);
    // An index is used because a contributor may add or remove entries, which would invalidate
    // iterators.
    for (size_t i = 0; i < contributors_.size(); ++i) {
        auto contribute = contributors_[i].contribute;  // a contributor may remove itself
        contribute(list);
    }
    // The reset keeps the last frame's camera from lingering when no main camera exists.
    view = {};
    if (Camera* cam = Camera::Main()) {
        view.cameraCenter = cam->center();
        view.orthographicSize = cam->orthographicSize;
        view.clearColor = cam->backgroundColor;
        view.worldTarget = cam->targetTexture;
    }
}

void RenderSystem::Collect() {
    list_.Clear();
    CollectInto(list_, view_);
    collected_ = true;
}

void RenderSystem::EndFrame() {
    // With counting off, Null mode skips the work unless somebody has already collected this
    // frame.
    if (mode_ == RenderMode::Null && !countNullFrames_ && !collected_) return;
    if (!collected_) Collect();
    switch (mode_) {
        case RenderMode::Null: backend_->Render(list_, view_, nullptr); break;
        case RenderMode::Offscreen:
            // Only camera targets are drawn every frame; the screen is drawn on capture.
            backend_->Render(list_, view_, nullptr);
            break;
        case RenderMode::Window: {
            int w = 0, h = 0;
            window_->DrawableSize(w, h);
            Window::Viewport v = Window::Letterbox(w, h);
            Surface s{0, w, h, v.x, v.y, v.width, v.height};
            // The letterboxed height counts here, not the window's, since bars show no art.
            backend_->artDivisor = ArtDivisorFor(v.height);
            backend_->Render(list_, view_, &s);
            window_->Swap();
            break;
        }
    }
}

// Doubles the divisor while the logical height divided by the next step still covers the viewport.
// A height of 1080 gives 1 (960 is too small), 900 gives 2 (960 covers it, 480 does not) and 480
// gives 4. A height of zero or less gives 1.
int RenderSystem::ArtDivisorFor(int viewportHeight) {
    constexpr int kLogicalHeight = 1920, kMostDivisor = 4;
    int divisor = 1;
    while (divisor < kMostDivisor && viewportHeight > 0 && kLogicalHeight / (divisor * 2) >= viewportHeight) divisor *= 2;
    return divisor;
}

RenderSystem::ContributorId RenderSystem::AddContributor(std::function<void(DrawList&)> contribute) {
    // Ids count up and are not reused, so removing a stale id cannot hit a newer contributor.
    ContributorId id = nextContributor_++;
    contributors_.push_back({id, std::move(contribute)});
    return id;
}

void RenderSystem::RemoveContributor(ContributorId id) {
    std::erase_if(contributors_, [&](const Contributor& c) { return c.id == id; });
}

std::shared_ptr<Texture> RenderSystem::Capture(int width, int height) {
    if (!backend_->drawsPixels()) return nullptr;
    // After a frame the list is still held, so the capture shows that same frame.
    if (!collected_) Collect();
    return backend_->RenderToImage(list_, view_, width, height);
}

void RenderSystem::RenderInto(RenderTarget& target) {
    if (!collected_) Collect();
    backend_->RenderInto(list_, view_, target);
}

void RenderSystem::Blur(RenderTarget& source, RenderTarget& target, float radius) {
    backend_->Blur(source, target, radius);
}

}  // namespace engine
