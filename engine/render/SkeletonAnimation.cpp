/*
 * Runs a current entry and a queue on each numbered track and writes the resulting poses to the
 * scene object. SetAnimation and AddAnimation build entries, ScheduleNext works out when the front
 * of the queue takes over, and Tick moves time on. Advance reports the events and completions that
 * a stretch of time crossed. Tick advances every track before it applies any pose, so changes made
 * by callbacks show in the same tick.
 */
#include "engine/render/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/detail/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() {
    detail::Registry<SkeletonAnimation>::Add(this);
    AnimationSystem::EnsureInstalled();
}

void SkeletonAnimation::Fields(FieldVisitor& v) {
    std::vector<AssetRef<AnimationClip>> refs;
    for (auto& [name, clip] : clips_) refs.emplace_back().Set("clip:" + name, clip);
    v.Field("clips", refs);
    if (v.IsReading()) {
        // Reading replaces the whole clip set; clips missing from the data are dropped.
        clips_.clear();
        for (auto& r : refs)
            if (auto clip = r.Shared()) clips_[clip->name.empty() ? std::string(r.path()) : clip->name] = clip;
    }
    v.Field("animation", startAnimation);
    v.Field("loop", startLoop);
    v.Field("timeScale", timeScale);
}

void SkeletonAnimation::AddClip(std::shared_ptr<AnimationClip> clip) {
    // A clip whose name is already known replaces the old one, but entries already made keep the
    // clip they hold.
    if (clip) clips_[clip->name] = std::move(clip);
}

std::shared_ptr<AnimationClip> SkeletonAnimation::Resolve(const std::string& name) const {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    return AnimationClip::Load(name);  // logs when missing
}

// Looks only at added clips, so a name that Resolve could still load reports false.
bool SkeletonAnimation::HasAnimation(const std::string& name) const { return clips_.count(name) != 0; }

std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const std::string& name, bool loop) {
    auto clip = Resolve(name);
    if (!clip) {
        TH_LOG_ERROR("skeleton animation on '", sceneObject() ? sceneObject()->name() : std::string("?"),
                     "' has no animation '", name, "'");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->track = track;
    e->animation = name;
    e->clip = std::move(clip);
    e->loop = loop;
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    auto e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    // The track is touched only after the entry exists, which is why a missing name leaves it as
    // it was.
    Track& t = tracks_[track];
    t.current = e;
    t.queue.clear();
    t.nextStartAt = -1;
    t.idle = 0;
    // Shows the first pose at once, without waiting for the next Tick.
    if (sceneObject()) e->clip->Apply(*sceneObject(), 0);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    e->delay = std::max(0.0f, delay);
    Track& t = tracks_[track];
    t.queue.push_back(e);
    // Only the front of the queue needs a start time; later entries get theirs when the one before
    // them becomes current.
    if (t.queue.size() == 1) ScheduleNext(t);
    return e;
}

// Tracks are emptied, never erased: a completion callback may clear tracks while Tick walks them.
void SkeletonAnimation::ClearTrack(int track) {
    auto it = tracks_.find(track);
    if (it != tracks_.end()) it->second = Track{};
}

void SkeletonAnimation::ClearTracks() {
    for (auto& [index, t] : tracks_) t = Track{};
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

size_t SkeletonAnimation::QueuedCount(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0 : it->second.queue.size();
}

void SkeletonAnimation::ScheduleNext(Track& t) {
    if (t.queue.empty() || !t.current) {
        t.nextStartAt = -1;
        return;
    }
    const TrackEntry& cur = *t.current;
    float d = cur.duration();
    float end = d;
    // A looping clip hands over at the end of the cycle it is in.
    if (cur.loop && d > 0) end = (std::floor(cur.time / d) + 1) * d;
    t.nextStartAt = end + t.queue.front()->delay;
}

// Covers the time after from, up to and including to, so an event on the border between two ticks
// fires once. A looping 2 second clip going from 1.5 to 4.2 walks cycles 0 to 2 and completes
// twice, at 2 and at 4.
void SkeletonAnimation::Advance(TrackEntry& e, float from, float to) {
    float d = e.duration();
    auto complete = [&] {
        if (e.onComplete) e.onComplete(e);
        if (onComplete) onComplete(e);
    };
    // A clip without length would divide by zero below. Played once, it completes a single time;
    // looping, it completes on every call.
    if (d <= 0) {
        if (!e.completed) {
            e.completed = !e.loop;
            complete();
        }
        return;
    }
    if (!e.loop) {
        if (onEvent)
            for (auto& ev : e.clip->events)
                if (ev.time > from && ev.time <= to && ev.time <= d) onEvent(e, ev.name);
        if (!e.completed && to >= d) {
            e.completed = true;
            complete();
        }
        return;
    }
    auto firstCycle = static_cast<long>(std::floor(from / d)), lastCycle = static_cast<long>(std::floor(to / d));
    for (long k = firstCycle; k <= lastCycle; ++k) {
        if (onEvent)
            for (auto& ev : e.clip->events) {
                float at = static_cast<float>(k) * d + ev.time;
                if (at > from && at <= to) onEvent(e, ev.name);
            }
        if (k > firstCycle) complete();
    }
}

void SkeletonAnimation::Tick(float dt) {
    if (!isActiveAndEnabled()) return;
    if (!started_) {
        // Set once and never cleared, so disabling and enabling the component does not replay the
        // start animation.
        started_ = true;
        if (!startAnimation.empty() && !GetCurrent(0) && QueuedCount(0) == 0) SetAnimation(0, startAnimation, startLoop);
    }
    for (auto& [index, t] : tracks_) {
        float step = dt * timeScale;
        if (!t.current) {
            if (t.queue.empty()) continue;
            t.idle += step;
            if (t.idle < t.queue.front()->delay) continue;
            t.current = t.queue.front();
            t.queue.pop_front();
            // Time beyond the delay carries into the new entry: with a delay of 0.5 and 0.6
            // waited, it starts 0.1 in, so long frames do not add lag.
            float over = t.idle - t.current->delay;
            t.idle = 0;
            t.current->time = 0;
            Advance(*t.current, 0, over * t.current->timeScale);
            t.current->time = over * t.current->timeScale;
            ScheduleNext(t);
        } else {
            // The copy keeps the entry alive during its callbacks and lets the check below see
            // whether it is still current; if not, no handover happens in this tick.
            auto cur = t.current;  // callbacks may replace it
            float before = cur->time;
            cur->time += step * cur->timeScale;
            Advance(*cur, before, cur->time);
            if (t.current == cur && t.nextStartAt >= 0 && cur->time >= t.nextStartAt && !t.queue.empty()) {
                float over = cur->time - t.nextStartAt;
                t.current = t.queue.front();
                t.queue.pop_front();
                t.current->time = 0;
                Advance(*t.current, 0, over);
                t.current->time = over;
                ScheduleNext(t);
            }
        }
    }
    if (!sceneObject()) return;
    for (auto& [index, t] : tracks_) {
        if (!t.current) continue;
        const TrackEntry& e = *t.current;
        float d = e.duration();
        // A loop wraps, so time 5 in a 2 second clip shows 1; a finished clip holds its last pose.
        float at = e.loop && d > 0 ? std::fmod(e.time, d) : std::min(e.time, d);
        e.clip->Apply(*sceneObject(), at);
    }
}

}  // namespace engine
