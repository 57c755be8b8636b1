#pragma once
// A player of one assigned clip (optionally looping) plus one-shots mixed over it, with its own volume
// and mute. Plays through the AudioSystem it was made with; once that system is gone it is silent.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource {
public:
    // Binds to the current world's audio system; without one the source stays silent.
    explicit AudioSource(std::string name = "source");
    AudioSource(AudioSystem& system, std::string name);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::string& Name() const { return name_; }

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Takes effect at the next Play; what sounds now goes on.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    float Volume() const { return volume_; }
    // Clamped to 0..1, like the mixer.
    void SetVolume(float volume);

    // Plays the assigned clip from its start (restarting it if it plays); no clip, no sound.
    void Play();
    // Mixes the clip once over whatever plays, at Volume() * volumeScale; it leaves IsPlaying alone.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stop and Pause act on the assigned clip and the one-shots alike.
    void Stop();
    void Pause();
    void UnPause();
    // True only while the assigned clip sounds: not paused, not finished, one-shots not counted.
    bool IsPlaying() const;

private:
    std::shared_ptr<AudioBackend> Backend() const;

    std::string name_;
    std::weak_ptr<AudioBackend> backend_;
    AudioSourceId id_ = -1;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
