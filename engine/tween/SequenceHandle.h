#pragma once
// Handle to a sequence: a timeline of nested tweens, intervals and callbacks that plays as one tween.
//
// Build it in the frame it is created; it owns the tweens added to it (they stop updating on
// their own and die with it). The timeline is linear (SetEase does not apply to sequences).
// Nested tweens capture their start values when the timeline first reaches them.
// Callbacks fire when the playhead crosses them going forward (not on yoyo backward loops).
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    // At the current end of the timeline.
    SequenceHandle& Append(TweenHandle tween);
    // At the start time of the last tween appended, joined or inserted.
    SequenceHandle& Join(TweenHandle tween);
    SequenceHandle& Insert(float atSeconds, TweenHandle tween);
    SequenceHandle& AppendInterval(float seconds);
    // Shifts everything already in the timeline later.
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenManager;
    friend class Tween;
    SequenceHandle(uint32_t index, uint64_t serial) : TweenHandle(index, serial) {}
};

}  // namespace engine
