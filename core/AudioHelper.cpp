/*
 * Fades a source's volume step by step, waiting for the next frame after each step, then runs the
 * callback if there is one.
 */
#include "core/AudioHelper.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/World.h"

namespace {
// This frame's share of the fade; a fade time of 0 or less completes in one step.
float Step(float fadeTime) {
    return fadeTime > 0 ? engine::World::Current().time().deltaTime / fadeTime : 1.0f;
}
}  // namespace

engine::Routine AudioHelper::FadeIn(std::shared_ptr<engine::AudioSource> source, float fadeTime,
                                    std::function<void()> callback) {
    source->SetVolume(0.0f);
    source->Play();
    while (source->Volume() < 1.0f) {
        source->SetVolume(source->Volume() + Step(fadeTime));
        co_await engine::NextFrame();
    }
    if (callback) callback();
}

engine::Routine AudioHelper::FadeOut(std::shared_ptr<engine::AudioSource> source, float fadeTime,
                                     std::function<void()> callback) {
    // Taken once so that the steps do not shrink: from 0.5 with a fade time of 2 s, a 0.1 s frame
    // takes off 0.5 * 0.05 = 0.025. A share of the current volume would get smaller each frame and
    // only creep towards 0.
    const float startVolume = source->Volume();
    while (source->Volume() > 0.0f) {
        source->SetVolume(source->Volume() - startVolume * Step(fadeTime));
        co_await engine::NextFrame();
    }
    source->Stop();
    if (callback) callback();
}
