#pragma once
// The built-in player: plays the level in play through injected pointer input only, reading what it
// needs from LevelProbe. Wipe and spray steps move the step tool's working point over the mask's opaque
// area, throw steps drag each trash item out to where the level throws it (an earphone straight up),
// arrange steps drag each item onto its slot (waiting for batches that pop in later), take-apart and
// put-back steps drag each part the step accepts away or onto its place; touch steps
// (unscrew and screw, cut, vacuum) carry the step tool so that its tip, nozzle or blade touches each
// screw, fabric piece or vacuum piece in turn, and collect steps carry it so that its catching head (a
// net's) touches each item, drifting or not; objects a step waits to have tapped (a cover, a valve) are
// tapped; plug steps pull the wire plug off or push it onto its
// socket. It presses only the step's own tool, releases a mask step only after a held frame
// reached the goal, and ends with "won" or "lost" when the level reports it, or "stuck" after 20
// simulated seconds without progress.
//
// It runs as a world system before the frame's input is applied, so what it queues acts in the same
// frame; it sends at most one pointer event per frame.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/QDEventDispatcher.h"
#include "engine/runtime/World.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "gameplay/LevelProbe.h"

namespace autoplay {

struct Result {
    std::string level;   // the level script's class name
    std::string room;    // LevelType name
    int index = 0;       // the level's index in its room
    std::string result;  // "won", "lost" or "stuck"
    double seconds = 0;  // simulated, from the first frame the level was in play (the run's start without one)
    uint64_t frames = 0;  // likewise
    int wrongTools = 0;
    int step = -1;  // the step index a stuck run stopped at
};

// {"level": ..., "room": ..., "index": N, "result": ..., "seconds": S, "frames": N, "wrongTools": N}
// with "step" added for a stuck run; one line, no newline.
std::string JsonLine(const Result& result);

class Autoplayer {
public:
    struct Options {
        std::string room;  // for the result line
        int index = 0;
        double stuckSeconds = 20;
    };

    Autoplayer(engine::World& world, Options options);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    bool done() const { return done_; }
    const Result& result() const { return result_; }
    // Called once, when the result is known.
    std::function<void(const Result&)> onDone;
    // Ends a run cut short (a frame or time limit) as stuck, unless it ended already.
    void Abort();

    // Pointer gestures, for per-level hints: each queues at most one event for this frame.
    bool holding() const { return held_; }
    void Press(engine::Vec2 world, engine::Ref<engine::SceneObject> object);
    void MoveTowards(engine::Vec2 world, float maxStep);
    void Release();
    // A press now and the release on the next frame, at a logical screen point.
    void TapAt(engine::Vec2 screen);
    engine::Vec2 pointerWorld() const;

    // Step players that hints may name for their levels' kinds; each takes the frame (returns true).
    // Carries the step tool so that its contact point (LevelProbe::ToolContact) touches each target;
    // with no target left it lets go, and taps until a release ends the step.
    // `contact` replaces the probe's contact point (a level that measures from the tool's position).
    bool PlayTouch(const LevelProbe& probe, const std::vector<LevelProbe::Target>& targets,
                   std::optional<engine::Vec2> contact = std::nullopt);
    // Drags each piece with a target onto it and lets go there (arrange items, repair screws).
    bool PlayPieces(const std::vector<LevelProbe::Piece>& pieces);
    // Pulls the plug to the band end farthest from its socket (unplug), or onto the socket (plug).
    bool PlayPlug(const LevelProbe& probe, bool unplug);
    // Drags each piece the level throws now out to where it throws them (a throw step, or a level
    // that puts its pieces into a place the same way).
    bool PlayThrowPieces(const LevelProbe& probe) {
        PlayThrow(probe);
        return true;
    }

private:
    enum class Tap { None, Down };

    void Tick();
    void Finish(const std::string& result);
    void NoteProgress(const LevelProbe& probe);
    void PlayMask(const LevelProbe& probe);
    void PlayThrow(const LevelProbe& probe);
    // A press and release where nothing is picked: ends a step whose goal was met without a release.
    void TapFree();
    // Taps the tutorial overlay closed: its hole, or its dark button when the hole did not close it.
    void PlayOverlay(const LevelProbe::Overlay& overlay);
    // Drags the held piece so that its position reaches `target`; true on arrival.
    bool DragPieceTo(engine::Vec2 position, engine::Vec2 target);
    std::optional<engine::Vec2> ThrowTarget(const LevelProbe& probe, engine::Vec2 from, bool upOnly) const;
    void ResetStep();
    bool Inject();  // false when an event was queued already this frame

    engine::World& world_;
    Options options_;
    engine::World::SystemId system_ = 0;
    QDEventDispatcher::Callback onWin_, onLose_;
    bool done_ = false;
    Result result_;
    std::string className_;
    int lastStep_ = -1;
    double stepStarted_ = 0;
    // When the level was first seen: the result counts its time from there.
    double levelSince_ = 0;
    uint64_t levelSinceFrame_ = 0;
    bool levelSeen_ = false;

    // Progress: the last state seen and when it changed.
    std::string signature_;
    double lastProgress_ = 0;

    // Pointer.
    bool held_ = false;
    bool injected_ = false;
    Tap tap_ = Tap::None;
    engine::Vec2 pointer_;  // screen
    engine::Vec2 grab_;     // pointer minus the held object's position at the press (world)
    engine::Ref<engine::SceneObject> heldObject_;
    int heldFrames_ = 0;
    int overlayTaps_ = 0;

    // Mask play.
    int stride_ = 0;
    std::optional<engine::Vec2> target_;
    int targetFrames_ = 0;
    std::set<std::pair<int, int>> unreachable_;

    // Piece play.
    std::optional<engine::Vec2> dropTarget_;
    std::set<uint64_t> refused_;  // pieces that could not be pressed or moved this step
    std::map<uint64_t, int> attempts_;

    // Touch play.
    uint64_t touchKey_ = 0;           // the target in hand
    int touchFrames_ = 0;             // frames its contact has stayed on it
    std::optional<engine::Vec2> away_;  // a point off the target, to touch it anew
    int idleFrames_ = 0;              // frames with nothing left to touch
};

}  // namespace autoplay
