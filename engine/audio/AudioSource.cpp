/*
 * Forwards playback requests to the backend under the id obtained at construction, while keeping
 * clip, loop, volume and mute on its own side. Requests lock the weak backend pointer for the
 * length of the call and are dropped if that yields null. Volume and mute changes are passed on at
 * once; clip and loop reach the backend only with the next Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace engine {

AudioSource::AudioSource(std::string name) : name_(std::move(name)) {
    if (AudioSystem* system = AudioSystem::TryCurrent()) {
        backend_ = system->SharedBackend();
        id_ = system->Backend().AddSource(name_);
    } else {
        // Here backend_ stays empty and id_ stays -1; an empty weak_ptr locks to null, so that id
        // never reaches a backend.
        TH_LOG_WARNING("Audio source ", name_, " made in a world without an audio system: it stays silent");
    }
}

AudioSource::AudioSource(AudioSystem& system, std::string name)
    : name_(std::move(name)), backend_(system.SharedBackend()), id_(system.Backend().AddSource(name_)) {}

AudioSource::~AudioSource() {
    if (auto backend = Backend()) backend->RemoveSource(id_);
}

std::shared_ptr<AudioBackend> AudioSource::Backend() const {
    // The system owns the backend; a source that outlives it goes quiet instead of dangling.
    return backend_.lock();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (auto backend = Backend()) backend->SetVolume(id_, volume_, mute_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (auto backend = Backend()) backend->SetVolume(id_, volume_, mute_);
}

void AudioSource::Play() {
    auto backend = Backend();
    if (!backend || !clip_) return;
    clip_->Samples();  // a deferred clip reads its file here, on the main thread
    backend->Play(id_, clip_, loop_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    auto backend = Backend();
    if (!backend || !clip) return;
    clip->Samples();
    // A negative scale becomes 0, but there is no upper limit, so a one-shot may be scaled above
    // the source volume.
    backend->PlayOneShot(id_, clip, std::max(0.0f, volumeScale));
}

void AudioSource::Stop() {
    if (auto backend = Backend()) backend->Stop(id_);
}

void AudioSource::Pause() {
    if (auto backend = Backend()) backend->Pause(id_);
}

void AudioSource::UnPause() {
    if (auto backend = Backend()) backend->Resume(id_);
}

bool AudioSource::IsPlaying() const {
    auto backend = Backend();
    return backend && backend->IsPlaying(id_);
}

}  // namespace engine
