#pragma once
// Helpers of the native-ad views: fitting an image element to its texture, the star rating, and the
// texture size.
#include <memory>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {
class Image;
class Object;
class RawImage;
class SceneObject;
class Texture;
}  // namespace engine

class NativeAdUtility {
public:
    // Sets the aspect ratio of the element's fitter (adding one that fits in its parent) from the
    // texture (w x t) and the element's height h: w * k / h with k = t / h when t <= h, else h / t.
    // An element of no height takes the texture's own ratio, so nothing is divided by zero.
    static void SetSizeImage(engine::RawImage* adImage, const std::shared_ptr<engine::Texture>& texture);
    // Shows a rating on the five star images: whole stars full, the next one filled by the fraction.
    // The value is kept within 0..5 (not a number counts as 0); 0 hides the star holder.
    static void LoadStarRating(const std::vector<engine::Image*>& stars, engine::SceneObject* starObject, double value);
    // Width and height in pixels; (0, 0) without a texture.
    static engine::Vec2 GetSizeSprite(const std::shared_ptr<engine::Texture>& texture);
    // A missing reference or an engine object that was destroyed.
    static bool IsNullOrDestroyed(const engine::Object* object);
};
