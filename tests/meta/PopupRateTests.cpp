// The shipped rating popup: the stars pop in and empty while the hand points; a star arms submit;
// four or five stars open the store page (the app id as "id") and report rate_45stars, fewer show
// the thank-you toast and report rate_13stars; only submitting closes it. From the settings it hides
// the settings until it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PopupLiteMessage.h"
#include "core/PopupUtility.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/PopupRate.h"
#include "meta/PopupSetting.h"
#include "meta/StorePage.h"
#include "tests/support/GameSceneTestSupport.h"

namespace popup_flow {
namespace {

// Opens the rating popup over the test scene and follows a rating from star tap to store page or
// toast. The store page goes through the device's URL hook, which SetUp points at the opened list,
// so tests read addresses there instead of launching anything. Device and StorePage hold global
// state, so both are reset before and after each test. Open() returns with the stars already in.
// Events() and Toast() read back what submitting reported and showed.
class PopupRateTest : public PopupFlowTest {
protected:
    void SetUp() override {
        engine::Device::Reset();
        // The hook captures this fixture, so it must not outlive the test; TearDown runs while the
        // fixture still exists.
        engine::Device::SetOpenUrlHook([this](const std::string& url) { opened.push_back(url); });
        StorePage::Reset();
        // Set explicitly because demo mode only logs the address, and the hook would then record
        // nothing.
        StorePage::SetMode(StorePage::Mode::Open);
    }
    void TearDown() override {
        engine::Device::Reset();
        StorePage::Reset();
    }
    // Opened as after a win: typed, over nothing; shown in full with its stars in.
    PopupRate* Open() {
        auto* popup = PopupSystem::GetOpenBuilder()
                          .SetType(PopupType::PopupRate)
                          .SetCurrentPopupBehaviour(CurrentPopupBehaviour::KeepShowing)
                          .Open<PopupRate>();
        // The second after the scale-in gives the five stars time to pop in; the first test
        // expects them at full scale on return.
        Run(ScalePopup::kAnimationSeconds + 1.0);
        return popup;
    }
    // Looks for the name anywhere in the dumped arguments of LogEvent calls, so an event whose
    // name contains another's would count for both.
    static int Events(const char* name) {
        int n = 0;
        for (const auto& call : Tracker::Calls())
            if (call.name == "LogEvent" && call.args.dump().find(name) != std::string::npos) ++n;
        return n;
    }
    // Gives an empty string when there is no toast or it has no text, so a missing toast fails the
    // comparison instead of crashing.
    std::string Toast() const {
        PopupLiteMessage* toast = PopupUtility::GetPopupLiteMessage();
        return toast && toast->messageText ? toast->messageText->text : "";
    }

    std::vector<std::string> opened;
};

TEST_F(PopupRateTest, StarsPopInAndEmptyWhileTheHandPointsAndNothingButSubmitClosesIt) {
    PopupRate* popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->stars.size(), 5u);
    ASSERT_EQ(popup->imageStars.size(), 5u);
    // Submit stays disabled until a star is chosen, so a rating without stars cannot be sent.
    EXPECT_FALSE(popup->btnSubmit->interactable);
    for (const auto& star : popup->stars) EXPECT_FLOAT_EQ(star->localScale().x, 1);
    Run(2.0);  // the stars have emptied and the hand is back
    for (const auto& image : popup->imageStars) EXPECT_FLOAT_EQ(image->alpha(), 0) << "emptied";
    EXPECT_TRUE(popup->hand->gameObject()->activeSelf());
    EXPECT_GT(popup->hand->alpha(), 0.9f);
    TapAt({40, 40});
    Key(engine::Key::Escape);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRate});
}

// The row states the expected store visit itself, so the four-star threshold is not worked out
// again in the test.
struct StarCase {
    int stars;
    bool store;
};

class PopupRateStarsTest : public PopupRateTest, public testing::WithParamInterface<StarCase> {};

