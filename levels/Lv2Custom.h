#pragma once
// The plain step-list level: the base's four step kinds and nothing else. On its first frame it runs
// the base initialisation a second time, so step 0 is entered again then. Until that frame its tools
// and pieces take no input (a press would be reset by it), and a level already won, lost or skipped
// by then is not started again.
#include <optional>

#include "gameplay/BaseLvType1.h"
#include "gameplay/PlayHost.h"

class Lv2Custom : public BaseLvType1 {
    TH_COMPONENT(Lv2Custom)
public:
    void OnCreate() override;
    void OnStart() override;

private:
    std::optional<PlayHost::InputHold> inputHold_;  // from creation to the second initialisation
};
