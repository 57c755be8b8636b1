#pragma once
// The tape of the tape-clean step: the mask erases once per release (its tape mode); a release of the
// right tool sounds TapeClean.
#include "gameplay/CleanObject.h"

class TapeCleanTool : public CleanObject {
    TH_COMPONENT(TapeCleanTool)
public:
    void OnPointerUp(const engine::PointerEvent& e) override;
};
