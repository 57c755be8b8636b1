#pragma once
// Owns the audio backend. In the game (and the game's test fixtures) it is a service of the World:
// Install picks SDL_mixer, or the null backend when headless or when no audio device opens, and steps
// it every frame; it goes with its world. Sources made without a system argument use TryCurrent().
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend;
class World;

class AudioSystem {
public:
    // Adds the audio system to the world's services (or returns the one there) with the backend Open
    // picks, and registers its frame step (Phase::Animation, unscaled time).
    static AudioSystem& Install(World& world, bool headless);
    // The current world's audio system, or null.
    static AudioSystem* TryCurrent();
    // A system of its own, owned by the caller (mixer tests): headless runs get the null backend;
    // otherwise SDL_mixer, falling back to null with a warning. Sources bind to it by argument.
    static std::unique_ptr<AudioSystem> Open(bool headless);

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
