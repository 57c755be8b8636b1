#pragma once
// Cross-fades a UI image to another picture: a temporary child image "TempCloneChild", stretched
// over the image with the same type and aspect setting, shows the new picture while one value tween
// (0 to 1 over `duration`, the default ease) sets the child's alpha to the value and the image's to
// 1 minus it. At the end the image takes the new picture at full alpha, the child is destroyed and
// `onComplete` runs. Killing the tween destroys the child too (the image keeps the alpha it had);
// a tween whose image was destroyed dies with it, silently.
#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class ImageDOCrossfade {
public:
    static constexpr const char* kChildName = "TempCloneChild";

    static engine::TweenHandle DOCrossfadeImage(engine::Image* image, std::shared_ptr<engine::Sprite> sprite, float duration,
                                                std::function<void()> onComplete = {});
};
