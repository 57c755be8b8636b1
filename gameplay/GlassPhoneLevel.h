#pragma once
// What the tweezers need of the phone level: its list of glass bits still on the screen
// (liGlassPieces). The phone level derives from this beside BaseCustomLv.
#include <vector>

#include "engine/scene/Object.h"

class GlassPiece;

class GlassPhoneLevel {
public:
    virtual ~GlassPhoneLevel() = default;
    virtual std::vector<engine::Ref<GlassPiece>>& GlassPiecesOnScreen() = 0;
};
