#pragma once
// The tween manager: one per World, advancing every tween in Phase::Animation (frame step 6,
// after routines and delayed calls).
//
// Set-up: TweenManager::Install(world) registers the "tweens" system; Get() installs into
// World::Current() on first use. The world owns the manager: it goes away with the world (pending
// tweens are dropped without callbacks), and handles from an earlier world read as stale.
//
// Timing:
// - A tween advances in every Animation pass after it is created, by that pass's delta: one made
//   in OnUpdate (or before Tick) already moves in the same frame; one made inside a tween callback
//   moves from the next pass on.
// - The delay runs once, before the first loop; time that overshoots the delay or a loop carries on.
// - On completion the value is exactly the end value (for yoyo with an even count, the start).
// - Scaled tweens advance by deltaTime * timeScale(); SetUpdate(true) tweens by the unscaled delta.
//   The world's time scale stays 1: setting timeScale() to 0 is how the game's pause freezes tweens.
// Safe mode: a tween whose target reads absent is killed silently (no callback at all, OnKill
// included, since callbacks usually capture the dead owner). Callbacks may create, kill, complete
// or restart tweens, the running one included, and call KillAll.
// Pools: 3000 tweens and 1000 sequences preallocated; more grow the pool with a logged warning.
// Killed tweens are recycled once no tween code is on the stack. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class World;
namespace detail {
struct TweenRecord;
}

class TweenManager {
public:
    static constexpr int kDefaultTweenCapacity = 3000;
    static constexpr int kDefaultSequenceCapacity = 1000;

    // Registers the manager with the world (once; later calls return it).
    static TweenManager& Install(World& world);
    // The current world's manager, installed on first use.
    static TweenManager& Get();
    static TweenManager* TryGet();

    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Preallocates the pools; never shrinks them.
    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return tweenCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }

    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float timeScale() const { return timeScale_; }

    // Return how many top-level tweens / sequences they reached. Kill(target) and Kill(id) also
    // remove matching tweens nested in sequences (the sequence plays on without them).
    // complete = true completes them first (callbacks fire); tweens created by those callbacks live on.
    int KillAll(bool complete = false);
    int Kill(Ref<Object> target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int Kill(int id, bool complete = false);
    int PauseAll();
    int PlayAll();
    bool IsTweening(Ref<Object> target) const;

    // Top-level tweens and sequences that advance (active, not paused, not complete).
    int PlayingCount() const;
    // Live records, nested ones included.
    int ActiveTweenCount() const { return liveTweens_; }
    int ActiveSequenceCount() const { return liveSequences_; }

    // One pass; the installed system calls it with the world's deltas (benchmarks call it directly).
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    friend class Tween;

    struct ActiveEntry {
        uint32_t index;
        uint64_t serial;
    };
    // Keeps tween code "on the stack" so recycling waits until it has returned.
    class Scope {
    public:
        explicit Scope(TweenManager& m) : m_(m) { ++m_.depth_; }
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TweenManager& m_;
    };

    explicit TweenManager(World& world);

    detail::TweenRecord* Find(uint32_t index, uint64_t serial);
    const detail::TweenRecord* Find(uint32_t index, uint64_t serial) const;
    TweenHandle Create(bool isSequence);
    void Reserve();
    void FlushFrees();

    // Playback.
    void Drive(uint32_t index, double to);
    void Advance(uint32_t index, double to);
    void SetSilently(uint32_t index, double to);
    void PlaceChildren(uint32_t index, double eff);
    bool Render(uint32_t index, uint64_t serial, int64_t loop, double pos);
    bool RenderSequence(uint32_t index, uint64_t serial, int64_t loop, double pos);
    bool ApplySimple(detail::TweenRecord& r, int64_t loop, double fraction);
    bool Capture(uint32_t index);
    bool Fire(uint32_t index, uint64_t serial, const std::function<void()>& callback);
    bool Alive(uint32_t index, uint64_t serial);
    static double FullDuration(const detail::TweenRecord& r);

    // Control (handles and the manager's bulk calls).
    void KillRecord(uint32_t index, bool fireOnKill);
    void KillTop(uint32_t index, bool complete);
    void CompleteTop(uint32_t index);
    void RestartTop(uint32_t index);
    void ApplyFrom(uint32_t index, bool relative);
    void AddToSequence(uint32_t seqIndex, uint64_t seqSerial, TweenHandle child, double at, bool atLastInsert);
    void AddCallback(uint32_t seqIndex, uint64_t seqSerial, std::function<void()> callback, double at, bool atEnd);
    void ShiftSequence(uint32_t seqIndex, uint64_t seqSerial, double seconds, bool prepend);
    void SetCallback(detail::TweenRecord& r, std::function<void()>& slot, std::function<void()> callback);
    template <class Match>
    int KillMatching(Match match, bool complete);

    World* world_;
    struct Pool;                  // the records (detail/TweenRecord.h), kept out of this header
    std::unique_ptr<Pool> pool_;  // a deque: records never move while callbacks hold them
    std::vector<uint32_t> free_;
    std::vector<uint32_t> pendingFree_;
    std::vector<std::function<void()>> graveyard_;  // callbacks replaced while they may be running
    std::vector<ActiveEntry> active_;               // top-level, creation order
    bool activeDirty_ = false;
    int depth_ = 0;
    int tweenCapacity_ = 0;
    int sequenceCapacity_ = 0;
    int liveTweens_ = 0;
    int liveSequences_ = 0;
    float timeScale_ = 1;
};

}  // namespace engine
