/*
 * Presents the view's elements to the engine's field visitor under fixed names. The keys are plain
 * strings, so renaming a member does not rename its key.
 */
#include "ads/NativeAdUI.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

void NativeAdUI::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("adIcon", adIcon);
    visitor.Field("adChoices", adChoices);
    visitor.Field("adImage", adImage);
    visitor.Field("adImageBlur", adImageBlur);
    visitor.Field("adHeadline", adHeadline);
    visitor.Field("adBody", adBody);
    visitor.Field("adCallToAction", adCallToAction);
    visitor.Field("adAdvertiser", adAdvertiser);
    visitor.Field("stars", stars);
    visitor.Field("starObject", starObject);
}
