#include "tools/autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/BaseTool.h"
#include "tools/autoplay/AutoplayHints.h"

using engine::Vec2;

namespace autoplay {

namespace {

// Speeds of the hand, world units per frame.
constexpr float kWipeStep = 0.25f;
constexpr float kSprayStep = 0.5f;
constexpr float kPieceStep = 0.4f;
constexpr float kArrival = 0.01f;       // a dragged piece is where it should be
constexpr int kTargetPatience = 120;    // frames spent on one mask target before giving it up
constexpr int kPieceFrames = 600;       // frames one drag may take
constexpr int kPressFrames = 3;         // frames a refused press is held before letting go
constexpr int kAttemptsPerPiece = 3;
constexpr double kToolSettle = 0.6;     // a step tool enters half a second after its step starts
constexpr float kViewMargin = 0.6f;     // throw targets stay this far inside the view (the "Edge" borders)
constexpr float kThrowGrid = 0.3f;
constexpr float kThrowSafety = 0.2f;    // the throw rule must hold this far around a target
constexpr float kTouchStep = 0.3f;      // a tool carried to a target
constexpr int kTouchPatience = 30;      // frames on a target before stepping off and back
constexpr int kTouchTries = 6;          // approaches per target
constexpr int kIdleTapFrames = 20;      // frames between taps that wait for a step's release
constexpr float kBandInset = 0.02f;     // a plug is aimed this far inside its height band

uint64_t KeyOf(const engine::Ref<engine::SceneObject>& object) {
    return (static_cast<uint64_t>(object.id().index) << 32) | object.id().generation;
}

std::pair<int, int> PointKey(Vec2 p) {
    return {static_cast<int>(std::lround(p.x * 1000.0f)), static_cast<int>(std::lround(p.y * 1000.0f))};
}

Vec2 ToScreen(Vec2 world) {
    Vec2 s = engine::Camera::MainWorldToScreen(world);
    s.x = std::clamp(s.x, 0.0f, engine::Camera::kScreenWidth);
    s.y = std::clamp(s.y, 0.0f, engine::Camera::kScreenHeight);
    return s;
}

Vec2 ClampInto(Vec2 p, const engine::Rect& r, float inset) {
    const float x0 = r.x + std::min(inset, r.width / 2), x1 = r.xMax() - std::min(inset, r.width / 2);
    const float y0 = r.y + std::min(inset, r.height / 2), y1 = r.yMax() - std::min(inset, r.height / 2);
    return {std::clamp(p.x, x0, x1), std::clamp(p.y, y0, y1)};
}

}  // namespace

std::string JsonLine(const Result& r) {
    nlohmann::ordered_json line;
    line["level"] = r.level;
    line["room"] = r.room;
    line["index"] = r.index;
    line["result"] = r.result;
    line["seconds"] = std::round(r.seconds * 1000.0) / 1000.0;
    line["frames"] = r.frames;
    line["wrongTools"] = r.wrongTools;
    if (r.result == "stuck") line["step"] = r.step;
    return line.dump();
}

Autoplayer::Autoplayer(engine::World& world, Options options) : world_(world), options_(std::move(options)) {
    system_ = world_.AddSystem(engine::Phase::Input, "autoplay", [this] { Tick(); });
    onWin_ = QDEventDispatcher::Register(QDEventId::OnWinCustomLv, [this](const std::any&) { Finish("won"); });
    onLose_ = QDEventDispatcher::Register(QDEventId::OnLoseCustomLv, [this](const std::any&) { Finish("lost"); });
    lastProgress_ = levelSince_ = world_.time().time;
    levelSinceFrame_ = world_.time().frameCount;
}

Autoplayer::~Autoplayer() {
    world_.RemoveSystem(system_);
    QDEventDispatcher::Remove(QDEventId::OnWinCustomLv, onWin_);
    QDEventDispatcher::Remove(QDEventId::OnLoseCustomLv, onLose_);
}

void Autoplayer::Abort() { Finish("stuck"); }

void Autoplayer::Finish(const std::string& outcome) {
    if (done_) return;
    done_ = true;
    if (BaseCustomLv* level = LevelProbe::FindLevel()) {
        LevelProbe probe(level);
        className_ = probe.ClassName();
        result_.wrongTools = probe.wrongTools();
        result_.step = probe.stepIndex();
    }
    result_.level = className_;
    result_.room = options_.room;
    result_.index = options_.index;
    result_.result = outcome;
    result_.seconds = world_.time().time - levelSince_;
    result_.frames = world_.time().frameCount - levelSinceFrame_;
    TH_LOG_INFO("autoplay ", outcome, " ", className_, " after ", result_.seconds, " s");
    if (onDone) onDone(result_);
}

bool Autoplayer::Inject() {
    if (injected_) return false;
    injected_ = true;
    return true;
}

Vec2 Autoplayer::pointerWorld() const { return engine::Camera::MainScreenToWorld(pointer_); }

void Autoplayer::Press(Vec2 world, engine::Ref<engine::SceneObject> object) {
    if (held_ || !Inject()) return;
    pointer_ = ToScreen(world);
    world_.input().InjectPointerDown(pointer_);
    held_ = true;
    heldObject_ = object;
    heldFrames_ = 0;
}

void Autoplayer::MoveTowards(Vec2 world, float maxStep) {
    if (!held_ || !Inject()) return;
    const Vec2 from = pointerWorld();
    Vec2 delta = world - from;
    const float length = delta.Length();
    if (length > maxStep) delta = delta * (maxStep / length);
    pointer_ = ToScreen(from + delta);
    world_.input().InjectPointerMove(pointer_);
}

void Autoplayer::Release() {
    if (!held_ || !Inject()) return;
    world_.input().InjectPointerUp(pointer_);
    held_ = false;
    heldObject_.Reset();
    target_.reset();
    dropTarget_.reset();
}

void Autoplayer::TapFree() {
    const std::optional<Vec2> free = LevelProbe::FreePoint();
    TapAt(free ? ToScreen(*free) : Vec2{engine::Camera::kScreenWidth / 2, engine::Camera::kScreenHeight / 2});
}

void Autoplayer::TapAt(Vec2 screen) {
    if (held_ || tap_ != Tap::None || !Inject()) return;
    pointer_ = screen;
    world_.input().InjectPointerDown(pointer_);
    tap_ = Tap::Down;
}

void Autoplayer::PlayOverlay(const LevelProbe::Overlay& overlay) {
    if (held_) {
        Release();
        return;
    }
    // Every other tap goes to the dark button, for overlays whose hole was left without an action.
    const bool darkTurn = overlayTaps_ % 2 == 1 || !overlay.hole;
    const std::optional<Vec2> point = darkTurn && overlay.dark ? overlay.dark : overlay.hole;
    if (!point) return;  // its buttons react one second after it opened
    ++overlayTaps_;
    TapAt(*point);
}

void Autoplayer::ResetStep() {
    stride_ = 0;
    target_.reset();
    targetFrames_ = 0;
    unreachable_.clear();
    dropTarget_.reset();
    refused_.clear();
    attempts_.clear();
    touchKey_ = 0;
    touchFrames_ = 0;
    away_.reset();
    idleFrames_ = 0;
}

void Autoplayer::NoteProgress(const LevelProbe& probe) {
    const std::string now = engine::Str(probe.stepIndex(), '|', probe.winStep(), '|', probe.finished(), '|',
                                        std::lround(probe.percentStep() * 1000.0f), '|', probe.Trash().size(), '|',
                                        probe.Items().size(), '|', probe.Parts().size());
    if (now != signature_) {
        signature_ = now;
        lastProgress_ = world_.time().time;
    }
}

void Autoplayer::Tick() {
    injected_ = false;
    if (done_) return;
    const double now = world_.time().time;
    BaseCustomLv* level = LevelProbe::FindLevel();
    if (!level) {
        if (now - lastProgress_ > options_.stuckSeconds) Finish("stuck");
        return;
    }
    if (!levelSeen_) {
        levelSeen_ = true;
        levelSince_ = now;
        levelSinceFrame_ = world_.time().frameCount;
    }
    const LevelProbe probe(level);
    className_ = probe.ClassName();
    result_.wrongTools = probe.wrongTools();
    NoteProgress(probe);
    if (now - lastProgress_ > options_.stuckSeconds) {
        Finish("stuck");
        return;
    }
    if (tap_ == Tap::Down) {
        Inject();
        world_.input().InjectPointerUp(pointer_);
        tap_ = Tap::None;
        return;
    }
    if (const LevelProbe::Overlay overlay = LevelProbe::TutorialOverlay(); overlay.blocking) {
        PlayOverlay(overlay);
        return;
    }
    if (probe.finished()) {
        Release();  // the win show runs; its report ends the run
        return;
    }
    if (!probe.gamePlaying()) return;  // a popup or a pause: the level takes no input
    if (probe.stepIndex() != lastStep_) {
        lastStep_ = probe.stepIndex();
        stepStarted_ = now;
        ResetStep();
        if (held_) {
            Release();
            return;
        }
    }
    if (const LevelHint* hint = FindHint(className_)) {
        const auto step = hint->steps.find(probe.stepKind());
        if (step != hint->steps.end() && step->second(*this, probe)) return;
    }
    if (const std::vector<Vec2> taps = probe.TapPoints(); !taps.empty()) {
        if (held_)
            Release();  // something held from before would swallow the tap
        else
            TapAt(ToScreen(taps.front()));
        return;
    }
    if (const std::vector<Vec2> buttons = probe.StepButtons(); !buttons.empty()) {
        if (held_)
            Release();
        else
            TapAt(buttons.front());  // already a screen point
        return;
    }
    switch (probe.stepKind()) {
        case StepType::Clean:
        case StepType::Spawn:
        case StepType::TapeClean: PlayMask(probe); break;
        case StepType::Throw:  // a catching head (a net, tweezers) is carried onto each item; else thrown by hand
            if (const std::optional<Vec2> head = probe.CatchContact())
                PlayTouch(probe, probe.CollectTargets(), head);
            else
                PlayThrow(probe);
            break;
        case StepType::Arrange: PlayPieces(probe.Items()); break;
        case StepType::DisAssemble:  // a part caught by a tool head (tweezers) is carried off by it
            if (const std::optional<Vec2> head = probe.CatchContact())
                PlayTouch(probe, probe.CollectTargets(), head);
            else
                PlayPieces(probe.Parts());
            break;
        case StepType::Assemble: PlayPieces(probe.Parts()); break;
        case StepType::UnScrew: PlayTouch(probe, probe.TurnableScrews()); break;
        case StepType::Screw:  // socket screws are turned back in; repair screws are carried to their holes
            if (const auto loose = probe.LooseScrews(); !loose.empty() && probe.TurnableScrews().empty())
                PlayPieces(loose);
            else
                PlayTouch(probe, probe.TurnableScrews());
            break;
        case StepType::CutFabric: PlayTouch(probe, probe.FabricPieces()); break;
        case StepType::VacuumCleaner: PlayTouch(probe, probe.VacuumPieces()); break;
        case StepType::UnPlug: PlayPlug(probe, true); break;
        case StepType::Plug: PlayPlug(probe, false); break;
        default:  // a kind only a hint knows how to play; a release that ends the step is given
            if (!held_ && probe.winStep())
                TapFree();
            else
                Release();
            break;
    }
}

void Autoplayer::PlayMask(const LevelProbe& probe) {
    const std::optional<LevelProbe::Tool> tool = probe.StepTool();
    if (!held_) {
        if (probe.winStep()) {
            TapFree();  // the goal was met on a held frame without a release after it
            return;
        }
        // Sliding in, or no tool: wait. A tool that has just slid out is usable off screen for a moment.
        if (!tool || !tool->usable || world_.time().time - stepStarted_ < kToolSettle) return;
        const std::optional<Vec2> press = LevelProbe::PressPoint(tool->tool->sceneObject());
        if (!press) return;
        Press(*press, tool->tool->sceneObject());
        grab_ = *press - tool->position;
        return;
    }
    if (!tool || heldObject_.get() != tool->tool->sceneObject()) {
        Release();
        return;
    }
    ++heldFrames_;
    if (probe.winStep()) {
        Release();  // a held frame saw the goal: this release ends the step
        return;
    }
    if (!tool->dragging) {
        if (heldFrames_ > kPressFrames) Release();  // the press was refused
        return;
    }
    const int erSize = std::max(1, tool->tool->erSize);
    if (stride_ == 0) stride_ = erSize;
    const std::optional<LevelProbe::Mask> mask = probe.StepMask(stride_);
    if (!mask || !mask->loaded) return;

    // Keep the target while its pixel is opaque, else take the nearest reachable one left.
    // A target is reachable when the brush covers it from a working point over the mask's collider, and
    // the pointer that puts the working point there lies on screen above the tool's bottom margin.
    auto reachable = [&](Vec2 p, Vec2& aim) {
        if (unreachable_.count(PointKey(p))) return false;
        aim = ClampInto(p, mask->reach, 0.02f);
        if (Vec2::Distance(aim, p) >= 0.9f * mask->brushRadius || !probe.MaskReaches(aim)) return false;
        const Vec2 screen = engine::Camera::MainWorldToScreen(aim - tool->offsetSpawn + grab_);
        return screen.x >= 0 && screen.x <= engine::Camera::kScreenWidth && screen.y >= 0 &&
               screen.y <= engine::Camera::kScreenHeight - BaseTool::kMinPointerY;
    };
    Vec2 aim;
    bool keep = false;
    if (target_)
        for (const Vec2& p : mask->remaining)
            if (Vec2::Distance(p, *target_) < 1e-4f) {
                keep = reachable(p, aim);
                break;
            }
    if (!keep) {
        target_.reset();
        targetFrames_ = 0;
        float best = std::numeric_limits<float>::max();
        for (const Vec2& p : mask->remaining) {
            Vec2 a;
            if (!reachable(p, a)) continue;
            const float d = Vec2::Distance(a, tool->workingPoint);
            if (d < best) {
                best = d;
                target_ = p;
                aim = a;
            }
        }
    }
    if (!target_) {
        if (stride_ > 1) {
            stride_ = std::max(1, stride_ / 2);  // finer cells: what is left lies between the samples
            unreachable_.clear();
        }
        return;
    }
    if (++targetFrames_ > kTargetPatience) {
        unreachable_.insert(PointKey(*target_));
        target_.reset();
        return;
    }
    // Tape erases where it is let go: over its target, let go (and press it again for the next).
    if (probe.stepKind() == StepType::TapeClean && Vec2::Distance(tool->workingPoint, aim) <= 0.25f * mask->brushRadius) {
        Release();
        return;
    }
    MoveTowards(aim - tool->offsetSpawn + grab_, tool->isSpray ? kSprayStep : kWipeStep);
}

bool Autoplayer::DragPieceTo(Vec2 position, Vec2 target) {
    if (Vec2::Distance(position, target) <= kArrival) return true;
    // The piece follows the pointer at the press offset.
    MoveTowards(pointerWorld() + (target - position), kPieceStep);
    return false;
}

std::optional<Vec2> Autoplayer::ThrowTarget(const LevelProbe& probe, Vec2 from, bool upOnly) const {
    const engine::Rect view = LevelProbe::ViewRect();
    if (upOnly) {  // straight up from where it is, the nearest point that throws
        for (float y = from.y + kThrowGrid; y <= view.yMax() - kViewMargin; y += kThrowGrid) {
            const Vec2 p{from.x, y};
            if (probe.ThrowsAt(p) && probe.ThrowsAt(p + Vec2{0, kThrowSafety}) && probe.ThrowsAt(p - Vec2{0, kThrowSafety}))
                return p;
        }
        return std::nullopt;
    }
    std::optional<Vec2> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (float y = view.y + kViewMargin; y <= view.yMax() - kViewMargin; y += kThrowGrid)
        for (float x = view.x + kViewMargin; x <= view.xMax() - kViewMargin; x += kThrowGrid) {
            const Vec2 p{x, y};
            const float d = Vec2::Distance(p, from);
            if (d >= bestDistance || !probe.ThrowsAt(p)) continue;
            if (!probe.ThrowsAt(p + Vec2{kThrowSafety, 0}) || !probe.ThrowsAt(p - Vec2{kThrowSafety, 0}) ||
                !probe.ThrowsAt(p + Vec2{0, kThrowSafety}) || !probe.ThrowsAt(p - Vec2{0, kThrowSafety}))
                continue;
            best = p;
            bestDistance = d;
        }
    return best;
}

void Autoplayer::PlayThrow(const LevelProbe& probe) {
    const std::vector<LevelProbe::Piece> trash = probe.Trash();
    if (held_) {
        const auto held = std::find_if(trash.begin(), trash.end(),
                                       [&](const LevelProbe::Piece& p) { return p.object == heldObject_; });
        if (held == trash.end() || !dropTarget_ || ++heldFrames_ > kPieceFrames) {
            Release();
            return;
        }
        if (!DragPieceTo(held->position, *dropTarget_)) return;
        // Arrived: let go if the level still throws here (a bin may have moved meanwhile), else aim again.
        if (probe.ThrowsAt(held->position))
            Release();
        else
            dropTarget_ = ThrowTarget(probe, held->position, held->upOnly);
        return;
    }
    for (const LevelProbe::Piece& piece : trash) {
        const uint64_t key = KeyOf(piece.object);
        if (!piece.usable || refused_.count(key)) continue;
        // A piece under a cover (the scene load's, a popup's) is tried again on a later frame, not given up.
        const std::optional<Vec2> press = LevelProbe::PressPoint(piece.object.get());
        if (!press) continue;
        // No place that throws yet (a can still sliding in): wait for one rather than give the piece up.
        const std::optional<Vec2> target = ThrowTarget(probe, piece.position, piece.upOnly);
        if (!target) continue;
        if (++attempts_[key] > kAttemptsPerPiece) {
            refused_.insert(key);
            continue;
        }
        Press(*press, piece.object);
        grab_ = *press - piece.position;
        dropTarget_ = target;
        return;
    }
}

bool Autoplayer::PlayPieces(const std::vector<LevelProbe::Piece>& items) {
    if (held_) {
        const auto held = std::find_if(items.begin(), items.end(),
                                       [&](const LevelProbe::Piece& p) { return p.object == heldObject_; });
        if (held == items.end() || !dropTarget_ || ++heldFrames_ > kPieceFrames) {
            Release();
            return true;
        }
        dropTarget_ = held->target;  // a slot may move
        if (DragPieceTo(held->position, *dropTarget_)) Release();
        return true;
    }
    for (const LevelProbe::Piece& piece : items) {
        const uint64_t key = KeyOf(piece.object);
        if (!piece.usable || !piece.hasTarget || refused_.count(key)) continue;
        // An item still popping in (or covered) is tried again on a later frame, not given up.
        const std::optional<Vec2> press = LevelProbe::PressPoint(piece.object.get());
        if (!press) continue;
        if (++attempts_[key] > kAttemptsPerPiece) {
            refused_.insert(key);
            continue;
        }
        Press(*press, piece.object);
        grab_ = *press - piece.position;
        dropTarget_ = piece.target;
        return true;
    }
    return true;
}

bool Autoplayer::PlayTouch(const LevelProbe& probe, const std::vector<LevelProbe::Target>& targets,
                           std::optional<Vec2> contactOverride) {
    const std::optional<LevelProbe::Tool> tool = probe.StepTool();
    const std::optional<Vec2> contact = contactOverride ? contactOverride : probe.ToolContact();
    if (!held_) {
        if (targets.empty()) {
            // Every target is done: the release after the goal ends the step, so tap now and then.
            if (idleFrames_++ % kIdleTapFrames == 0) TapFree();
            return true;
        }
        if (!tool || !tool->usable || world_.time().time - stepStarted_ < kToolSettle) return true;
        if (const std::optional<Vec2> press = LevelProbe::PressPoint(tool->tool->sceneObject())) {
            Press(*press, tool->tool->sceneObject());
            grab_ = *press - tool->position;
        }
        return true;
    }
    ++heldFrames_;
    if (!tool || heldObject_.get() != tool->tool->sceneObject() || targets.empty() || !contact) {
        Release();
        return true;
    }
    if (!tool->dragging) {
        if (heldFrames_ > kPressFrames) Release();  // the press was refused
        return true;
    }
    // Keep the target in hand while it is left, else take the nearest one not given up.
    const LevelProbe::Target* target = nullptr;
    for (const LevelProbe::Target& t : targets)
        if (KeyOf(t.object) == touchKey_) target = &t;
    if (!target) {
        float best = std::numeric_limits<float>::max();
        for (const LevelProbe::Target& t : targets) {
            if (refused_.count(KeyOf(t.object))) continue;
            const float d = Vec2::Distance(t.position, *contact);
            if (d < best) {
                best = d;
                target = &t;
            }
        }
        if (!target) {
            Release();
            return true;
        }
        touchKey_ = KeyOf(target->object);
        touchFrames_ = 0;
        away_.reset();
    }
    const Vec2 goal = away_ ? *away_ : target->position;
    if (Vec2::Distance(*contact, goal) > kArrival) {
        MoveTowards(pointerWorld() + (goal - *contact), kTouchStep);
        return true;
    }
    if (away_) {
        away_.reset();  // off it: now back onto it
        return true;
    }
    // On the target and it is still there: a touch during a tool's pause is not taken, so step off it
    // and come back (a new touch).
    if (++touchFrames_ > kTouchPatience) {
        touchFrames_ = 0;
        if (++attempts_[touchKey_] > kTouchTries) {
            refused_.insert(touchKey_);
            touchKey_ = 0;
            return true;
        }
        away_ = target->position + Vec2{0, target->bounds.height / 2 + 1.0f};
    }
    return true;
}

bool Autoplayer::PlayPlug(const LevelProbe& probe, bool unplug) {
    const std::optional<LevelProbe::Plug> plug = probe.WirePlugInPlay();
    if (!held_) {
        if (!plug || !plug->usable) return true;  // placed by the level, or not yet free
        const uint64_t key = KeyOf(plug->object);
        if (refused_.count(key)) return true;
        const std::optional<Vec2> press = LevelProbe::PressPoint(plug->object.get());
        if (!press) return true;
        if (++attempts_[key] > kAttemptsPerPiece) {
            refused_.insert(key);
            return true;
        }
        Press(*press, plug->object);
        return true;
    }
    if (!plug || heldObject_ != plug->object || !plug->usable || ++heldFrames_ > kPieceFrames) {
        Release();
        return true;
    }
    // The plug takes the pointer's height within its band: off its socket as far as it goes, or onto it.
    // A little inside the band, so that rounding never puts the pointer just outside it.
    const float lo = plug->yMin + kBandInset, hi = std::max(lo, plug->yMax - kBandInset);
    const float far = std::fabs(hi - plug->socket.y) >= std::fabs(lo - plug->socket.y) ? hi : lo;
    const float y = unplug ? far : std::clamp(plug->socket.y, lo, hi);
    if (std::fabs(plug->position.y - y) <= kArrival && heldFrames_ > 1) {
        Release();
        return true;
    }
    const Vec2 at = pointerWorld();
    MoveTowards({at.x, y}, kPieceStep);
    return true;
}

}  // namespace autoplay
