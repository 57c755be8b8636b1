#pragma once
// Field listing helpers of the UI components: most values go straight to the visitor; sprites are
// listed as "spr:" asset references, rectangles as {x, y, width, height} records.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"

namespace engine::detail {

template <class T>
void UiField(FieldVisitor& visitor, std::string_view name, T& value) {
    visitor.Field(name, value);
}

inline void UiField(FieldVisitor& visitor, std::string_view name, std::shared_ptr<Sprite>& sprite) {
    AssetRef<Sprite> ref;
    if (sprite) ref.Set(sprite->assetPath().empty() ? std::string() : "spr:" + sprite->assetPath(), sprite);
    visitor.Field(name, ref);
    if (!visitor.IsReading()) return;
    sprite = ref.Shared();
    // Until a sprite resolver is installed, load the file straight from the assets folder.
    if (!sprite && !ref.empty() && !AssetResolvers::Has(AssetPrefix<Sprite>::value))
        sprite = Sprite::Load(std::string(ref.path()));
}

struct RectRecord {
    Rect& rect;
    void Fields(FieldVisitor& v) {
        v.Field("x", rect.x);
        v.Field("y", rect.y);
        v.Field("width", rect.width);
        v.Field("height", rect.height);
    }
};

inline void UiField(FieldVisitor& visitor, std::string_view name, Rect& rect) {
    RectRecord record{rect};
    visitor.Field(name, record);
}

}  // namespace engine::detail
