#pragma once
// A loose bit of broken glass: caught, it falls at once.
#include "gameplay/GlassPhone.h"

class GlassPiece : public GlassPhone {
    TH_COMPONENT(GlassPiece)
};
