#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
AudioSystem* g_current = nullptr;
}

std::unique_ptr<AudioSystem> AudioSystem::Init(bool headless) {
    if (headless) return std::make_unique<AudioSystem>(std::make_shared<NullAudioBackend>());
    std::string error;
    std::shared_ptr<AudioBackend> backend = SdlMixerBackend::Open(&error);
    if (!backend) {
        TH_LOG_WARNING("No audio device (", error, "); sounds are silent");
        backend = std::make_shared<NullAudioBackend>();
    }
    return std::make_unique<AudioSystem>(std::move(backend));
}

AudioSystem* AudioSystem::Current() { return g_current; }

AudioSystem::AudioSystem(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!TH_ASSERT(backend_, "AudioSystem needs a backend: pass a NullAudioBackend for silence"))
        backend_ = std::make_shared<NullAudioBackend>();
    TH_ASSERT(!g_current, "Only one AudioSystem may live at a time: destroy the previous one first");
    g_current = this;
}

AudioSystem::~AudioSystem() {
    if (g_current == this) g_current = nullptr;
}

NullAudioBackend* AudioSystem::NullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

bool AudioSystem::IsNull() const { return dynamic_cast<const NullAudioBackend*>(backend_.get()) != nullptr; }

void AudioSystem::Update(double dt) { backend_->Update(dt); }

}  // namespace engine
