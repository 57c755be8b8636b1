/*
 * Keeps a list of voices, each a clip with a play position, and adds them into one 16-bit output
 * stream. Control calls add, drop or flag voices, and Render reads that state to resample, sum and
 * limit the sound. Both sides take the same mutex, so a control call waits while a block is being
 * rendered and takes effect from the next one.
 */
#include "engine/audio/detail/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine::detail {

// A rate of at least 1 keeps the divisions by rate_ in Render defined.
VoiceMixer::VoiceMixer(int outputRate, int outputChannels)
    : rate_(std::max(1, outputRate)), channels_(std::clamp(outputChannels, 1, 8)) {}

// Call with mutex_ held. The reference lasts until the next StateOf call, since growing the table
// may move its entries.
VoiceMixer::SourceState& VoiceMixer::StateOf(AudioSourceId source) {
    const size_t index = static_cast<size_t>(std::max(0, source));
    if (index >= sources_.size()) sources_.resize(index + 1);
    return sources_[index];
}

void VoiceMixer::Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, bool loop) {
    std::lock_guard lock(mutex_);
    // Only the source's own clip is replaced; its one-shots play on.
    std::erase_if(voices_, [source](const Voice& v) { return v.source == source && v.main; });
    StateOf(source).paused = false;
    // A null or empty clip still ends the old one and clears the pause. An empty looping voice
    // must not get in: Render would keep it forever and IsPlaying would stay true.
    if (!clip || clip->FrameCount() == 0) return;
    voices_.push_back(Voice{source, true, clip, 0, loop, 1});
}

void VoiceMixer::PlayOneShot(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    std::lock_guard lock(mutex_);
    if (!clip || clip->FrameCount() == 0) return;
    const auto count = std::count_if(voices_.begin(), voices_.end(),
                                     [source](const Voice& v) { return v.source == source && !v.main; });
    // With eight one-shots running, the first match is the oldest, because voices are appended and
    // erasing keeps their order. Dropping it leaves seven, and the new one makes eight again.
    if (count >= kOneShotsPerSource) {
        auto oldest = std::find_if(voices_.begin(), voices_.end(),
                                   [source](const Voice& v) { return v.source == source && !v.main; });
        voices_.erase(oldest);
    }
    voices_.push_back(Voice{source, false, clip, 0, false, volumeScale});
}

void VoiceMixer::Stop(AudioSourceId source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
    StateOf(source).paused = false;
}

void VoiceMixer::SetPaused(AudioSourceId source, bool paused) {
    std::lock_guard lock(mutex_);
    StateOf(source).paused = paused;
}

void VoiceMixer::SetVolume(AudioSourceId source, float volume, bool muted) {
    std::lock_guard lock(mutex_);
    SourceState& s = StateOf(source);
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    s.muted = muted;
}

bool VoiceMixer::IsPlaying(AudioSourceId source) const {
    std::lock_guard lock(mutex_);
    const size_t index = static_cast<size_t>(std::max(0, source));
    // A source without an entry in the table counts as not paused; this const method does not add
    // one.
    if (index < sources_.size() && sources_[index].paused) return false;
    return std::any_of(voices_.begin(), voices_.end(),
                       [source](const Voice& v) { return v.source == source && v.main; });
}

void VoiceMixer::RemoveSource(AudioSourceId source) {
    // Stop takes and releases the mutex itself, so it must run before the lock below: std::mutex
    // cannot be locked twice by one thread.
    Stop(source);
    std::lock_guard lock(mutex_);
    StateOf(source) = SourceState{};
}

void VoiceMixer::Render(int16_t* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    scratch_.assign(static_cast<size_t>(frames) * static_cast<size_t>(channels_), 0.0f);
    for (Voice& v : voices_) {
        const SourceState& s = StateOf(v.source);
        // A paused voice keeps its position, while a muted one runs on at zero gain and is further
        // along when unmuted.
        if (s.paused) continue;
        const AudioClip& clip = *v.clip;
        const std::vector<int16_t>& samples = clip.Samples();
        const int clipChannels = std::max(1, clip.Channels());
        const double length = static_cast<double>(clip.FrameCount());
        // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device moves by 0.5, so
        // every second output frame falls between two clip frames.
        const double step = static_cast<double>(clip.SampleRate()) / rate_;
        const float gain = (s.muted ? 0.0f : s.volume * v.scale) * kVoiceGain / 32768.0f;
        for (int f = 0; f < frames && v.position < length; ++f) {
            const size_t at = static_cast<size_t>(v.position);
            // The last frame blends into frame 0 when looping, which avoids a jump at the seam;
            // otherwise it blends with itself, so the read stays inside the clip.
            const size_t next = at + 1 < static_cast<size_t>(length) ? at + 1 : (v.loop ? 0 : at);
            const float t = static_cast<float>(v.position - static_cast<double>(at));
            for (int c = 0; c < channels_; ++c) {
                // Output channels beyond the clip's repeat its last one, so a mono clip sounds on
                // both sides of a stereo device.
                const size_t ch = static_cast<size_t>(std::min(c, clipChannels - 1));
                const float a = samples[at * static_cast<size_t>(clipChannels) + ch];
                const float b = samples[next * static_cast<size_t>(clipChannels) + ch];
                scratch_[static_cast<size_t>(f * channels_ + c)] += (a + (b - a) * t) * gain;
            }
            v.position += step;
            // fmod keeps the fraction past the end, so the loop stays in time, and copes with a
            // step longer than the clip.
            if (v.loop && v.position >= length) v.position = std::fmod(v.position, length);
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.clip->FrameCount()); });

    // Peak limiter: the gain drops at once to keep the frame's loudest channel at the ceiling and
    // recovers over the release time.
    const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(rate_)));
    for (int f = 0; f < frames; ++f) {
        float peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(scratch_[static_cast<size_t>(f * channels_ + c)]));
        // Recovery comes before the ceiling test, so the raised gain is still checked against this
        // frame. At 48000 Hz the gap to 1 shrinks to about 37% in 3840 frames. A peak of 1.0 at
        // gain 1 sets the gain to 0.89.
        limiterGain_ += (1.0f - limiterGain_) * release;
        if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
        for (int c = 0; c < channels_; ++c) {
            const float value = scratch_[static_cast<size_t>(f * channels_ + c)] * limiterGain_;
            out[f * channels_ + c] = static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
        }
    }
}

}  // namespace engine::detail
