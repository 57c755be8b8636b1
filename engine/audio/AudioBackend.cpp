/*
 * Maps the audio event kinds to fixed names for printing.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

const char* AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play: return "Play";
        case AudioEventKind::OneShot: return "OneShot";
        case AudioEventKind::Loop: return "Loop";
        case AudioEventKind::Stop: return "Stop";
        case AudioEventKind::Pause: return "Pause";
        case AudioEventKind::Resume: return "Resume";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

}  // namespace engine