TEST_P(PopupRateStarsTest, SubmittingOpensTheStoreForFourOrFiveAndThanksForFewer) {
    const StarCase& c = GetParam();
    PopupRate* popup = Open();
    ASSERT_TRUE(popup);
    // Stars count from 1 and the list from 0: a three-star row taps index 2.
    Tap(popup->stars[static_cast<size_t>(c.stars - 1)].get());
    EXPECT_EQ(popup->numOfStar, c.stars);
    EXPECT_TRUE(popup->btnSubmit->interactable);
    EXPECT_EQ(popup->hand->gameObject()->activeSelf(), c.stars != 5) << "five stars hide the hand";
    Run(0.6);
    // With three stars, images 0 to 2 must be full and 3 and 4 empty. The comparison is nearly
    // exact, so the fades have to finish within the 0.6 s above.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(popup->imageStars[static_cast<size_t>(i)]->alpha(), i < c.stars ? 1 : 0);

    Tap(popup->btnSubmit);
    // The popup leaves the stack at once, but its object lives on while it scales out; hence the
    // separate instance check at the end.
    EXPECT_TRUE(Stack().empty());
    if (c.store) {
        EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                                   engine::Device::AppId()});
        EXPECT_EQ(Events("rate_45stars"), 1);
        EXPECT_EQ(Events("rate_13stars"), 0);
    } else {
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(Toast(), CustomLocalization::Get("rate_14star_message"));
        EXPECT_EQ(Events("rate_13stars"), 1);
        EXPECT_EQ(Events("rate_45stars"), 0);
    }
    Run(ScalePopup::kAnimationSeconds + 0.1);
    EXPECT_EQ(Instances<PopupRate>(), 0);
}

// Three and four sit on either side of the store threshold, and five is the one count that hides
// the hand.
INSTANTIATE_TEST_SUITE_P(Stars, PopupRateStarsTest,
                         testing::Values(StarCase{1, false}, StarCase{3, false}, StarCase{4, true}, StarCase{5, true}),
                         [](const testing::TestParamInfo<StarCase>& info) {
                             return std::to_string(info.param.stars) + "Stars";
                         });

TEST_F(PopupRateTest, TheStorePageTakesTheAppIdSettingAndDemoModeOnlyLogsIt) {
    std::string error;
    ASSERT_TRUE(StorePage::ApplySettings({{"appId", "com.example.tidy home&x"}, {"storeUrl", "https://store.example/"}}, error))
        << error;
    // The space becomes %20 and the ampersand %26; a bare ampersand would end the id and begin
    // another query parameter. The base's trailing slash is not doubled.
    EXPECT_EQ(StorePage::DetailsUrl(), "https://store.example/store/apps/details?id=com.example.tidy%20home%26x");
    // A file address is refused, and the error names the offending key so that a bad setting can
    // be found.
    EXPECT_FALSE(StorePage::ApplySettings({{"storeUrl", "file:///etc/passwd"}}, error));
    EXPECT_NE(error.find("storeUrl"), std::string::npos);
    EXPECT_FALSE(StorePage::ApplySettings({{"colour", "red"}}, error));
    EXPECT_NE(error.find("unknown key"), std::string::npos);

    // Changes the mode alone. The log line checked below still carries the custom store address,
    // so neither the refused settings nor this call replaced it.
    ASSERT_TRUE(StorePage::ApplySettings({{"mode", "demo"}}, error));
    engine::log::ScopedCapture capture;
    // Demo mode reports success although nothing is opened, so the return value does not prove
    // that the store was shown.
    EXPECT_TRUE(StorePage::Open());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(engine::Device::OpenedUrls().empty());
    EXPECT_TRUE(capture.sink().Contains("Store page (demo mode, not opened): https://store.example/store/apps/details"));
}

TEST_F(PopupRateTest, FromTheSettingsTheRatingHidesThemUntilItCloses) {
    auto* settings = PopupSystem::GetOpenBuilder().SetType(PopupType::PopupSettingGame).Open<PopupSetting>();
    ASSERT_TRUE(settings);
    Run(0.5);
    Tap(settings->rateButton);
    EXPECT_EQ(Stack(), (std::vector<PopupType>{PopupType::PopupSettingGame, PopupType::PopupRate}));
    Run(ScalePopup::kAnimationSeconds + 1.0);
    // Hidden means inactive but still on the stack, so the settings pointer stays usable and the
    // same popup returns later.
    EXPECT_FALSE(settings->gameObject()->activeSelf()) << "hidden meanwhile";
    PopupRate* rate = Top<PopupRate>();
    ASSERT_TRUE(rate);
    // Index 1 is two stars, which takes the toast path and opens no store page.
    Tap(rate->stars[1].get());
    Tap(rate->btnSubmit);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupSettingGame});
    EXPECT_TRUE(settings->gameObject()->activeSelf()) << "back";
}

}  // namespace
}  // namespace popup_flow
