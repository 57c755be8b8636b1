// The native views' helpers: the star rating kept within 0..5, and image elements fitted to their
// texture without ever dividing by zero.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ads/NativeAdUtility.h"
#include "engine/render/Texture.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace {

// Checks two helpers of the native views: one fills a row of star images from a rating, the other
// fits a raw image to its texture. The fixture's World is built before each test body and
// destroyed after it, and the bodies create their scene objects while it exists. Both tests walk a
// table of cases with new objects for each row, so no row sees what an earlier one changed.
class NativeAdUtilityTest : public ::testing::Test {
protected:
    engine::World world;
};

TEST_F(NativeAdUtilityTest, StarRatingsAreKeptWithinZeroToFive) {
    struct Case {
        double value;
        bool holderShown;
        std::vector<float> fills;
    };
    // NaN fails every ordered comparison, so it needs a row of its own; it is expected to act like
    // 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Star i shows the part of the rating above i, limited to 0..1: 4.25 leaves 0.25 for the fifth
    // star, and 7 fills all five.
    const std::vector<Case> cases = {
        {0, false, {1, 1, 1, 1, 1}},  // the holder is hidden, the stars left as they were
        {3, true, {1, 1, 1, 0, 0}},
        {4.25, true, {1, 1, 1, 1, 0.25f}},
        {4.5, true, {1, 1, 1, 1, 0.5f}},
        {7, true, {1, 1, 1, 1, 1}},
        {-2, false, {1, 1, 1, 1, 1}},
        {nan, false, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto* holder = engine::SceneObject::Create("Stars");
        std::vector<engine::Image*> stars;
        for (int i = 0; i < 5; ++i) stars.push_back(engine::SceneObject::Create("Star", holder)->AddComponent<engine::Image>());
        NativeAdUtility::LoadStarRating(stars, holder, c.value);
        EXPECT_EQ(holder->activeSelf(), c.holderShown);
        std::vector<float> fills;
        for (auto* star : stars) fills.push_back(star->fillAmount);
        EXPECT_EQ(fills, c.fills);
    }
    NativeAdUtility::LoadStarRating({}, nullptr, 3);  // no stars: nothing to do
}

TEST_F(NativeAdUtilityTest, ImagesAreFittedToTheirTextureWithoutDividingByZero) {
    struct Case {
        int width, height;    // texture; 0 x 0: none
        float elementHeight;  // of the image element
        float ratio;
    };
    // A texture lower than its element gets 200 * 100 / (300 * 300), about 0.222, instead of its
    // own 2.0. An element height of 0 would make that divisor zero, so plain width / height is
    // expected there.
    for (const Case& c : {Case{1200, 600, 300, 2.0f}, Case{200, 100, 300, 200.0f * 100 / (300 * 300)},
                          Case{200, 100, 0, 2.0f}, Case{0, 0, 300, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " + std::to_string(c.elementHeight));
        auto* object = engine::SceneObject::Create("Image");
        engine::RectTransform::Of(object)->Place({0.5f, 0.5f}, {0, 0}, {300, c.elementHeight});
        auto* image = object->AddComponent<engine::RawImage>();
        NativeAdUtility::SetSizeImage(image, c.width ? engine::Texture::Create(c.width, c.height) : nullptr);
        auto* fitter = object->GetComponent<engine::AspectRatioFitter>();
        ASSERT_NE(fitter, nullptr);
        EXPECT_EQ(fitter->aspectMode, engine::AspectMode::FitInParent);
        EXPECT_NEAR(fitter->aspectRatio, c.ratio, 1e-4);
        EXPECT_TRUE(std::isfinite(fitter->aspectRatio));
    }
}

}  // namespace
