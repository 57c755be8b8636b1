// The image cross-fade through the real frame loop: the temporary child and both alphas in the middle
// and at the end, the picture taken over, and the child gone when the tween is killed or the image dies.
#include <gtest/gtest.h>

#include <memory>

#include "CoreTestSupport.h"
#include "core/ImageDOCrossfade.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class ImageDOCrossfadeTest : public CoreTest {
protected:
    // The default member initialisers below run before this body, so before_ already holds its
    // sprite when it is assigned here. The scene owns the objects; the fixture keeps only a plain
    // pointer to the image.
    ImageDOCrossfadeTest() {
        auto* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* object = engine::SceneObject::Create("Picture", canvas);
        engine::RectTransform::Of(object)->SetSizeDelta({300, 200});
        image_ = object->AddComponent<engine::Image>();
        image_->sprite = before_;
        image_->preserveAspect = true;
    }
    // Steps whole frames until the time is covered. The 1e-9 slack absorbs rounding in the summed
    // t, so 0.5 s gives 30 ticks and not 31.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world_.Tick(kFrame);
    }
    // Searches anew at each call through image_, so it must not be called once image_ is null.
    engine::SceneObject* Child() const { return image_->gameObject()->Find(ImageDOCrossfade::kChildName); }

    std::shared_ptr<engine::Sprite> before_ = engine::Sprite::Create(engine::Texture::Create(4, 4, {255, 0, 0, 255}));
    std::shared_ptr<engine::Sprite> after_ = engine::Sprite::Create(engine::Texture::Create(4, 4, {0, 0, 255, 255}));
    engine::Image* image_ = nullptr;
};

TEST_F(ImageDOCrossfadeTest, FadesThroughTheTemporaryChildAndEndsOnTheNewPicture) {
    int completions = 0;
    // The callback holds completions by reference, so the counter has to outlive the tween.
    engine::TweenHandle tween = ImageDOCrossfade::DOCrossfadeImage(image_, after_, 1.0f, [&] { ++completions; });
    ASSERT_TRUE(Child());
    auto* clone = Child()->GetComponent<engine::Image>();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->sprite, after_);
    EXPECT_TRUE(clone->preserveAspect);
    EXPECT_EQ(engine::RectTransform::Of(Child())->anchorMax(), (engine::Vec2{1, 1})) << "stretched over the image";

    Run(0.5);
    // Half of the 1 s fade has run, so the expected alpha is the default ease at 0.5, and the old
    // picture has the rest up to 1.
    const float middle = engine::EaseValue(engine::kDefaultEase, 0.5f);
    EXPECT_NEAR(clone->alpha(), middle, 0.02f);
    EXPECT_NEAR(image_->alpha(), 1 - middle, 0.02f);
    EXPECT_EQ(image_->sprite, before_);
    EXPECT_EQ(completions, 0);

    // Brings the total to 1.1 s, a little past the end, so the checks don't hang on the exact last
    // frame. The clone may not be read from here on, as it goes with the child.
    Run(0.6);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(image_->sprite, after_);
    EXPECT_FLOAT_EQ(image_->alpha(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Child(), nullptr);
}

TEST_F(ImageDOCrossfadeTest, AKilledFadeOrADeadImageLeavesNoChildAndNoCompletion) {
    struct Case {
        const char* name;
        bool destroyImage;  // else the tween is killed
    };
    for (const Case& c : {Case{"killed", false}, Case{"image destroyed", true}}) {
        SCOPED_TRACE(c.name);
        if (!image_) {
            engine::SceneObject* object = engine::SceneObject::Create("Picture");
            image_ = object->AddComponent<engine::Image>();
            image_->sprite = before_;
        }
        int completions = 0;
        engine::TweenHandle tween = ImageDOCrossfade::DOCrossfadeImage(image_, after_, 1.0f, [&] { ++completions; });
        // A Ref turns false when its object is destroyed, which a raw pointer could not show.
        engine::Ref<engine::SceneObject> child(Child());
        Run(0.5);
        ASSERT_TRUE(child);
        if (c.destroyImage) {
            engine::SceneObject::Destroy(image_->gameObject());
            // Cleared at once because the pointer would dangle; the null also tells the check at
            // the end to leave the sprite alone.
            image_ = nullptr;
        } else {
            tween.Kill();
        }
        // The total is now 1.5 s, so a fade that had survived would have passed its 1 s end and
        // counted a completion.
        Run(1.0);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(child);
        EXPECT_EQ(completions, 0);
        if (image_) {
            EXPECT_EQ(image_->sprite, before_);
        }
    }
}

// No image to fade is a caller's mistake: a release build logs it, starts nothing and creates nothing.
TEST_F(ImageDOCrossfadeTest, ANullImageIsRefusedInARelease) {
    // With this handler a failed assertion is logged and execution goes on, which lets the test
    // reach the refusal behind it.
    engine::assertion::ScopedHandler handler(engine::assertion::LogHandler);
    engine::log::ScopedCapture capture;
    // Counted after the fixture has built its own objects, so an equal count later means that no
    // child was added.
    const size_t objects = world_.objectCount();
    int completions = 0;
    engine::TweenHandle tween = ImageDOCrossfade::DOCrossfadeImage(nullptr, after_, 0.5f, [&] { ++completions; });
    EXPECT_FALSE(tween);
    Run(1.0);
    EXPECT_EQ(world_.objectCount(), objects);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(image_->sprite, before_);
    EXPECT_TRUE(capture.Contains("DOCrossfadeImage needs the image to fade"));
}

}  // namespace
