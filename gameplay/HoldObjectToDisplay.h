#pragma once
// A hold tool under the name some templates use; it behaves exactly as HoldObject.
#include "gameplay/HoldObject.h"

class HoldObjectToDisplay : public HoldObject {
    TH_COMPONENT(HoldObjectToDisplay)
};
