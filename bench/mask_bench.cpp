// One frame of wiping a 1024x1024 erasable mask: the erase of a 56-pixel brush moved 8 pixels along
// its stroke, plus the upload of what changed, against the memory-bandwidth floor (copying the bytes of
// the changed rectangle once). Goal: within 5x of the floor. The GL variant adds the driver's upload
// through SDL's offscreen context, when there is one. Counters: frame_us, floor_us and ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/runtime/World.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/detail/MaskBrush.h"

using namespace engine;

namespace {
constexpr int kMaskSize = 1024;
constexpr int kRadius = 56;
constexpr float kStepUnits = 0.08f;  // 8 mask pixels per frame at 100 pixels per unit

using Clock = std::chrono::steady_clock;

struct Rig {
    SceneObject* object = nullptr;
    AnimSpriteMask* mask = nullptr;
    Vec2 point{-4.5f, -4.5f};
    float direction = 1;

    Rig() {
        object = SceneObject::Create("Mask");
        object->AddComponent<BoxCollider2D>();
        auto* shape = object->AddComponent<SpriteMask>();
        mask = object->AddComponent<AnimSpriteMask>();
        mask->spriteMask = shape;
        mask->Init(nullptr, Sprite::Create(Texture::Create(kMaskSize, kMaskSize, {120, 80, 40, 255})));
    }
    // Serpentine over the mask; true after a refill (the whole mask was swept).
    bool Advance() {
        point.x += kStepUnits * direction;
        if (point.x > 4.5f || point.x < -4.5f) {
            direction = -direction;
            point.y += 0.6f;
            mask->drawing = false;
            if (point.y > 4.5f) {
                point.y = -4.5f;
                mask->RefillTextureMask();
                return true;
            }
        }
        return false;
    }
};

template <class UploadFn>
void Run(benchmark::State& state, UploadFn upload) {
    Rig rig;
    std::vector<Color32> floorCopy(rig.mask->maskColor.size());
    double eraseSeconds = 0, floorSeconds = 0;
    uint64_t texels = 0;
    upload(*rig.mask->textureMask);  // the first, whole upload of the load
    for (auto _ : state) {
        if (rig.Advance()) upload(*rig.mask->textureMask);  // a refill uploads everything: not a wipe frame
        const auto t0 = Clock::now();
        rig.mask->UpdateTextureMask(rig.point, kRadius);  // as the after-frame work calls it
        rig.mask->drawing = true;
        const TexelRect changed = rig.mask->textureMask->dirtyRect();
        upload(*rig.mask->textureMask);
        const auto t1 = Clock::now();
        gameplay::detail::MaskBrush::CopyRect(rig.mask->maskColor, floorCopy, kMaskSize, changed);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(floorCopy.data());
        const double erase = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(erase);
        eraseSeconds += erase;
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        texels += static_cast<uint64_t>(changed.width()) * changed.height();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = eraseSeconds / n * 1e6;
    state.counters["floor_us"] = floorSeconds / n * 1e6;
    state.counters["ratio"] = floorSeconds > 0 ? eraseSeconds / floorSeconds : 0;
    state.counters["texels"] = static_cast<double>(texels) / n;
}

void BM_EraseAndUpload(benchmark::State& state) {
    World world;
    NullBackend gpu;
    Run(state, [&gpu](Texture& t) { gpu.Upload(t); });
}
BENCHMARK(BM_EraseAndUpload)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_EraseAndGlUpload(benchmark::State& state) {
    World world;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RenderSystem render;
    if (auto r = render.Init(RenderMode::Offscreen); !r) {
        state.SkipWithError(("no GL context: " + r.error).c_str());
        return;
    }
    RenderBackend& gpu = render.backend();
    Run(state, [&gpu](Texture& t) {
        gpu.Upload(t);
        gpu.Finish();
    });
}
BENCHMARK(BM_EraseAndGlUpload)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
