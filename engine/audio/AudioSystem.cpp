/*
 * Chooses an audio backend, shares it with the sources and steps it with frame time. Install ties
 * one system to a world and its frame loop, while Open builds a free-standing one. Both end up
 * with a non-null backend, which Update relies on.
 */
#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace engine {

AudioSystem& AudioSystem::Install(World& world, bool headless) {
    // Returning early also keeps the frame step from being registered twice, which would run
    // simulated clips at double speed.
    if (AudioSystem* existing = world.TryGet<AudioSystem>()) return *existing;
    AudioSystem& system = world.Adopt(Open(headless));
    world.AddSystem(Phase::Animation, "audio", [&system, &world] { system.Update(world.time().unscaledDeltaTime); });
    return system;
}

AudioSystem* AudioSystem::TryCurrent() {
    World* world = World::TryCurrent();
    return world ? world->TryGet<AudioSystem>() : nullptr;
}

std::unique_ptr<AudioSystem> AudioSystem::Open(bool headless) {
    if (headless) return std::make_unique<AudioSystem>(std::make_shared<NullAudioBackend>());
    std::string error;
    std::shared_ptr<AudioBackend> backend = SdlMixerBackend::Open(&error);
    if (!backend) {
        TH_LOG_WARNING("No audio device (", error, "); sounds are silent");
        // A failed device open is not an error for the caller: it still gets a working system,
        // only a silent one.
        backend = std::make_shared<NullAudioBackend>();
    }
    return std::make_unique<AudioSystem>(std::move(backend));
}

AudioSystem::AudioSystem(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // Replacing a null backend here lets Backend() and Update dereference the pointer unchecked.
    if (!TH_ASSERT(backend_, "AudioSystem needs a backend: pass a NullAudioBackend for silence"))
        backend_ = std::make_shared<NullAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

NullAudioBackend* AudioSystem::NullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

bool AudioSystem::IsNull() const { return dynamic_cast<const NullAudioBackend*>(backend_.get()) != nullptr; }

void AudioSystem::Update(double dt) { backend_->Update(dt); }

}  // namespace engine
