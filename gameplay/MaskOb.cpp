/*
 * Hands the surface's three references to the field visitor, each under its member's name.
 */
#include "gameplay/MaskOb.h"

#include "engine/scene/FieldVisitor.h"

void MaskOb::Fields(engine::FieldVisitor& v) {
    v.Field("disPlaySprRend", disPlaySprRend);
    v.Field("maskSprite", maskSprite);
    v.Field("maskSpriteDisPlay", maskSpriteDisPlay);
}
