#pragma once
// One dirty surface of a mask group: the dirt picture shown through the level's erasable mask and the
// shape that is loaded into that mask when the surface comes into play. It has no behaviour.
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"

class MaskOb : public engine::Behaviour {
    TH_COMPONENT(MaskOb)
public:
    engine::Ref<engine::SpriteRenderer> disPlaySprRend;  // the dirt picture shown through the mask
    engine::AssetRef<engine::Sprite> maskSprite;         // the shape loaded into the erasable mask
    engine::AssetRef<engine::Sprite> maskSpriteDisPlay;  // read by level scripts

    void Fields(engine::FieldVisitor& v) override;
};
