// The ad button's rules over its seven remote settings and the clock shared with the ad facade, the
// remote handler's narrowing, and a click through the frame loop that shows an interstitial.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/AdvertisementManager.h"
#include "core/DateTimeUtility.h"
#include "core/PlayerData.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/AdStandIn.h"
#include "tests/support/AdsTestSupport.h"
#include "platform/RemoteConfigService.h"
#include "services/AdButton.h"
#include "services/AdButtonRemoteConfigHandler.h"
#include "services/AdButtonUtility.h"
#include "services/Tracker.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using H = AdButtonRemoteConfigHandler;
constexpr int64_t kSecond = DateTime::TicksPerSecond;

// Time in these tests moves by hand. now_ is the only clock the button's rules read here, so
// running frames does not change it, and each expected second is exact.
class AdButtonTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        H::ResetStatics();
        // The player data is a shared static, so the previous object is kept alive here and put
        // back by TearDown.
        saved_ = PlayerData::current;
        PlayerData::current = std::make_shared<PlayerData>();
        // A stamp of zero ticks puts the last ad far in the past, so the period between ads holds
        // nothing back unless a test sets a later stamp.
        PlayerData::current->tempData.lastTimeQDButonShowAd = 0;
        // The hour cases depend on a start at exactly 14:00: a start hour of 15 is still ahead,
        // and one hour later an end hour of 14 is over.
        now_ = DateTime::FromParts(2026, 3, 4, 14, 0, 0);
        // The clock must be in place before startPlayTime below, which takes the start of play
        // from it. The lambda holds this fixture, so TearDown has to remove it.
        AdButtonUtility::clock = [this] { return now_; };
        AdButtonUtility::ResetForTests();
        AdButtonUtility::startPlayTime();  // the facade's start
        platform::AdStandIn::Get().Reset();
        platform::AdStandIn::Get().mode = platform::AdStandIn::Mode::Scripted;
        platform::AdStandIn::Get().QueueInterstitial(platform::AdShowOutcome::Reward);
        ads_test::ReadyAdsOverStandIn();
        // Calls recorded during set-up are dropped, so a later LastCall can only find what the
        // test itself caused.
        Tracker::ClearCalls();
    }
    void TearDown() override {
        AdButtonUtility::clock = nullptr;
        AdButtonUtility::ResetForTests();
        H::ResetStatics();
        platform::AdStandIn::Get().Reset();
        ads_test::ClearAdOverrides();
        PlayerData::current = saved_;
        VantorTest::TearDown();
    }
public:
    // Takes whole seconds, and a negative count sets the clock back. It is public, like the fields
    // below, because the case lambdas reach it through a plain AdButtonTest reference, which
    // protected access would refuse.
    void Advance(int64_t seconds) { now_ = DateTime(now_.Ticks() + seconds * kSecond); }
    std::shared_ptr<PlayerData> saved_;
    DateTime now_;
};

