/*
 * Forwards each timeline edit to the tween manager, naming the sequence by its index and serial.
 * The handle holds no timeline itself. When TryGet yields no manager the edit is skipped, and each
 * method still returns the handle so that a chain carries on.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/TweenManager.h"

namespace engine {

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
    // The time -1 stands for the current end of the timeline.
    if (auto* m = TweenManager::TryGet()) m->AddToSequence(index_, serial_, tween, -1, false);
    return *this;
}

SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
    if (auto* m = TweenManager::TryGet()) m->AddToSequence(index_, serial_, tween, 0, true);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, TweenHandle tween) {
    // Negative times become 0, so that a caller's -1 is not taken for the end marker that Append
    // passes.
    if (auto* m = TweenManager::TryGet()) m->AddToSequence(index_, serial_, tween, atSeconds < 0 ? 0 : atSeconds, false);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto* m = TweenManager::TryGet()) m->ShiftSequence(index_, serial_, seconds, false);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    // Same manager call as AppendInterval; the last flag alone selects the front.
    if (auto* m = TweenManager::TryGet()) m->ShiftSequence(index_, serial_, seconds, true);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (auto* m = TweenManager::TryGet()) m->AddCallback(index_, serial_, std::move(callback), 0, true);
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* m = TweenManager::TryGet()) m->AddCallback(index_, serial_, std::move(callback), atSeconds, false);
    return *this;
}

}  // namespace engine
