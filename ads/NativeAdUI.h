#pragma once
// The view of one native ad, made from a view template; the native adapters fill it. Any element
// may be absent in a template. `stars` holds the five star images of the rating.
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class NativeAdUI : public engine::Behaviour {
public:
    TH_COMPONENT(NativeAdUI)
    void Fields(engine::FieldVisitor& visitor) override;

    engine::Ref<engine::RawImage> adIcon;
    engine::Ref<engine::RawImage> adChoices;
    engine::Ref<engine::RawImage> adImage;
    // Registered with the network as the ad's image view; nothing sets its texture.
    engine::Ref<engine::RawImage> adImageBlur;
    engine::Ref<engine::Text> adHeadline;
    engine::Ref<engine::Text> adBody;
    engine::Ref<engine::Text> adCallToAction;
    engine::Ref<engine::Text> adAdvertiser;
    std::vector<engine::Ref<engine::Image>> stars;
    // Holds the stars; shown or hidden as a whole.
    engine::Ref<engine::SceneObject> starObject;
};
