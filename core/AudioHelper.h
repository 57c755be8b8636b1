#pragma once
// Volume fades of an audio source as routines; start them on a behaviour (StartRoutine).
#include <functional>
#include <memory>

#include "engine/runtime/Routine.h"

namespace engine {
class AudioSource;
}

class AudioHelper {
public:
    // Plays the source from volume 0 and raises it by frame time / fadeTime each frame up to 1.
    static engine::Routine FadeIn(std::shared_ptr<engine::AudioSource> source, float fadeTime,
                                  std::function<void()> callback = {});
    // Lowers the volume by startVolume * frame time / fadeTime each frame; at 0 stops the source.
    static engine::Routine FadeOut(std::shared_ptr<engine::AudioSource> source, float fadeTime,
                                   std::function<void()> callback = {});
};
