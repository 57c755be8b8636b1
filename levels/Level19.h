#pragma once
// A picture-list level with every level-base default: it starts nothing and never advances by itself,
// so it ends only when the countdown runs out (a loss) or the player skips it. No room row plays it.
#include "engine/scene/ComponentRegistry.h"
#include "gameplay/BaseCustomLv.h"

class Level19 : public BaseCustomLv {
    TH_COMPONENT(Level19)
};
