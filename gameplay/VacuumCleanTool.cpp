/*
 * Hides tagged pieces on contact and lowers the level's remaining count through a reference, so
 * the level sees the change directly.
 */
#include "gameplay/VacuumCleanTool.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/LevelCounters.h"

void VacuumCleanTool::OnTriggerEnter(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(kPieceTag)) return;
    engine::log::Info("trigger trash vacuum");
    other->gameObject()->SetActive(false);
    // The count belongs to a separate interface, hence the cast. If it fails, the piece is already
    // hidden and only an error is logged.
    if (auto* yard = dynamic_cast<VacuumLevel*>(level.get()))
        --yard->NumOfActiveVacuum();
    else
        TH_LOG_ERROR("VacuumCleanTool ", sceneObject()->name(), ": level keeps no vacuum count; not counted");
}

void VacuumCleanTool::Fields(engine::FieldVisitor& v) { v.Field("level", level); }

void VacuumCleanTool::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "level", level);
}
