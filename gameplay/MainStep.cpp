/*
 * Switches steps in place: the three slots persist, so a slot the builder leaves untouched carries
 * over into the next step.
 */
#include "gameplay/MainStep.h"

#include "engine/log/Log.h"

void MainStep::Execute() {
    if (!onExecute.IsEmpty()) onExecute();
}

void MainStep::ChangeStep(const StepAction& stepAction) {
    engine::log::Info("111change");
    if (!onExit.IsEmpty()) onExit();
    if (stepAction) stepAction(onEnter, onExecute, onExit);
    if (!onEnter.IsEmpty()) onEnter();
}
