/*
 * Advances pooled tween records once per frame and keeps them consistent while user callbacks
 * create, kill, restart or complete tweens in the middle of a pass. Update hands each running
 * top-level record to Drive; Advance takes it through delay, start and loops, Render writes the
 * values, and a sequence advances its nested records the same way. A kill zeroes the serial and
 * queues the slot, which FlushFrees resets when the outermost Scope closes, so references held
 * across callbacks stay usable. Requests that reach a record in mid-advance are stored as pending
 * flags for Drive to carry out.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {

using detail::kNoTween;
using detail::SequenceItem;
using detail::TweenAccessor;
using detail::TweenRecord;

namespace {

// Process-wide, so a handle from an earlier world never matches a record of a later one.
uint64_t g_nextSerial = 1;
// Float frame deltas summed in double land a hair short of round boundaries.
constexpr double kEps = 1e-6;

// The variant index doubles as the number of floats in the value, with 0 for no accessor. The
// alternatives of AnyTweenAccessor have to stay in that order, or values would be copied with the
// wrong length.
int DimsOf(const detail::AnyTweenAccessor& a) {
    switch (a.index()) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 3;
        case 4: return 4;
        default: return 0;
    }
}

void Pack(float v, float* o) { o[0] = v; }
void Pack(Vec2 v, float* o) { o[0] = v.x, o[1] = v.y; }
void Pack(Vec3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
void Pack(Color v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }

template <class T>
T Unpack(const float* o);
template <>
float Unpack<float>(const float* o) { return o[0]; }
template <>
Vec2 Unpack<Vec2>(const float* o) { return {o[0], o[1]}; }
template <>
Vec3 Unpack<Vec3>(const float* o) { return {o[0], o[1], o[2]}; }
template <>
Color Unpack<Color>(const float* o) { return {o[0], o[1], o[2], o[3]}; }

// Reads the current value through the getter; false when there is none.
bool ReadValue(const detail::AnyTweenAccessor& accessor, float* out) {
    return std::visit(
        [out](const auto& a) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) {
                return false;
            } else {
                // Without a getter `out` stays untouched, and Capture then keeps the ends the
                // record already has.
                if (!a.get) return false;
                Pack(a.get(), out);
                return true;
            }
        },
        accessor);
}

void WriteValue(const detail::AnyTweenAccessor& accessor, const float* in) {
    std::visit(
        [in](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (!std::is_same_v<A, std::monostate>) {
                using T = std::decay_t<decltype(a.get())>;
                if (a.set) a.set(Unpack<T>(in));
            }
        },
        accessor);
}

// Finds the loop that holds time t, counted from 0. With d = 2 and 3 loops, t = 5 gives floor(2.5)
// = 2; t = 6 gives 3, clamped to 2, so the very end belongs to the last loop and not to the start
// of another. kEps lets 3.9999999 count as 4.
int64_t LoopIndex(double t, double d, int loops) {
    if (d <= 0) return 0;
    double k = std::floor((t + kEps) / d);
    // The large cap for endless loops keeps the cast to int64_t in range.
    double last = loops < 0 ? 1e15 : static_cast<double>(loops - 1);
    return static_cast<int64_t>(std::clamp(k, 0.0, last));
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------

TweenManager::Scope::~Scope() {
    // Scopes nest when a callback calls back into the manager. Only the outermost one frees,
    // because the calls around an inner one may still hold references to records.
    if (--m_.depth_ == 0) m_.FlushFrees();
}

// A deque that grows at its end leaves references to existing elements valid. The code relies on
// this when it holds a TweenRecord& while a callback creates tweens; a vector would move the
// records.
struct TweenManager::Pool : std::deque<detail::TweenRecord> {};

TweenManager::TweenManager(World& world) : world_(&world), pool_(std::make_unique<Pool>()) {
    SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Install(World& world) {
    // Returning the existing manager keeps the system from being added twice, which would advance
    // every tween twice per frame.
    if (TweenManager* existing = world.TryGet<TweenManager>()) return *existing;
    // A world service: its system goes with the world, the manager after the world's objects.
    TweenManager& manager = world.Adopt(std::unique_ptr<TweenManager>(new TweenManager(world)));
    world.AddSystem(Phase::Animation, "tweens", [&manager] {
        const FrameTime& t = manager.world_->time();
        manager.Update(t.deltaTime, t.unscaledDeltaTime);
    });
    return manager;
}

TweenManager& TweenManager::Get() {
    if (TweenManager* manager = TryGet()) return *manager;
    return Install(World::Current());
}

TweenManager* TweenManager::TryGet() {
    World* world = World::TryCurrent();
    return world ? world->TryGet<TweenManager>() : nullptr;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    // Capacities only rise: a smaller request keeps the current value, and the floor of 1 keeps
    // the doubling in Create from sticking at 0.
    tweenCapacity_ = std::max({tweens, tweenCapacity_, 1});
    sequenceCapacity_ = std::max({sequences, sequenceCapacity_, 1});
    Reserve();
}

void TweenManager::Reserve() {
    size_t want = static_cast<size_t>(tweenCapacity_) + static_cast<size_t>(sequenceCapacity_);
    if (pool_->size() >= want) return;
    size_t first = pool_->size();
    pool_->resize(want);
    // Pushes indices from high to low, because Create takes from the back: growing from 0 to 3
    // pushes 2, 1, 0, and the next record uses slot 0.
    for (size_t i = want; i-- > first;) free_.push_back(static_cast<uint32_t>(i));
}

TweenHandle TweenManager::Create(bool isSequence) {
    int& live = isSequence ? liveSequences_ : liveTweens_;
    int& capacity = isSequence ? sequenceCapacity_ : tweenCapacity_;
    if (live >= capacity) {
        int grown = capacity * 2;
        TH_LOG_WARNING("Tweens: more than ", capacity, isSequence ? " sequences" : " tweens", " are alive; growing the pool to ",
                       grown, " (raise TweenManager::SetCapacity if this load is expected)");
        capacity = grown;
        Reserve();
    }
    // Killed records leave the live counts at once but give back their slots in FlushFrees, so the
    // free list can be empty while live is still below capacity.
    if (free_.empty()) {
        pool_->emplace_back();
        free_.push_back(static_cast<uint32_t>(pool_->size() - 1));
    }
    uint32_t index = free_.back();
    free_.pop_back();
    TweenRecord& r = (*pool_)[index];
    r.serial = g_nextSerial++;
    r.isSequence = isSequence;
    ++live;
    active_.push_back({index, r.serial});
    return TweenHandle(index, r.serial);
}

TweenRecord* TweenManager::Find(uint32_t index, uint64_t serial) {
    // Dead slots carry serial 0, so without this test a null handle (index 0, serial 0) could
    // match one.
    if (serial == 0 || index >= pool_->size()) return nullptr;
    TweenRecord& r = (*pool_)[index];
    return r.serial == serial ? &r : nullptr;
}

const TweenRecord* TweenManager::Find(uint32_t index, uint64_t serial) const {
    return const_cast<TweenManager*>(this)->Find(index, serial);
}

// Clears what a pass left behind: stale entries in active_, killed records and replaced callbacks.
// It repeats until all three are gone, because destroying a callback can run user code that kills
// or replaces more.
void TweenManager::FlushFrees() {
    ++depth_;  // destructors of released callbacks may call back into the manager
    while (activeDirty_ || !pendingFree_.empty() || !graveyard_.empty()) {
        if (activeDirty_) {
            activeDirty_ = false;
            active_.erase(std::remove_if(active_.begin(), active_.end(),
                                         [this](const ActiveEntry& e) {
                                             const TweenRecord& r = (*pool_)[e.index];
                                             return r.serial != e.serial || r.parent != kNoTween;
                                         }),
                          active_.end());
        }
        std::vector<uint32_t> frees;
        // Swapped out first, since resetting a record may queue further frees while the loop below
        // runs.
        frees.swap(pendingFree_);
        for (uint32_t index : frees) {
            TweenRecord& r = (*pool_)[index];
            // The item vector is emptied but put back after the reset, so a reused slot keeps its
            // allocation.
            std::vector<SequenceItem> items = std::move(r.items);
            items.clear();
            r = TweenRecord{};
            r.items = std::move(items);
            // Listed as free only after the reset, so a destructor that creates a tween cannot be
            // given this slot halfway through.
            free_.push_back(index);
        }
        std::vector<std::function<void()>> dead;
        dead.swap(graveyard_);
    }
    --depth_;
}

// ---- frame ----------------------------------------------------------------------------------------

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Scope scope(*this);
    const double scaled = static_cast<double>(deltaTime) * timeScale_;
    const double real = unscaledDeltaTime;
    const size_t n = active_.size();  // tweens created during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        // Copied, because a callback that creates a tween may make active_ reallocate. Entries are
        // erased in FlushFrees and not during the pass, so i stays valid.
        const ActiveEntry e = active_[i];
        TweenRecord& r = (*pool_)[e.index];
        if (r.serial != e.serial || r.parent != kNoTween) {
            activeDirty_ = true;
            continue;
        }
        // Tested before the pause flag, so a paused or completed tween also goes when its target
        // is gone.
        if (r.hasTarget && !r.target.get()) {
            KillRecord(e.index, false);
            continue;
        }
        if (r.paused || r.completed) continue;
        const double step = r.realTime ? real : scaled;
        // A tween that has not started is driven even with a zero step, so one without a delay
        // captures its value and fires onStart at time scale 0.
        if (step <= 0 && r.started) continue;  // frozen by the time scale
        Drive(e.index, r.elapsed + step);
    }
}

// Delay plus all loops: delay 0.5, duration 2 and 3 loops give 6.5.
double TweenManager::FullDuration(const TweenRecord& r) {
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return r.delay + r.duration * r.loops;
}

// Tells whether a record survived user code. A kill has zeroed the serial, and a target destroyed
// meanwhile gets the record killed here without onKill. On false the caller must stop working on
// the tween.
bool TweenManager::Alive(uint32_t index, uint64_t serial) {
    TweenRecord& r = (*pool_)[index];
    if (r.serial != serial) return false;
    if (r.hasTarget && !r.target.get()) {
        KillRecord(index, false);
        return false;
    }
    return true;
}

bool TweenManager::Fire(uint32_t index, uint64_t serial, const std::function<void()>& callback) {
    if (!callback) return (*pool_)[index].serial == serial;
    callback();  // replaced callbacks go to the graveyard, so this stays valid
    return Alive(index, serial);
}

// Advances a top-level record and carries out what its callbacks asked of it meanwhile.
void TweenManager::Drive(uint32_t index, double to) {
    const uint64_t serial = (*pool_)[index].serial;
    Advance(index, to);
    // Repeats because carrying out one request runs callbacks that may ask for another.
    for (;;) {
        TweenRecord& r = (*pool_)[index];
        if (r.serial != serial) return;
        // A restart outranks a pending complete, with or without its kill, and drops it.
        if (r.pendingRestart) {
            r.pendingRestart = false;
            r.pendingComplete = false;
            r.pendingKill = false;
            RestartTop(index);
            continue;
        }
        if (r.pendingComplete) {
            r.pendingComplete = false;
            bool kill = r.pendingKill;
            r.pendingKill = false;
            if (!r.completed) {
                // An endless tween has no end to jump to, so it is made finite: with 4 loops done,
                // loops becomes 5 and the tween ends with the loop it is in.
                if (r.loops < 0) r.loops = static_cast<int>(std::min<int64_t>(r.loopsDone + 1, INT32_MAX));
                Advance(index, FullDuration(r));
            }
            // With auto-kill on, Advance has already killed the record and run onKill; the serial
            // then differs and nothing is left to do.
            if (kill && (*pool_)[index].serial == serial) KillRecord(index, true);
            continue;
        }
        return;
    }
}

// Moves a record to time `to`, counted from the start of the delay, and fires the callbacks passed
// on the way. Between steps it gives up when the record has died or has a request pending, which
// is left to Drive.
void TweenManager::Advance(uint32_t index, double to) {
    TweenRecord& r = (*pool_)[index];
    const uint64_t serial = r.serial;
    // While busy is above 0, RestartTop, CompleteTop and a completing KillTop store a request
    // instead of re-entering. The destructor takes the count back on every return path; the slot
    // is not reset before then, even after a kill.
    struct Busy {
        TweenRecord& r;
        explicit Busy(TweenRecord& rec) : r(rec) { ++r.busy; }
        ~Busy() { --r.busy; }
    } busy(r);

    const double full = FullDuration(r);
    to = std::max(0.0, to);
    // Snaps to the exact end: steps that sum to 0.9999999 in a tween of length 1 would otherwise
    // leave one more frame to play.
    if (to + kEps >= full) to = full;
    if (to < r.elapsed) {
        SetSilently(index, to);
        return;
    }
    if (r.completed) return;
    r.elapsed = to;
    if (to + kEps < r.delay) return;
    if (!r.started) {
        r.started = true;
        // The start value is read after the delay, so changes made to the property during the wait
        // are taken in.
        if (!r.isSequence && !Capture(index)) return;
        if (!Fire(index, serial, r.onStart)) return;
        if (r.pendingComplete || r.pendingRestart) return;
    }
    const double t = std::max(0.0, to - r.delay);
    const double d = r.duration;
    // Finishes one loop per turn, so a long frame skips no loop end. With d = 1, 3 loops and t =
    // 2.5 it renders the ends of loops 0 and 1, each with onStepComplete, then loop 2 at 0.5 with
    // a single onUpdate.
    for (;;) {
        const int64_t k = r.loopsDone;
        const double loopEnd = static_cast<double>(k + 1) * d;
        if (t + kEps < loopEnd) {
            if (!Render(index, serial, k, std::max(0.0, t - static_cast<double>(k) * d))) return;
            if (r.pendingComplete || r.pendingRestart) return;
            Fire(index, serial, r.onUpdate);
            return;
        }
        if (!Render(index, serial, k, d)) return;
        r.loopsDone = k + 1;
        if (r.loops >= 0 && r.loopsDone >= r.loops) {
            // Set before the callbacks run, so they see IsComplete() as true and a Complete()
            // called from them is ignored.
            r.completed = true;
            r.elapsed = full;
            if (!Fire(index, serial, r.onUpdate)) return;
            if (!Fire(index, serial, r.onStepComplete)) return;
            if (!Fire(index, serial, r.onComplete)) return;
            r.pendingComplete = false;  // it is complete; a kill or restart asked meanwhile still counts
            // Nested records are kept after completing, since their sequence may rewind and play
            // them again.
            if (r.parent == kNoTween && r.autoKill && !r.pendingRestart) KillRecord(index, true);
            return;
        }
        if (!Fire(index, serial, r.onStepComplete)) return;
        if (r.pendingComplete || r.pendingRestart) return;
        if (r.isSequence) {
            if (r.loopType == LoopType::Yoyo) {
                // After one finished loop the playhead stands at the end for the way back; after
                // two it is before the start again. It is -1 and not 0 there, so that callbacks
                // placed at 0 pass the a < it.at test in RenderSequence.
                r.seqPos = (r.loopsDone % 2 == 1) ? d : -1;
            } else {
                // Rewinds the nested tweens; left completed, they would be passed over by
                // RenderSequence in the next loop.
                PlaceChildren(index, 0);
                if (!Alive(index, serial)) return;
                r.seqPos = -1;
            }
        }
        if (d <= 0) {  // a zero-length endless loop: one loop per pass
            Fire(index, serial, r.onUpdate);
            return;
        }
    }
}

// Puts the record at a time without firing callbacks (rewinds, yoyo sequences playing back).
void TweenManager::SetSilently(uint32_t index, double to) {
    TweenRecord& r = (*pool_)[index];
    const uint64_t serial = r.serial;
    const double full = FullDuration(r);
    to = std::clamp(to, 0.0, full);
    r.elapsed = to;
    r.completed = std::isfinite(full) && to >= full;
    // Before the start there may be no captured values to write, so only the time is moved.
    if (!r.started) return;
    const double t = std::max(0.0, to - r.delay);
    const double d = r.duration;
    const int64_t k = LoopIndex(t, d, r.loops);
    const double pos = std::max(0.0, t - static_cast<double>(k) * d);
    // k is the loop being shown, loopsDone the number finished. They differ at the end: with 3
    // loops, k is 2 and loopsDone is 3.
    r.loopsDone = r.completed ? r.loops : k;
    if (!r.isSequence) {
        // A zero-length tween has two states: its start value up to the delay and its end value
        // past it.
        double fraction = d > 0 ? std::clamp(pos / d, 0.0, 1.0) : (to > r.delay ? 1.0 : 0.0);
        if (!ApplySimple(r, k, fraction)) KillRecord(index, false);
        return;
    }
    // An odd yoyo loop mirrors the playhead: d = 3 and pos = 1 give eff = 2.
    const bool back = r.loopType == LoopType::Yoyo && (k % 2 == 1);
    const double eff = back ? d - pos : std::min(pos, d);
    PlaceChildren(index, eff);
    if ((*pool_)[index].serial == serial) r.seqPos = eff <= 0 ? -1 : eff;
}

// Puts a sequence's nested tweens where its playhead `eff` says, silently, latest first so the
// earliest tween's value wins where several drive the same property.
void TweenManager::PlaceChildren(uint32_t index, double eff) {
    TweenRecord& r = (*pool_)[index];
    const uint64_t serial = r.serial;
    for (size_t i = r.items.size(); i-- > 0;) {
        const SequenceItem& it = r.items[i];
        if (it.index == kNoTween) continue;
        TweenRecord* c = Find(it.index, it.serial);
        if (!c || !c->started) continue;
        const double cfull = FullDuration(*c);
        // Turns sequence time into the child's own time: with at = 1 and length 2, eff = 2.5 gives
        // 1.5, eff = 0.5 gives 0 and eff = 4 gives 2.
        const double local = std::clamp(eff - it.at, 0.0, cfull);
        if (local != c->elapsed || c->completed != (local >= cfull)) SetSilently(it.index, local);
        // Setters are user code and may have killed the sequence.
        if ((*pool_)[index].serial != serial) return;
    }
}

bool TweenManager::Render(uint32_t index, uint64_t serial, int64_t loop, double pos) {
    TweenRecord& r = (*pool_)[index];
    if (r.isSequence) return RenderSequence(index, serial, loop, pos);
    // A zero duration goes straight to the end value and avoids a division by zero.
    const double fraction = r.duration > 0 ? std::clamp(pos / r.duration, 0.0, 1.0) : 1.0;
    if (!ApplySimple(r, loop, fraction)) {
        KillRecord(index, false);
        return false;
    }
    return Alive(index, serial);
}

// Plays a sequence from its last playhead position to pos. On the way back of a yoyo the children
// are only placed, so neither their callbacks nor the sequence's inserted ones fire.
bool TweenManager::RenderSequence(uint32_t index, uint64_t serial, int64_t loop, double pos) {
    TweenRecord& r = (*pool_)[index];
    const double d = r.duration;
    if (r.loopType == LoopType::Yoyo && (loop % 2 == 1)) {
        const double eff = d - std::min(pos, d);
        PlaceChildren(index, eff);
        if (!Alive(index, serial)) return false;
        r.seqPos = eff;
        return true;
    }
    const double a = r.seqPos;
    const double b = std::min(pos, d);
    r.seqPos = b;
    // Items never change once the sequence has started, so indexing stays valid across callbacks.
    for (size_t i = 0; i < r.items.size(); ++i) {
        const SequenceItem& it = r.items[i];
        if (it.index == kNoTween) {
            // The span is open at a and closed at b, so a callback at 1.0 fires once across frames
            // that end at 1.0 and 1.1.
            if (a < it.at && it.at <= b && it.callback) {
                it.callback();
                if (!Alive(index, serial) || r.pendingComplete || r.pendingRestart) return false;
            }
            continue;
        }
        TweenRecord* c = Find(it.index, it.serial);
        if (!c || b < it.at) continue;
        const double local = std::clamp(b - it.at, 0.0, FullDuration(*c));
        // Passes over children that are finished or already there. One that has not started goes
        // through even at local 0, so it starts in the frame the playhead reaches it.
        if (c->started && (local <= c->elapsed || c->completed)) continue;
        // Advance is enough here, without Drive: nested tweens refuse restart and complete
        // requests, so nothing can be pending on them.
        Advance(it.index, local);
        if (!Alive(index, serial) || r.pendingComplete || r.pendingRestart) return false;
    }
    return true;
}

bool TweenManager::ApplySimple(TweenRecord& r, int64_t loop, double fraction) {
    const int dims = DimsOf(r.accessor);
    if (dims == 0) return true;  // delayed call or interval
    if (r.hasTarget && !r.target.get()) return false;
    // Mirrored before easing: a quarter of the way into an odd loop the ease is read at 0.75, so
    // the way back retraces the way out.
    if (r.loopType == LoopType::Yoyo && (loop % 2 == 1)) fraction = 1.0 - fraction;
    // Incremental loops shift by whole changes: start 0, change 10, loop 2 and a linear ease at
    // half give 0 + (2 + 0.5) * 10 = 25.
    const float inc = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    float out[4]{};
    // The ends come from the stored values and bypass the curve, so a tween lands on its end even
    // if the curve does not return 1 there.
    if (fraction >= 1.0) {
        for (int i = 0; i < dims; ++i) out[i] = inc == 0 ? r.end[i] : r.end[i] + inc * r.change[i];
    } else if (fraction <= 0.0) {
        for (int i = 0; i < dims; ++i) out[i] = inc == 0 ? r.start[i] : r.start[i] + inc * r.change[i];
    } else {
        const float f = static_cast<float>(fraction);
        const float e = r.curve ? r.curve(f) : EaseValue(r.ease, f);
        for (int i = 0; i < dims; ++i) out[i] = r.start[i] + (inc + e) * r.change[i];
    }
    WriteValue(r.accessor, out);
    return true;
}

// Fixes both ends when the tween first starts. A restart clears neither started nor startGiven, so
// it replays these values instead of reading the property again.
bool TweenManager::Capture(uint32_t index) {
    TweenRecord& r = (*pool_)[index];
    if (r.startGiven) return true;
    if (r.hasTarget && !r.target.get()) {
        KillRecord(index, false);
        return false;
    }
    const int dims = DimsOf(r.accessor);
    if (dims == 0) return true;
    float current[4]{};
    if (!ReadValue(r.accessor, current)) return true;
    for (int i = 0; i < dims; ++i) {
        r.start[i] = current[i];
        // Until now a relative end is an offset: current 5 and end 3 become start 5, end 8 and
        // change 3.
        if (r.relative) r.end[i] = current[i] + r.end[i];
        r.change[i] = r.end[i] - r.start[i];
    }
    // Only change is replaced, so the values in between follow DeltaAngle while the last one
    // written is still end as given.
    if (r.angleFast && !r.relative) r.change[0] = DeltaAngle(r.start[0], r.end[0]);
    r.startGiven = true;
    return true;
}

// ---- control --------------------------------------------------------------------------------------

void TweenManager::KillRecord(uint32_t index, bool fireOnKill) {
    TweenRecord& r = (*pool_)[index];
    if (r.serial == 0) return;
    r.serial = 0;
    --(r.isSequence ? liveSequences_ : liveTweens_);
    if (r.parent == kNoTween) activeDirty_ = true;
    pendingFree_.push_back(index);
    for (const SequenceItem& it : r.items)
        if (it.index != kNoTween && Find(it.index, it.serial)) KillRecord(it.index, fireOnKill);
    if (fireOnKill && r.onKill) r.onKill();
}

void TweenManager::CompleteTop(uint32_t index) {
    TweenRecord& r = (*pool_)[index];
    if (r.parent != kNoTween || r.completed) return;
    // Called from within the record's own advance; Drive carries the request out once Advance has
    // returned.
    if (r.busy > 0) {
        r.pendingComplete = true;
        return;
    }
    Scope scope(*this);
    if (r.loops < 0) r.loops = static_cast<int>(std::min<int64_t>(r.loopsDone + 1, INT32_MAX));
    Drive(index, FullDuration(r));
}

void TweenManager::KillTop(uint32_t index, bool complete) {
    TweenRecord& r = (*pool_)[index];
    Scope scope(*this);
    // Completing first is for top-level records; a nested one is removed where it stands.
    if (complete && r.parent == kNoTween && !r.completed) {
        if (r.busy > 0) {
            r.pendingComplete = true;
            r.pendingKill = true;
            return;
        }
        const uint64_t serial = r.serial;
        CompleteTop(index);
        if ((*pool_)[index].serial != serial) return;
    }
    KillRecord(index, true);
}

// Rewinds to the start of the delay. The started flag stays set, so the delay is waited again but
// onStart does not fire a second time.
void TweenManager::RestartTop(uint32_t index) {
    TweenRecord& r = (*pool_)[index];
    if (r.parent != kNoTween) return;
    if (r.busy > 0) {
        r.pendingRestart = true;
        return;
    }
    Scope scope(*this);
    const uint64_t serial = r.serial;
    SetSilently(index, 0);
    if ((*pool_)[index].serial != serial) return;
    // Set again here because SetSilently marks a tween whose full length is 0 as completed at time
    // 0, with its loops counted.
    r.elapsed = 0;
    r.loopsDone = 0;
    r.completed = false;
    r.paused = false;
    r.seqPos = -1;
}

void TweenManager::ApplyFrom(uint32_t index, bool relative) {
    TweenRecord& r = (*pool_)[index];
    if (r.started || r.parent != kNoTween || r.isSequence) return;
    const int dims = DimsOf(r.accessor);
    if (dims == 0) return;
    Scope scope(*this);
    if (r.hasTarget && !r.target.get()) {
        KillRecord(index, false);
        return;
    }
    float current[4]{};
    if (r.startGiven) {  // value tween: swap its ends
        // Start 0 and end 10 become start 10, end 0 and change -10.
        for (int i = 0; i < dims; ++i) current[i] = r.end[i], r.end[i] = r.start[i];
        std::copy(std::begin(current), std::end(current), std::begin(r.start));
        for (int i = 0; i < dims; ++i) r.change[i] = r.end[i] - r.start[i];
    } else {
        if (!ReadValue(r.accessor, current)) return;
        const bool rel = relative || r.relative;
        for (int i = 0; i < dims; ++i) {
            // With a given value of 3 and a current one of 5, the tween runs from 3 to 5, or from
            // 8 to 5 when relative.
            r.start[i] = rel ? current[i] + r.end[i] : r.end[i];
            r.end[i] = current[i];
            r.change[i] = r.end[i] - r.start[i];
        }
        if (r.angleFast) r.change[0] = DeltaAngle(r.start[0], r.end[0]);
        // The offset is used up and both ends are fixed. Capture must not read the property later,
        // because from the write below on it shows the start value.
        r.relative = false;
        r.startGiven = true;
    }
    WriteValue(r.accessor, r.start);
}

void TweenManager::SetCallback(TweenRecord& r, std::function<void()>& slot, std::function<void()> callback) {
    // The old function may be the one now running, so during a pass it is parked and FlushFrees
    // destroys it later.
    if (r.busy > 0 || depth_ > 0) graveyard_.push_back(std::move(slot));
    slot = std::move(callback);
}

void TweenManager::AddToSequence(uint32_t seqIndex, uint64_t seqSerial, TweenHandle child, double at, bool atLastInsert) {
    TweenRecord* seq = Find(seqIndex, seqSerial);
    TweenRecord* c = Find(child.index_, child.serial_);
    if (!seq || !c) return;
    // A refused add leaves both as they are: a release build never nests a loop or a cycle.
    if (!TH_ASSERT(seq->isSequence, "AddToSequence needs a sequence handle") ||
        !TH_ASSERT(!seq->started, "this sequence already started: add its tweens in the frame it is created") ||
        !TH_ASSERT(seq->parent == kNoTween, "add tweens to a sequence before nesting it in another one") ||
        !TH_ASSERT(c != seq, "a sequence cannot contain itself") ||
        !TH_ASSERT(c->parent == kNoTween, "this tween is already in a sequence: create a new tween for each sequence") ||
        !TH_ASSERT(!c->started && c->elapsed == 0,
                   "this tween already started playing: nest tweens in the frame they are created") ||
        !TH_ASSERT(c->loops >= 0, "an endlessly looping tween cannot be nested: give SetLoops a count"))
        return;
    if (atLastInsert) at = seq->lastInsertAt;
    // A negative time means append at the current end.
    if (at < 0) at = seq->duration;
    c->parent = seqIndex;
    // The child is still listed in active_; Update skips it by its parent until the next flush
    // drops the entry.
    activeDirty_ = true;
    SequenceItem item{at, child.index_, child.serial_, nullptr};
    // upper_bound goes past equal times, so items at the same time keep the order in which they
    // were added.
    auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), at,
                                [](double value, const SequenceItem& e) { return value < e.at; });
    seq->items.insert(pos, std::move(item));
    seq->lastInsertAt = at;
    // A child at 1 with length 2 stretches a sequence of 2.5 to 3; one that ends earlier changes
    // nothing.
    seq->duration = std::max(seq->duration, at + FullDuration(*c));
}

void TweenManager::AddCallback(uint32_t seqIndex, uint64_t seqSerial, std::function<void()> callback, double at, bool atEnd) {
    TweenRecord* seq = Find(seqIndex, seqSerial);
    if (!seq) return;
    if (!TH_ASSERT(!seq->started, "this sequence already started: add its callbacks in the frame it is created")) return;
    if (atEnd) at = seq->duration;
    // Here a negative time becomes 0 instead of meaning the end. lastInsertAt is left alone, so a
    // later join still lines up with the last tween added.
    at = std::max(0.0, at);
    SequenceItem item{at, kNoTween, 0, std::move(callback)};
    auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), at,
                                [](double value, const SequenceItem& e) { return value < e.at; });
    seq->items.insert(pos, std::move(item));
    seq->duration = std::max(seq->duration, at);
}

void TweenManager::ShiftSequence(uint32_t seqIndex, uint64_t seqSerial, double seconds, bool prepend) {
    TweenRecord* seq = Find(seqIndex, seqSerial);
    if (!seq || seconds <= 0) return;
    if (!TH_ASSERT(!seq->started, "this sequence already started: add its intervals in the frame it is created")) return;
    if (prepend) {
        // All items move by the same amount, so the list stays sorted: prepending 1 to items at 0
        // and 2 puts them at 1 and 3. Without prepend only the length grows.
        for (auto& it : seq->items) it.at += seconds;
        seq->lastInsertAt += seconds;
    }
    seq->duration += seconds;
}

template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
    // Collects the hits before killing any, because kills run callbacks: tweens created there are
    // not touched, and hits that died there fail the lookup below. The whole pool is scanned,
    // since nested records drop out of active_.
    Scope scope(*this);
    std::vector<ActiveEntry> hits;
    for (size_t i = 0; i < pool_->size(); ++i) {
        TweenRecord& r = (*pool_)[i];
        if (r.serial != 0 && match(r)) hits.push_back({static_cast<uint32_t>(i), r.serial});
    }
    int count = 0;
    for (const ActiveEntry& e : hits) {
        TweenRecord* r = Find(e.index, e.serial);
        if (!r) continue;  // died with an earlier hit (its sequence, a callback)
        // Nested hits are killed but not counted.
        if (r->parent == kNoTween) ++count;
        KillTop(e.index, complete);
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const TweenRecord& r) { return r.parent == kNoTween; }, complete);
}

int TweenManager::Kill(Ref<Object> target, bool complete) {
    if (!target.id()) return 0;
    return KillMatching([id = target.id()](const TweenRecord& r) { return r.hasTarget && r.target.id() == id; }, complete);
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return KillMatching([id](const TweenRecord& r) { return !r.stringId.empty() && r.stringId == id; }, complete);
}

int TweenManager::Kill(int id, bool complete) {
    // hasIntId tells an id of 0 from no id at all.
    return KillMatching([id](const TweenRecord& r) { return r.hasIntId && r.intId == id; }, complete);
}

// Returns how many records changed, so a second call in a row gives 0. Nested tweens are left
// unmarked, as they follow their sequence.
int TweenManager::PauseAll() {
    int n = 0;
    for (auto& r : *pool_)
        if (r.serial != 0 && r.parent == kNoTween && !r.paused) r.paused = true, ++n;
    return n;
}

int TweenManager::PlayAll() {
    int n = 0;
    for (auto& r : *pool_)
        if (r.serial != 0 && r.parent == kNoTween && r.paused) r.paused = false, ++n;
    return n;
}

// Paused and nested tweens count as well; completed ones that are kept alive do not.
bool TweenManager::IsTweening(Ref<Object> target) const {
    if (!target.id()) return false;
    for (const auto& r : *pool_)
        if (r.serial != 0 && r.hasTarget && r.target.id() == target.id() && !r.completed) return true;
    return false;
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (const ActiveEntry& e : active_) {
        const TweenRecord& r = (*pool_)[e.index];
        // Until the next flush active_ can hold dead or newly nested entries, so each one is
        // checked again.
        if (r.serial == e.serial && r.parent == kNoTween && !r.paused && !r.completed) ++n;
    }
    return n;
}

}  // namespace engine
