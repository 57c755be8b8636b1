#pragma once
// The plain step-list level: the base's four step kinds and nothing else. On its first frame it runs
// the base initialisation a second time, so step 0 is entered again then.
#include "gameplay/BaseLvType1.h"

class Lv2Custom : public BaseLvType1 {
    TH_COMPONENT(Lv2Custom)
public:
    void OnStart() override;
};