TEST_F(AdButtonTest, RulesDecideInOrderWithTheSharedClock) {
    // Each case starts from a fresh SetUp, and arrange then changes only what the named rule looks
    // at. force is the argument given to ReadyToShowAd, ready the answer expected.
    struct Case {
        const char* name;
        std::function<void(AdButtonTest&)> arrange;
        bool force;
        bool ready;
    };
    // The two 90 s limits differ at the edge: play time passes at exactly 90 s, while the time
    // since the last ad must be more than 90 s. Forcing skips both waits, but not the bought
    // no-ads state, the remote switch or the need for a loaded ad. Most cases advance 200 s first,
    // so that play time cannot be what refuses.
    const Case cases[] = {
        {"90 s after the start", [](AdButtonTest& t) { t.Advance(90); }, false, true},
        {"89 s after the start", [](AdButtonTest& t) { t.Advance(89); }, false, false},
        {"forced right at the start", [](AdButtonTest&) {}, true, true},
        {"no ads bought", [](AdButtonTest& t) { t.Advance(200); PlayerData::current->noAds = true; }, true, false},
        {"switched off remotely", [](AdButtonTest& t) { t.Advance(200); H::qdbutton_show_ad = false; }, true, false},
        {"no interstitial ready",
         [](AdButtonTest& t) {
             t.Advance(200);
             // Drops the interstitial SetUp queued. The scripted mode is set again but nothing is
             // queued, so even a forced request finds no ad.
             platform::AdStandIn::Get().Reset();
             platform::AdStandIn::Get().mode = platform::AdStandIn::Mode::Scripted;
         },
         true, false},
        {"level below", [](AdButtonTest& t) { t.Advance(200); H::qdbutton_level = 3; PlayerData::current->level = 2; },
         false, false},
        {"level reached", [](AdButtonTest& t) { t.Advance(200); H::qdbutton_level = 3; PlayerData::current->level = 3; },
         false, true},
        {"too many rewarded",
         [](AdButtonTest& t) { t.Advance(200); PlayerData::current->tempData.rewardedVideoCount = 1001; }, false, false},
        {"last ad 90 s ago",
         [](AdButtonTest& t) {
             // With 200 s played, only the stamp decides: exactly 90 s since the last ad is still
             // too soon.
             t.Advance(200);
             PlayerData::current->tempData.lastTimeQDButonShowAd = t.now_.Ticks() - 90 * kSecond;
         },
         false, false},
        {"last ad 91 s ago",
         [](AdButtonTest& t) {
             t.Advance(200);
             PlayerData::current->tempData.lastTimeQDButonShowAd = t.now_.Ticks() - 91 * kSecond;
         },
         false, true},
        {"forced right after an ad",
         [](AdButtonTest& t) {
             t.Advance(200);
             // Stamps the current time, so no time at all has passed since the last ad; only force
             // lets this case through.
             AdButtonUtility::SaveShowAdTime();
         },
         true, true},
        {"before the start hour", [](AdButtonTest& t) { t.Advance(200); H::qdbutton_hour_start = 15; }, false, false},
        {"during the end hour",
         [](AdButtonTest& t) {
             // The end hour counts as a whole: with an end of 14, 14:59 is still allowed and
             // 15:00, the next case, is not.
             t.Advance(59 * 60);  // 14:59
             H::qdbutton_hour_end = 14;
         },
         false, true},
        {"after the end hour", [](AdButtonTest& t) { t.Advance(3600); H::qdbutton_hour_end = 14; }, false, false},
        {"clock set back", [](AdButtonTest& t) { t.Advance(-500); H::qdbutton_playtime = 0; }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once before the body, so tearing down first keeps the calls
        // paired; the last SetUp is matched by gtest's own TearDown.
        TearDown();
        SetUp();
        c.arrange(*this);
        EXPECT_EQ(AdButtonUtility::ReadyToShowAd(c.force), c.ready);
    }
}

TEST_F(AdButtonTest, TheRemoteHandlerGivesItsSevenKeysAndNarrowsIntegers) {
    H handler;
    const RemoteConfigDefaults defaults = handler.GetDefaults();
    ASSERT_EQ(defaults.size(), 7u);
    EXPECT_EQ(std::get<bool>(defaults.at("qdbutton_show_ad")), true);
    // Whole numbers are held as int64_t; std::get throws if the default was stored as another
    // type.
    EXPECT_EQ(std::get<int64_t>(defaults.at("qdbutton_playtime")), 90);
    EXPECT_EQ(std::get<int64_t>(defaults.at("qdbutton_hour_end")), 24);

    platform::RemoteConfigService& service = platform::RemoteConfigService::Instance();
    service.Reset();
    service.SetMode(platform::RemoteConfigService::Mode::Scripted);
    // The value is 4294967299. Its low 32 bits are 3, so narrowing to int gives 3.
    service.SetDefaultsAsync({{"qdbutton_level", (int64_t{1} << 32) + 3},
                              {"qdbutton_show_ad", false},
                              {"qdbutton_ad_period", std::string("not a number")}},
                             nullptr);
    handler.HandleData(service);
    EXPECT_EQ(H::qdbutton_level, 3);
    EXPECT_FALSE(H::qdbutton_show_ad);
    EXPECT_EQ(H::qdbutton_ad_period, 90);  // kept
    EXPECT_EQ(H::qdbutton_rewarded, 1000);  // absent: kept
    // The service is a single shared instance, so the scripted values are cleared before other
    // tests use it.
    service.Reset();
}

TEST_F(AdButtonTest, AClickRunsTheButtonFirstThenShowsTheInterstitialAndStampsTheClock) {
    engine::UiSystem::Install(world());
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvas);
    auto* object = engine::SceneObject::Create("Button", canvas);
    engine::RectTransform::Of(object)->Place({0.5f, 0.5f}, {0, 0}, {300, 120});
    object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<AdButton>();
    std::string order;
    button->onClick.AddListener([&] { order += "click;"; });
    // Presses and releases at the button's centre. The frame between lets the press be seen on its
    // own, and the three after the release give the click and the ad time to finish.
    const auto tap = [&] {
        const engine::Vec2 at = engine::RectTransform::Of(object)->ScreenPosition();
        world().input().InjectPointerDown(at);
        Frame();
        world().input().InjectPointerUp(at);
        Frame(3);
    };

    tap();  // within the first 90 s: nothing shown
    EXPECT_EQ(order, "click;");
    EXPECT_TRUE(platform::AdStandIn::Get().shows().empty());

    // 91 s of play passes the start rule, and the zero stamp passes the period rule, so the ad
    // queued in SetUp is shown.
    Advance(91);
    tap();
    EXPECT_EQ(order, "click;click;");
    ASSERT_EQ(platform::AdStandIn::Get().shows().size(), 1u);
    EXPECT_EQ(platform::AdStandIn::Get().shows()[0], "interstitial:AdButton");
    // Equality to the tick works because the frames run by tap leave now_ alone.
    EXPECT_EQ(PlayerData::current->tempData.lastTimeQDButonShowAd, now_.Ticks());
    ASSERT_TRUE(Tracker::LastCall("TrackAdInterstitial"));
    EXPECT_EQ(Tracker::LastCall("TrackAdInterstitial")->args["placement"], "AdButton");

    // Time and a newly queued ad satisfy the other rules, so the count staying at 1 comes from
    // this button's own switch.
    button->m_ShowAd = false;
    Advance(200);
    platform::AdStandIn::Get().QueueInterstitial(platform::AdShowOutcome::Reward);
    tap();
    EXPECT_EQ(platform::AdStandIn::Get().shows().size(), 1u);
}

}  // namespace
