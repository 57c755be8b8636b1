#pragma once
// A hint as a template may describe it: a picture, a text and where the text goes. Nothing reads it.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"

struct HintObject {
    engine::AssetRef<engine::Sprite> SpriteHint;
    std::string TextHint;
    engine::Vec2 PosText;

    void Fields(engine::FieldVisitor& v) {
        v.Field("SpriteHint", SpriteHint);
        v.Field("TextHint", TextHint);
        v.Field("PosText", PosText);
    }
};
