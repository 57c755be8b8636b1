#pragma once
// Plays named clips on numbered tracks, skeleton style: SetAnimation replaces what a track plays,
// AddAnimation queues a clip to follow the current one (after it ends, or after the current loop
// cycle when it loops) plus a delay. Higher tracks are applied after lower ones, so they win where
// they animate the same property. Advanced in the animation phase of the frame.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

struct TrackEntry {
    int track = 0;
    std::string animation;
    std::shared_ptr<AnimationClip> clip;
    bool loop = false;
    float delay = 0;     // queued entries: seconds after the previous entry's end
    float time = 0;      // seconds played
    float timeScale = 1;
    bool completed = false;  // a non-looping entry reached its end
    // Called each time the entry reaches its end (every cycle when looping).
    std::function<void(TrackEntry&)> onComplete;
    float duration() const { return clip ? clip->duration() : 0; }
};

class SkeletonAnimation final : public Component {
public:
    SkeletonAnimation();
    TH_COMPONENT(SkeletonAnimation)
    // "clips" ("clip:" references it knows), "animation" + "loop" (played on track 0 when it
    // first runs, unless code chose one), "timeScale".
    void Fields(FieldVisitor& visitor) override;
    std::string startAnimation;
    bool startLoop = true;

    float timeScale = 1;
    // Called each time any entry reaches its end, after the entry's own callback.
    std::function<void(TrackEntry&)> onComplete;
    // Clip events: (entry, event name).
    std::function<void(TrackEntry&, const std::string&)> onEvent;

    // The animations this object knows; names not added here resolve through AnimationClip::Load.
    void AddClip(std::shared_ptr<AnimationClip> clip);
    bool HasAnimation(const std::string& name) const;

    // A missing animation logs an error naming it and returns null; the track is left unchanged.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    // What a track plays now (null when empty or still waiting for a queued start).
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    size_t QueuedCount(int track) const;

    void Tick(float dt);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        float nextStartAt = -1;  // time on `current` at which queue.front() starts
        float idle = 0;          // seconds waited on an empty track
    };
    std::shared_ptr<AnimationClip> Resolve(const std::string& name) const;
    std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop);
    void ScheduleNext(Track& t);
    void Advance(TrackEntry& entry, float from, float to);

    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips_;
    bool started_ = false;
    std::map<int, Track> tracks_;
};

}  // namespace engine
