#pragma once
// Owns the audio backend for the app's lifetime. Init picks SDL_mixer, or the null backend when headless
// or when no audio device opens. Sources made without a system argument use Current().
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend;

class AudioSystem {
public:
    // Headless runs get the null backend; otherwise SDL_mixer, falling back to null with a warning.
    static std::unique_ptr<AudioSystem> Init(bool headless);
    // The live system, or nullptr. One exists at a time.
    static AudioSystem* Current();

    explicit AudioSystem(std::shared_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& Backend() { return *backend_; }
    const std::shared_ptr<AudioBackend>& SharedBackend() const { return backend_; }
    // The recording backend when it is the one in use, else nullptr.
    NullAudioBackend* NullBackend();
    bool IsNull() const;

    // Once per frame: advances simulated clip time on the null backend.
    void Update(double dt);

private:
    std::shared_ptr<AudioBackend> backend_;
};

}  // namespace engine
