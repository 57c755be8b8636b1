/*
 * Turns a mask component into a draw item flagged as a mask, carrying its alpha cutoff and the
 * back-to-front range it applies to. Each range end is held as a layer name and its sort key,
 * which the two setters and Fields keep in step.
 */
#include "engine/render/SpriteMask.h"

#include "engine/render/SortingLayers.h"
#include "engine/render/detail/RenderFields.h"
#include "engine/render/detail/SpriteQuad.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void SpriteMask::SetFrontSortingLayerName(std::string_view name) {
    frontLayer_ = SortingLayers::ValueOf(name);
    // The name is read back from the key, so an unknown name is stored as "Default" and not as it
    // was given.
    frontLayerName_ = SortingLayers::NameOf(frontLayer_);
}

void SpriteMask::SetBackSortingLayerName(std::string_view name) {
    backLayer_ = SortingLayers::ValueOf(name);
    backLayerName_ = SortingLayers::NameOf(backLayer_);
}

void SpriteMask::Fields(FieldVisitor& v) {
    detail::SpriteField(v, "sprite", sprite);
    v.Field("alphaCutoff", alphaCutoff);
    v.Field("isCustomRangeActive", isCustomRangeActive);
    // Visited through copies, so that a name read in goes through its setter and updates the sort
    // key too.
    std::string front = frontLayerName_, back = backLayerName_;
    v.Field("frontSortingLayer", front);
    v.Field("frontSortingOrder", frontSortingOrder);
    v.Field("backSortingLayer", back);
    v.Field("backSortingOrder", backSortingOrder);
    if (v.IsReading()) {
        if (front != frontLayerName_) SetFrontSortingLayerName(front);
        if (back != backLayerName_) SetBackSortingLayerName(back);
    }
}

Rect SpriteMask::bounds() const {
    if (!sprite) return {};
    return BoundsOf(detail::SpriteCorners(*sprite, sceneObject()->LocalToWorld()));
}

void SpriteMask::Submit(DrawList& list) {
    if (!sprite) return;
    DrawItem item;
    item.texture = sprite->texture();
    item.corners = detail::SpriteCorners(*sprite, sceneObject()->LocalToWorld());
    item.uv = detail::SpriteUvs(*sprite);
    item.isMask = true;
    item.alphaCutoff = alphaCutoff;
    item.maskHasRange = isCustomRangeActive;
    item.maskFrontLayer = frontLayer_;
    item.maskFrontOrder = frontSortingOrder;
    item.maskBackLayer = backLayer_;
    item.maskBackOrder = backSortingOrder;
    FillSorting(item);
    // Set after FillSorting so that these values win over whatever it wrote: a mask item carries
    // no material.
    item.material = nullptr;
    item.materialId = 0;
    list.Add(std::move(item));
}

}  // namespace engine
