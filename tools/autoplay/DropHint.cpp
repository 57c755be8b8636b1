#include "tools/autoplay/DropHint.h"

#include <optional>

#include "engine/scene/SceneObject.h"
#include "gameplay/BaseTool.h"
#include "gameplay/LevelProbe.h"
#include "tools/autoplay/Autoplayer.h"

namespace autoplay {

namespace {

constexpr float kCarryStep = 0.3f;  // world units per frame

}  // namespace

bool PlayDropIntoArea(Autoplayer& player, const LevelProbe& probe) {
    const std::optional<LevelProbe::Tool> tool = probe.StepTool();
    const std::optional<engine::Rect> area = probe.KeepArea();
    if (!player.holding()) {
        // Sliding in, or dropped already and the level's sequence runs: wait.
        if (!tool || !tool->usable || !area) return true;
        if (const std::optional<engine::Vec2> press = LevelProbe::PressPoint(tool->tool->sceneObject()))
            player.Press(*press, tool->tool->sceneObject());
        return true;
    }
    if (!tool || !tool->dragging || !area) {
        player.Release();  // the level took the tool (or the press did not take)
        return true;
    }
    // The tool follows the pointer at its grab offset: move the pointer by what the tool still has to go.
    player.MoveTowards(player.pointerWorld() + (area->Center() - tool->position), kCarryStep);
    return true;
}

}  // namespace autoplay
