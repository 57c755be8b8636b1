// Render costs: uploading an editable 1024x1024 mask after one brush stroke (the changed rectangle
// against the whole texture), and drawing 2000 sprites offscreen (time per frame against an empty
// frame). Runs through SDL's offscreen driver; prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {
constexpr int kMaskSize = 1024;
constexpr int kBrushRadius = 56;

// World is declared before render, so the destructors would also release the renderer first and
// the world second.
struct Env {
    std::unique_ptr<World> world;
    std::unique_ptr<RenderSystem> render;
    bool ok = false;
};
Env& Shared() {
    // Built once, on the first call, and shared by the upload and frame benchmarks. A failed Init
    // is remembered in ok, so each benchmark skips itself instead of trying again.
    static Env env = [] {
        Env e;
        // Has to be set before Init, because SDL reads the variable when its video system starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        e.world = std::make_unique<World>();
        e.render = std::make_unique<RenderSystem>();
        auto r = e.render->Init(RenderMode::Offscreen);
        e.ok = r.ok;
        if (!r.ok) std::fprintf(stderr, "render_bench: %s\n", r.error.c_str());
        return e;
    }();
    return env;
}

// One stroke: a disc of alpha 0 moved 40 px, as a held sponge erases in one frame.
TexelRect Stroke(Texture& t, int cx, int cy) {
    // Half-open box around the stroke: cx = cy = 100 gives x 44 to 197 and y 44 to 157, so 153 x
    // 113 = 17289 texels. Nothing is clipped here; the caller must keep the box inside the mask.
    TexelRect box{cx - kBrushRadius, cy - kBrushRadius, cx + 40 + kBrushRadius + 1, cy + kBrushRadius + 1};
    auto& px = t.mutablePixels();
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            // Distance to the nearest point of the 40 px segment, which makes the shape a capsule.
            // With cx = 100, x = 120 gives dx 0 and x = 150 gives dx 10.
            int dx = x < cx ? x - cx : (x > cx + 40 ? x - cx - 40 : 0), dy = y - cy;
            if (dx * dx + dy * dy <= kBrushRadius * kBrushRadius) px[static_cast<size_t>(y) * kMaskSize + x].a = 0;
        }
    return box;
}

void Upload(benchmark::State& state, bool wholeTexture) {
    Env& env = Shared();
    if (!env.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    auto mask = Texture::Create(kMaskSize, kMaskSize, {120, 80, 40, 255});
    RenderBackend& gpu = env.render->backend();
    // The new texture's first upload happens before the counter is read, so it stays out of the
    // texel average.
    gpu.Upload(*mask);
    gpu.Finish();
    int i = 0;
    uint64_t before = gpu.stats().totalUploadedTexels;
    for (auto _ : state) {
        // Centres stay within 100 to 899, so the furthest box edge is 899 + 40 + 57 = 996, still
        // below 1024. The different factors 37 and 53 spread the strokes over the mask.
        int cx = 100 + (i * 37) % 800, cy = 100 + (i * 53) % 800;
        ++i;
        state.PauseTiming();  // the erase itself is the same either way; only the upload is timed
        TexelRect box = Stroke(*mask, cx, cy);
        state.ResumeTiming();
        if (wholeTexture)
            mask->MarkAllDirty();
        else
            mask->MarkDirty(box);
        gpu.Upload(*mask);
        // Finish is inside the timed part, so work the upload leaves pending counts towards it.
        gpu.Finish();
    }
    // Average per iteration: the stroke's box is 17289 texels against 1048576 for the whole mask.
    // The max avoids a division by zero when no iteration ran.
    state.counters["texels"] = static_cast<double>(gpu.stats().totalUploadedTexels - before) / std::max(1, i);
}

void BM_UploadStrokeDirtyRect(benchmark::State& state) { Upload(state, false); }
void BM_UploadStrokeWholeTexture(benchmark::State& state) { Upload(state, true); }

// The benchmark library may call this several times while it settles on an iteration count, so
// each call builds its own scene and removes it again. The empty frame has the same camera and
// target as the full one, which leaves the sprites as the difference.
void Frame(benchmark::State& state, int sprites) {
    Env& env = Shared();
    if (!env.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    World& world = *env.world;
    auto* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    std::vector<std::shared_ptr<Sprite>> kinds;
    for (int k = 0; k < 4; ++k)
        kinds.push_back(Sprite::Create(Texture::Create(64, 64, {uint8_t(60 * k), 120, 200, 255})));
    // A fixed seed gives the same layout on each call, so runs can be compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-5, 5), y(-9, 9);
    std::vector<SceneObject*> made{cam};
    for (int i = 0; i < sprites; ++i) {
        auto* o = SceneObject::Create("s");
        o->SetPosition({x(rng), y(rng), 0});
        auto* sr = o->AddComponent<SpriteRenderer>();
        // The same i % 4 picks texture and order, so one order never mixes textures; 2000 sprites
        // make 500 of each.
        sr->sprite = kinds[static_cast<size_t>(i % 4)];
        sr->sortingOrder = i % 4;  // textures grouped by order: four batches
        made.push_back(o);
    }
    auto target = RenderTarget::Create(1080, 1920);
    // The world is not ticked here: only collecting, drawing and finishing are timed.
    for (auto _ : state) {
        env.render->Collect();
        env.render->RenderInto(*target);
        env.render->backend().Finish();
    }
    state.counters["drawCalls"] = static_cast<double>(env.render->stats().drawCalls);
    // The world outlives this call, and sprites left in it would be drawn in the next benchmark's
    // frames. The flush carries out the destruction now, since no tick follows to do it.
    for (auto* o : made) SceneObject::Destroy(o);
    world.FlushDestroys();
}

void BM_FrameEmpty(benchmark::State& state) { Frame(state, 0); }
void BM_Frame2000Sprites(benchmark::State& state) { Frame(state, 2000); }

BENCHMARK(BM_UploadStrokeDirtyRect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UploadStrokeWholeTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2000Sprites)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        // The accumulated time is in seconds whatever unit is displayed: 0.5 s over 1000
        // iterations is stored as 0.0005. A skipped run leaves no entry, and a repeated name keeps
        // its last value.
        for (auto& r : runs)
            if (r.iterations > 0 && !r.error_occurred)
                seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Uses count because operator[] would insert a zero for a benchmark that was filtered out or
    // skipped, and the ratio would then be printed from it.
    auto has = [&](const char* n) { return reporter.seconds.count(n) != 0; };
    if (has("BM_UploadStrokeDirtyRect") && has("BM_UploadStrokeWholeTexture"))
        std::printf("upload after one %d px brush stroke: whole texture / changed rectangle = %.1fx\n", kBrushRadius,
                    reporter.seconds["BM_UploadStrokeWholeTexture"] / reporter.seconds["BM_UploadStrokeDirtyRect"]);
    if (has("BM_FrameEmpty") && has("BM_Frame2000Sprites"))
        std::printf("2000 sprites offscreen: %.2f ms per frame, %.1fx an empty frame\n",
                    reporter.seconds["BM_Frame2000Sprites"] * 1e3,
                    reporter.seconds["BM_Frame2000Sprites"] / reporter.seconds["BM_FrameEmpty"]);
    benchmark::Shutdown();
    // The shared world and renderer are process-wide statics: tear them down in order.
    Shared().render.reset();
    // Goes after the renderer, which was created on top of it. Both pointers are null afterwards,
    // so the static's destructor has nothing left to free at exit.
    Shared().world.reset();
    return 0;
}
