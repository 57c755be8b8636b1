#pragma once
// A read-only view of the level in play, for the autoplayer and tests: which step plays and what it
// wants, where its tool, mask, trash and items are, where a press would land, and whether an overlay
// waits for a tap. Nothing here changes the level or calls its step logic; the only call into the
// level is ShouldThrowTrash, a query of the throw rule.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "gameplay/StepType.h"

class BaseCustomLv;
class BaseLvType1;
class BaseTool;
class AnimSpriteMask;
class StepLevelView;
namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

class LevelProbe {
public:
    struct Tool {
        engine::Ref<BaseTool> tool;
        bool usable = false;    // active and taking presses (not sliding)
        bool dragging = false;  // held by the pointer now
        engine::Vec2 position;
        engine::Vec2 workingPoint;  // position + offsetSpawn: where it erases and stamps
        engine::Vec2 offsetSpawn;
        bool isSpray = false;
        float timeSpawn = 0;  // spray tools: seconds between stamps
    };
    struct Mask {
        bool loaded = false;
        float percentDelete = 0;
        float brushRadius = 0;  // the step tool's erSize in world units
        engine::Rect reach;     // world box of the mask's collider: a working point outside never erases
        // Opaque pixels still to erase, one per `stride` x `stride` cell, as world points.
        std::vector<engine::Vec2> remaining;
    };
    struct Piece {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 position;
        bool usable = false;  // active, collider live and taking presses
        bool hasTarget = false;
        engine::Vec2 target;  // arrange items: their slot
        bool upOnly = false;  // follows the finger only upward, within a narrow band of the press
    };
    // Something a tool works on by touching it (a screw, a fabric piece, a vacuum piece).
    struct Target {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 position;  // its collider's centre
        engine::Rect bounds;    // its collider's world box
    };
    // A plug on a wire: it moves only vertically, between yMin and yMax.
    struct Plug {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 position;
        float yMin = 0, yMax = 0;
        engine::Vec2 socket;    // where plugged
        bool plugged = false;
        bool usable = false;    // takes presses and drags now
    };

    // The level being played: the first active level script of the loaded scenes, or null.
    static BaseCustomLv* FindLevel();

    explicit LevelProbe(BaseCustomLv* level);

    BaseCustomLv* level() const { return level_; }
    bool valid() const { return level_ != nullptr; }
    // The level script's registered type name ("Lv2Custom").
    std::string ClassName() const;

    bool finished() const;       // won, lost, or showing its win
    bool winShowing() const;     // between the win and its report
    int stepIndex() const;
    int stepCount() const;
    StepType stepKind() const;   // None when the level has no step list
    bool winStep() const;        // the goal is reached and waits for the release
    bool finishStep() const;
    float percentStep() const;
    int goal() const;            // percent of the mask the step in play asks for
    int wrongTools() const;
    bool usingCorrectTool() const;
    bool gamePlaying() const;    // the game state lets tools and pieces take input

    // The step's tool, when the step has one.
    std::optional<Tool> StepTool() const;
    // Every tool of the level (step-list levels), for avoiding wrong picks.
    std::vector<engine::Ref<BaseTool>> Tools() const;
    // The level's erasable mask; `stride` in mask pixels.
    std::optional<Mask> StepMask(int stride) const;
    // True when the tool's working point at `world` erases (it lies over the mask's collider).
    bool MaskReaches(engine::Vec2 world) const;
    // Trash the throw step in play still has to throw.
    std::vector<Piece> Trash() const;
    // True when a trash released with its position at `world` is thrown.
    bool ThrowsAt(engine::Vec2 world) const;
    // The throw steps' keep or throw area, lower-left and upper-right (levels with both markers).
    std::optional<engine::Rect> KeepArea() const;
    // Arrange items shown and not yet on their slot, with the slot as target (an item scaled to
    // nothing waits for its batch).
    std::vector<Piece> Items() const;
    // Arrange items anywhere under the level, shown inside the view and not yet on their slot, with
    // the slot as target: for levels whose arrange steps keep item lists of their own.
    std::vector<Piece> ItemsInView() const;
    // Parts of a take-apart or put-back step the step accepts now, with where to drop each (a drop
    // point outside the view is mirrored to the other side of the part).
    std::vector<Piece> Parts() const;
    // Screws the screwdriver turns on touch now (usable, in or out).
    std::vector<Target> TurnableScrews() const;
    // Repair screws the player may drag and has not put back, with their hole as target.
    std::vector<Piece> LooseScrews() const;
    // Fabric pieces ("FabricPiece") still to cut: shown, collider live, not cut by the level's scissors.
    std::vector<Target> FabricPieces() const;
    // What the step tool still has to reach with its own position, as the level lists it.
    std::vector<Target> LevelTouchTargets() const;
    // Pieces tagged "TrashVacuum" still to pick up.
    std::vector<Target> VacuumPieces() const;
    // Where the step tool works by touch, in world space: its tip (a child collider tagged "Screw"),
    // its nozzle (a vacuum trigger), else its own collider's centre.
    std::optional<engine::Vec2> ToolContact() const;
    // A collect step: the items its catching head has still to take, and where that head catches (the
    // centre of its collider); none while the step in play collects nothing.
    std::vector<Target> CollectTargets() const;
    std::optional<engine::Vec2> CatchContact() const;
    // Press points of the objects the step in play waits to have tapped, which take a tap now.
    std::vector<engine::Vec2> TapPoints() const;
    // The level's first shown wire plug.
    std::optional<Plug> WirePlugInPlay() const;
    // Logical screen points that reach the buttons of the level's own tree which react now.
    std::vector<engine::Vec2> LevelButtons() const;
    // Logical screen points of the buttons the step in play waits to have pressed.
    std::vector<engine::Vec2> StepButtons() const;
    // Logical screen points of the level's buttons that react now and have a click listener (a tap on
    // one without does nothing).
    std::vector<engine::Vec2> ListeningButtons() const;

    // The tutorial overlay: blocking while its focus panel shows (play is paused); a tap on its hole
    // button or, failing that, its dark button closes it once that button reacts.
    struct Overlay {
        bool blocking = false;
        std::optional<engine::Vec2> hole;  // logical screen points that reach the button, when it reacts
        std::optional<engine::Vec2> dark;
    };
    static Overlay TutorialOverlay();

    // A world point inside `object`'s collider where a press reaches that collider (front-most, not
    // under the UI); none when no such point is found.
    static std::optional<engine::Vec2> PressPoint(const engine::SceneObject* object);
    // A world point where a press reaches no tool, trash or piece (a release there only ends a step).
    static std::optional<engine::Vec2> FreePoint();
    // The world rectangle the main camera shows.
    static engine::Rect ViewRect();

private:
    BaseLvType1* stepList() const;
    StepLevelView* view() const;  // levels of another family with a step list

    BaseCustomLv* level_ = nullptr;
};
