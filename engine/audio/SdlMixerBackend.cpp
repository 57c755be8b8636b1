/*
 * Plays sources on a real device by letting SDL_mixer open it and call back for samples, while the
 * mixing itself is done by VoiceMixer. Open sets up the device and hooks Fill as the music
 * callback, which SDL runs on its audio thread. Source calls arrive on the caller's side, check
 * the id against sources_ and pass the request to the same mixer. The sources_ table only tracks
 * which ids are in use; Fill does not touch it.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/VoiceMixer.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"

namespace engine {

// The limit is declared in both classes; this stops the build if they drift apart.
static_assert(SdlMixerBackend::kOneShotChannels == detail::VoiceMixer::kOneShotsPerSource);

SdlMixerBackend::SdlMixerBackend(int rate, int channels) : mixer_(std::make_unique<detail::VoiceMixer>(rate, channels)) {}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = Str("SDL audio: ", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Str("Mix_OpenAudio: ", Mix_GetError());
        // SDL counts subsystem starts, so each failure after a successful start gives its own
        // back.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Rate and channel count are read back because the device may open with other values than
    // requested. The format must match exactly, as Fill writes int16_t samples straight into the
    // stream.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) {
        if (error) *error = "the audio device does not take 16-bit samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer's own channels are not needed: clips and one-shots alike sound through the hooked
    // mixer.
    Mix_AllocateChannels(0);
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(rate, channels));
    // The hook holds a raw pointer. Returning the unique_ptr does not move the object, so the
    // pointer stays valid until the destructor unhooks it.
    Mix_HookMusic(&SdlMixerBackend::Fill, backend.get());
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Unhooking comes first because Fill uses mixer_, which is destroyed after this body ends.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::Fill(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlMixerBackend*>(self);
    // Converts bytes to frames: 4096 bytes are 2048 samples, or 1024 frames in stereo.
    const int frames = bytes / static_cast<int>(sizeof(int16_t)) / backend->mixer_->outputChannels();
    backend->mixer_->Render(reinterpret_cast<int16_t*>(stream), frames);
}

AudioSourceId SdlMixerBackend::AddSource(const std::string& name) {
    // Takes the first free slot, so ids are reused after RemoveSource.
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (!sources_[i].used) {
            sources_[i] = Source{true, name};
            return static_cast<AudioSourceId>(i);
        }
    }
    sources_.push_back(Source{true, name});
    return static_cast<AudioSourceId>(sources_.size() - 1);
}

bool SdlMixerBackend::Check(AudioSourceId source) const {
    return TH_ASSERT(source >= 0 && static_cast<size_t>(source) < sources_.size() && sources_[source].used,
                     "Unknown audio source id ", source,
                     ": use the id AddSource returned and do not use it after RemoveSource");
}

void SdlMixerBackend::RemoveSource(AudioSourceId source) {
    if (!Check(source)) return;
    // The voices go before the slot is freed, so a later source with the same id does not inherit
    // them.
    mixer_->RemoveSource(source);
    sources_[static_cast<size_t>(source)] = Source{};
}

void SdlMixerBackend::Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, bool loop) {
    if (!Check(source)) return;
    mixer_->Play(source, clip, loop);
}

void SdlMixerBackend::PlayOneShot(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!Check(source)) return;
    mixer_->PlayOneShot(source, clip, volumeScale);
}

void SdlMixerBackend::Stop(AudioSourceId source) {
    if (!Check(source)) return;
    mixer_->Stop(source);
}

void SdlMixerBackend::Pause(AudioSourceId source) {
    if (!Check(source)) return;
    mixer_->SetPaused(source, true);
}

void SdlMixerBackend::Resume(AudioSourceId source) {
    if (!Check(source)) return;
    mixer_->SetPaused(source, false);
}

void SdlMixerBackend::SetVolume(AudioSourceId source, float volume, bool muted) {
    if (!Check(source)) return;
    mixer_->SetVolume(source, volume, muted);
}

bool SdlMixerBackend::IsPlaying(AudioSourceId source) const {
    // Unlike the null backend's flag, the answer comes from the mixer; an unknown id reads as not
    // playing.
    return Check(source) && mixer_->IsPlaying(source);
}

}  // namespace engine
