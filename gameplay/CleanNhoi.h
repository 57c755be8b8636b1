#pragma once
// A wiping tool that carries, as a child object named "Clean", the sweeper of the stuffing bits.
#include "gameplay/CleanObject.h"

class CleanNhoi : public CleanObject {
    TH_COMPONENT(CleanNhoi)
};
