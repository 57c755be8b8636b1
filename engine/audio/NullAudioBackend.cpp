/*
 * Simulates playback without a device by keeping two parallel models of each source. The Source
 * entries hold flags, clip position and remaining one-shot times, which Update advances; the
 * VoiceMixer gets the same requests and is read out by RenderMix. IsPlaying, Position and
 * ActiveOneShots answer from the entries alone, so rendering does not change them. Requests that
 * pass their checks are also appended to an event list, which grows until ClearEvents is called.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/VoiceMixer.h"
#include "engine/log/Assert.h"

namespace engine {

NullAudioBackend::NullAudioBackend() : mixer_(std::make_unique<detail::VoiceMixer>(44100, 2)) {}
NullAudioBackend::~NullAudioBackend() = default;

AudioSourceId NullAudioBackend::AddSource(const std::string& name) {
    // An id is an index into sources_, so a freed slot is reused in place and the others never
    // shift. With slots 0 to 2 in use and 1 removed, the next source gets id 1.
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (!sources_[i].used) {
            sources_[i] = Source{};
            sources_[i].used = true;
            sources_[i].name = name;
            return static_cast<AudioSourceId>(i);
        }
    }
    sources_.push_back(Source{});
    sources_.back().used = true;
    sources_.back().name = name;
    return static_cast<AudioSourceId>(sources_.size() - 1);
}

void NullAudioBackend::RemoveSource(AudioSourceId source) {
    Source* s = At(source);
    if (!s) return;
    *s = Source{};
    // Drops the mixer's side too, since the same id may soon be handed to another source.
    mixer_->RemoveSource(source);
}

NullAudioBackend::Source* NullAudioBackend::At(AudioSourceId source) {
    // The range tests come first, so an id of -1 or one past the end is rejected before sources_
    // is indexed.
    if (!TH_ASSERT(source >= 0 && static_cast<size_t>(source) < sources_.size() && sources_[source].used,
                   "Unknown audio source id ", source,
                   ": use the id AddSource returned and do not use it after RemoveSource"))
        return nullptr;
    return &sources_[static_cast<size_t>(source)];
}

const NullAudioBackend::Source* NullAudioBackend::At(AudioSourceId source) const {
    return const_cast<NullAudioBackend*>(this)->At(source);
}

void NullAudioBackend::Record(const Source& s, const std::shared_ptr<AudioClip>& clip, AudioEventKind kind,
                              float volume) {
    // Copies the names, so an event stays valid after its source or clip is gone. The muted flag
    // is stored beside the volume, which is not zeroed by mute.
    events_.push_back(AudioEvent{s.name, clip ? clip->Name() : std::string(), kind, volume, s.muted});
}

void NullAudioBackend::Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, bool loop) {
    Source* found = At(source);
    if (!found) return;
    Source& s = *found;
    s.clip = clip;
    s.loop = loop;
    s.position = 0;
    s.paused = false;
    // A null clip therefore ends what played before, and no event is recorded for it.
    s.playing = clip != nullptr;
    mixer_->Play(source, clip, loop);
    if (clip) Record(s, clip, loop ? AudioEventKind::Loop : AudioEventKind::Play, s.volume);
}

void NullAudioBackend::PlayOneShot(AudioSourceId source, const std::shared_ptr<AudioClip>& clip,
                                   float volumeScale) {
    Source* found = At(source);
    if (!found) return;
    Source& s = *found;
    if (!clip) return;
    // One-shots are tracked only by the seconds they have left, so several copies of one clip can
    // overlap.
    s.oneShotsLeft.push_back(clip->Length());
    mixer_->PlayOneShot(source, clip, volumeScale);
    // For example, a source volume of 0.5 with a scale of 0.5 is recorded as 0.25.
    Record(s, clip, AudioEventKind::OneShot, s.volume * volumeScale);
}

void NullAudioBackend::Stop(AudioSourceId source) {
    Source* found = At(source);
    if (!found) return;
    Source& s = *found;
    s.playing = false;
    s.paused = false;
    s.position = 0;
    s.oneShotsLeft.clear();
    mixer_->Stop(source);
    // The clip stays assigned after a stop, so the event can name it. The event is recorded even
    // when nothing was playing.
    Record(s, s.clip, AudioEventKind::Stop, s.volume);
}

void NullAudioBackend::Pause(AudioSourceId source) {
    Source* found = At(source);
    if (!found) return;
    Source& s = *found;
    // The playing flag is left as it is, so Resume can carry on from the same position.
    s.paused = true;
    mixer_->SetPaused(source, true);
    Record(s, s.clip, AudioEventKind::Pause, s.volume);
}

void NullAudioBackend::Resume(AudioSourceId source) {
    Source* found = At(source);
    if (!found) return;
    Source& s = *found;
    s.paused = false;
    mixer_->SetPaused(source, false);
    Record(s, s.clip, AudioEventKind::Resume, s.volume);
}

void NullAudioBackend::SetVolume(AudioSourceId source, float volume, bool muted) {
    Source* found = At(source);
    if (!found) return;
    Source& s = *found;
    // Kept in the entry as well, because later events take their volume and mute from it. The
    // change itself records no event.
    s.volume = volume;
    s.muted = muted;
    mixer_->SetVolume(source, volume, muted);
}

bool NullAudioBackend::IsPlaying(AudioSourceId source) const {
    const Source* s = At(source);
    return s && s->playing && !s->paused;
}

void NullAudioBackend::Update(double dt) {
    if (dt <= 0) return;
    for (Source& s : sources_) {
        // Skipping a paused source freezes its clip position and its one-shots together.
        if (!s.used || s.paused) continue;
        if (s.playing) {
            double length = s.clip ? s.clip->Length() : 0.0;
            s.position += dt;
            if (s.position >= length) {
                if (s.loop && length > 0) {
                    // Keeps the overshoot so a loop stays in time over long steps: a 2-second clip
                    // at 1.5 stepped by 1.0 lands on 0.5. The length test above keeps fmod from
                    // dividing by zero.
                    s.position = std::fmod(s.position, length);
                } else {
                    s.playing = false;
                    s.position = 0;
                }
            }
        }
        // A 0.5-second one-shot stepped by 0.3 twice has 0.2 left, then -0.1, and is removed on
        // the second step.
        for (double& left : s.oneShotsLeft) left -= dt;
        s.oneShotsLeft.erase(std::remove_if(s.oneShotsLeft.begin(), s.oneShotsLeft.end(),
                                            [](double left) { return left <= 0; }),
                             s.oneShotsLeft.end());
    }
}

int NullAudioBackend::ActiveOneShots(AudioSourceId source) const {
    const Source* s = At(source);
    return s ? static_cast<int>(s->oneShotsLeft.size()) : 0;
}

double NullAudioBackend::Position(AudioSourceId source) const {
    const Source* s = At(source);
    return s ? s->position : 0.0;
}
float NullAudioBackend::Volume(AudioSourceId source) const {
    const Source* s = At(source);
    return s ? s->volume : 0.0f;
}
bool NullAudioBackend::Muted(AudioSourceId source) const {
    const Source* s = At(source);
    return s && s->muted;
}

std::vector<int16_t> NullAudioBackend::RenderMix(int frames) {
    // Two samples per frame, matching the stereo mixer made in the constructor.
    std::vector<int16_t> out(static_cast<size_t>(std::max(0, frames)) * 2);
    mixer_->Render(out.data(), frames);
    return out;
}

}  // namespace engine
