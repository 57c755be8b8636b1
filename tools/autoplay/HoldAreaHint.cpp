#include "tools/autoplay/HoldAreaHint.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/BaseTool.h"
#include "gameplay/LevelProbe.h"
#include "gameplay/SprayDog.h"
#include "tools/autoplay/Autoplayer.h"

namespace autoplay {

namespace {

constexpr const char* kAreaTag = "AreaEffect";
constexpr float kCarryStep = 0.3f;  // world units per frame

// The first active object under `root` tagged as an area whose collider takes part in triggers.
const engine::Collider2D* LiveArea(const engine::SceneObject* root) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (root->CompareTag(kAreaTag))
        if (const auto* collider = root->GetComponent<engine::Collider2D>(); collider && collider->IsLive()) return collider;
    for (const engine::SceneObject* child : root->children())
        if (const engine::Collider2D* found = LiveArea(child)) return found;
    return nullptr;
}

}  // namespace

bool PlayHoldOverArea(Autoplayer& player, const LevelProbe& probe) {
    const std::optional<LevelProbe::Tool> tool = probe.StepTool();
    const engine::Collider2D* area = LiveArea(probe.level() ? probe.level()->sceneObject() : nullptr);
    if (!player.holding()) {
        if (!area) {
            // The area is done and no release ended the step yet: a press and release where nothing is picked.
            if (const std::optional<engine::Vec2> free = LevelProbe::FreePoint()) player.Press(*free, nullptr);
            return true;
        }
        if (!tool || !tool->usable) return true;  // sliding in: wait
        if (const std::optional<engine::Vec2> press = LevelProbe::PressPoint(tool->tool->sceneObject()))
            player.Press(*press, tool->tool->sceneObject());
        return true;
    }
    if (!area || !tool || !tool->dragging) {
        player.Release();  // the area was hidden (this release ends the step), or the press did not take
        return true;
    }
    // Where the tool should stand: its working point (a spout, a nozzle) on the area's centre when its
    // collider still overlaps the area there, else its collider's centre on the area's centre.
    const engine::Rect target = area->bounds();
    const auto* toolCollider = tool->tool->sceneObject()->GetComponent<engine::Collider2D>();
    const engine::Rect box = toolCollider ? toolCollider->bounds() : engine::Rect{tool->position.x, tool->position.y, 0, 0};
    engine::Vec2 goal = target.Center() - tool->offsetSpawn;
    const engine::Vec2 shift = goal - tool->position;
    const engine::Rect moved{box.x + shift.x, box.y + shift.y, box.width, box.height};
    const bool overlaps = moved.x < target.xMax() && target.x < moved.xMax() && moved.y < target.yMax() && target.y < moved.yMax();
    if (!overlaps) goal = tool->position + (target.Center() - box.Center());
    // The tool follows the pointer at its grab offset: move the pointer by what the tool still has to go.
    player.MoveTowards(player.pointerWorld() + (goal - tool->position), kCarryStep);
    return true;
}

bool PlaySprayOverArea(Autoplayer& player, const LevelProbe& probe) {
    const std::optional<LevelProbe::Tool> tool = probe.StepTool();
    const engine::Collider2D* area = LiveArea(probe.level() ? probe.level()->sceneObject() : nullptr);
    if (!player.holding()) {
        if (probe.winStep()) {
            // The goal was met without the release that ends the step: a press and release on nothing.
            if (const std::optional<engine::Vec2> free = LevelProbe::FreePoint()) player.Press(*free, nullptr);
            return true;
        }
        if (!area || !tool || !tool->usable) return true;  // the area is not live yet, or the tool slides in
        if (const std::optional<engine::Vec2> press = LevelProbe::PressPoint(tool->tool->sceneObject()))
            player.Press(*press, tool->tool->sceneObject());
        return true;
    }
    if (probe.winStep() || !area || !tool || !tool->dragging) {
        player.Release();  // the goal is met (this release ends the step), or the press did not take
        return true;
    }
    const auto* spray = dynamic_cast<const SprayDog*>(tool->tool.get());
    const engine::Collider2D* cone = spray && spray->_sprayArea
                                         ? spray->_sprayArea->sceneObject()->GetComponent<engine::Collider2D>()
                                         : nullptr;
    const engine::Vec2 from = cone ? cone->bounds().Center() : tool->workingPoint;
    // The tool follows the pointer at its grab offset: move the pointer by what the cone still has to go.
    player.MoveTowards(player.pointerWorld() + (area->bounds().Center() - from), kCarryStep);
    return true;
}

}  // namespace autoplay
