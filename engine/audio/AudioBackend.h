#pragma once
// The mixer behind audio sources: SDL_mixer for a real device, a recording null backend for headless runs.
// Each source owns a voice for its own clip plus voices for the one-shots it plays over it.
#include <memory>
#include <string>

namespace engine {

class AudioClip;

using AudioSourceId = int;

enum class AudioEventKind { Play, OneShot, Loop, Stop, Pause, Resume };

const char* AudioEventKindName(AudioEventKind kind);

// One request made of a backend; the null backend keeps them for tests and headless runs.
struct AudioEvent {
    std::string source;
    std::string clip;  // empty when the source had no clip
    AudioEventKind kind = AudioEventKind::Play;
    float volume = 1.0f;  // source volume, times the scale for one-shots; mute is separate
    bool muted = false;
    bool operator==(const AudioEvent&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    virtual AudioSourceId AddSource(const std::string& name) = 0;
    virtual void RemoveSource(AudioSourceId source) = 0;

    // The source's own clip from its start, replacing what it played; loop repeats it until stopped.
    virtual void Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
    // A clip mixed over whatever the source plays; it never counts as the source playing.
    // Its loudness is the source volume times volumeScale, following later volume changes.
    virtual void PlayOneShot(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale) = 0;
    // Stop, Pause and Resume act on the source's clip and its one-shots alike.
    virtual void Stop(AudioSourceId source) = 0;
    virtual void Pause(AudioSourceId source) = 0;
    virtual void Resume(AudioSourceId source) = 0;
    // The source's volume (0..1) and mute; applies to what sounds now and to what plays later.
    virtual void SetVolume(AudioSourceId source, float volume, bool muted) = 0;
    // True while the source's own clip sounds (not paused, not finished).
    virtual bool IsPlaying(AudioSourceId source) const = 0;
    // Advances simulated time; a real device keeps its own clock and ignores it.
    virtual void Update(double dt) = 0;
};

}  // namespace engine
