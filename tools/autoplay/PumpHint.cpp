#include "tools/autoplay/PumpHint.h"

#include <optional>

#include "engine/scene/SceneObject.h"
#include "gameplay/BaseTool.h"
#include "gameplay/LevelProbe.h"
#include "tools/autoplay/Autoplayer.h"

namespace autoplay {

namespace {

constexpr float kCarryStep = 0.3f;  // world units per frame
constexpr float kOnTarget = 0.05f;  // well inside the level's reach of a place

}  // namespace

bool PlayReleaseOnTargets(Autoplayer& player, const LevelProbe& probe) {
    const std::optional<LevelProbe::Tool> tool = probe.StepTool();
    const std::vector<LevelProbe::Target> targets = probe.LevelTouchTargets();
    if (!player.holding()) {
        if (targets.empty()) {
            // Every place is done: a press and release where nothing is picked, until one ends the step.
            if (const std::optional<engine::Vec2> free = LevelProbe::FreePoint()) player.Press(*free, nullptr);
            return true;
        }
        if (!tool || !tool->usable) return true;  // sliding in, or busy at a place: wait
        if (const std::optional<engine::Vec2> press = LevelProbe::PressPoint(tool->tool->sceneObject()))
            player.Press(*press, tool->tool->sceneObject());
        return true;
    }
    if (targets.empty() || !tool || !tool->dragging) {
        player.Release();  // a tap, or the press did not take
        return true;
    }
    const engine::Vec2 goal = targets.front().position;
    if (engine::Vec2::Distance(tool->position, goal) <= kOnTarget) {
        player.Release();
        return true;
    }
    // The tool follows the pointer at its grab offset: move the pointer by what the tool still has to go.
    player.MoveTowards(player.pointerWorld() + (goal - tool->position), kCarryStep);
    return true;
}

}  // namespace autoplay
