#pragma once
// What a level with an ordered step list shows the probes beyond BaseCustomLv: the step in play, the
// tools, the trash still to throw and the throw rule. The step-list base is read directly; level
// families of their own implement this.
#include <optional>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "gameplay/StepType.h"

class BaseTool;
class TrashOb;
namespace engine {
class Button;
class SceneObject;
}

class StepLevelView {
public:
    virtual ~StepLevelView() = default;

    virtual int StepIndex() const = 0;
    virtual int StepCount() const = 0;
    // None past the end of the list.
    virtual StepType StepKind() const = 0;
    // True from the start of the win show until it reports the win.
    virtual bool IsWinShowing() const = 0;
    virtual std::vector<engine::Ref<BaseTool>> LevelTools() const = 0;
    // Trash of the throw step in play not yet thrown (empty while another kind plays).
    virtual std::vector<engine::Ref<TrashOb>> TrashToThrow() const = 0;
    // True when a trash item released with its position at (x, y) is thrown.
    virtual bool ThrowsAt(float x, float y) const = 0;
    // The throw rectangle's corners, lower-left then upper-right, when the level has both.
    virtual std::optional<engine::Rect> ThrowRect() const = 0;
    // True when a release now ends the step in play although no held frame flagged its goal (levels
    // that test their goal only on the release).
    virtual bool ReleaseEndsStep() const { return false; }
    // Objects the step tool still has to reach with its own position (screws it turns by touch).
    virtual std::vector<engine::Ref<engine::SceneObject>> TouchTargets() const { return {}; }

    // A part the step in play wants moved (taken away or put back) and where a release puts it right.
    struct PartGoal {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 target;
        bool canUse = false;  // the level takes its press now
    };
    // Parts of a take-apart or put-back step still to move that the step accepts now (empty otherwise).
    virtual std::vector<PartGoal> PartsToMove() const { return {}; }

    // A collect step: the items its tool's catching head has still to take, and that head (null when
    // the step in play collects nothing).
    virtual std::vector<engine::Ref<engine::SceneObject>> ItemsToCollect() const { return {}; }
    virtual engine::SceneObject* CatchingHead() const { return nullptr; }
    // Objects the step in play waits to have tapped (a cover, a valve) that take a tap now.
    virtual std::vector<engine::Ref<engine::SceneObject>> ObjectsToTap() const { return {}; }
    // Buttons of the level the step in play waits to have pressed (and no other of its buttons).
    virtual std::vector<engine::Ref<engine::Button>> ButtonsToPress() const { return {}; }
};
