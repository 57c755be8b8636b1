#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/WavBytes.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = Str("SDL audio: ", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Str("Mix_OpenAudio: ", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(0);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.second);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSourceId SdlMixerBackend::AddSource(const std::string& name) {
    AudioSourceId id = -1;
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (!sources_[i].used) {
            id = static_cast<AudioSourceId>(i);
            break;
        }
    }
    if (id < 0) {
        id = static_cast<AudioSourceId>(sources_.size());
        sources_.emplace_back();
        const int channels = static_cast<int>(sources_.size()) * kChannelsPerSource;
        Mix_AllocateChannels(channels);
        Mix_ReserveChannels(channels);  // nothing else may take a source's channels
    }
    Source& s = sources_[static_cast<size_t>(id)];
    s = Source{};
    s.used = true;
    s.name = name;
    const int main = MainChannel(id);
    Mix_GroupChannel(main, -1);
    Mix_GroupChannels(main + 1, main + kOneShotChannels, Tag(id));
    ApplyVolume(id);
    return id;
}

void SdlMixerBackend::RemoveSource(AudioSourceId source) {
    Stop(source);
    At(source) = Source{};
}

SdlMixerBackend::Source& SdlMixerBackend::At(AudioSourceId source) {
    assert(source >= 0 && static_cast<size_t>(source) < sources_.size() && sources_[source].used &&
           "Unknown audio source id: use the id AddSource returned and do not use it after RemoveSource");
    return sources_[static_cast<size_t>(source)];
}

const SdlMixerBackend::Source& SdlMixerBackend::At(AudioSourceId source) const {
    return const_cast<SdlMixerBackend*>(this)->At(source);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end()) return found->second.second;
    std::vector<uint8_t> wav = detail::WavBytes(clip->Samples(), clip->SampleRate(), clip->Channels());
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        TH_LOG_ERROR("Cannot prepare audio clip ", clip->Name(), " for the mixer: ", Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(clip.get(), std::make_pair(clip, chunk));
    return chunk;
}

void SdlMixerBackend::ApplyVolume(AudioSourceId source) {
    const Source& s = At(source);
    const float volume = s.muted ? 0.0f : s.volume;
    const int main = MainChannel(source);
    Mix_Volume(main, MixVolume(volume));
    for (int i = 0; i < kOneShotChannels; ++i) Mix_Volume(main + 1 + i, MixVolume(volume * s.oneShotScale[i]));
}

void SdlMixerBackend::Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, bool loop) {
    At(source);
    const int main = MainChannel(source);
    Mix_HaltChannel(main);
    if (!clip) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    ApplyVolume(source);
    if (Mix_PlayChannel(main, chunk, loop ? -1 : 0) < 0) {
        TH_LOG_WARNING("Cannot play audio clip ", clip->Name(), ": ", Mix_GetError());
    }
}

void SdlMixerBackend::PlayOneShot(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    Source& s = At(source);
    if (!clip) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(Tag(source));
    if (channel < 0) {
        channel = Mix_GroupOldest(Tag(source));
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    s.oneShotScale[channel - MainChannel(source) - 1] = volumeScale;
    ApplyVolume(source);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        TH_LOG_WARNING("Cannot play audio clip ", clip->Name(), ": ", Mix_GetError());
    }
}

void SdlMixerBackend::Stop(AudioSourceId source) {
    At(source);
    Mix_HaltChannel(MainChannel(source));
    Mix_HaltGroup(Tag(source));
}

void SdlMixerBackend::Pause(AudioSourceId source) {
    At(source);
    for (int i = 0; i < kChannelsPerSource; ++i) Mix_Pause(MainChannel(source) + i);
}

void SdlMixerBackend::Resume(AudioSourceId source) {
    At(source);
    for (int i = 0; i < kChannelsPerSource; ++i) Mix_Resume(MainChannel(source) + i);
}

void SdlMixerBackend::SetVolume(AudioSourceId source, float volume, bool muted) {
    Source& s = At(source);
    s.volume = volume;
    s.muted = muted;
    ApplyVolume(source);
}

bool SdlMixerBackend::IsPlaying(AudioSourceId source) const {
    At(source);
    const int main = MainChannel(source);
    return Mix_Playing(main) != 0 && Mix_Paused(main) == 0;
}

}  // namespace engine
