// The ad facade through the real frame loop over scripted adapters: the start-up latch, the gates of
// every full-screen format and what each caller hears, cool-downs, and the mended show failures.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertisementManager.h"
#include "ads/AdvertisementRemoteConfigHandler.h"
#include "core/DateTimeUtility.h"
#include "core/PlayerData.h"
#include "core/QDEventDispatcher.h"
#include "engine/runtime/World.h"
#include "engine/storage/Resources.h"
#include "engine/storage/ScopedDataFolder.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/ads/AdmobSdk.h"
#include "platform/ads/LevelPlaySdk.h"
#include "services/AdButtonUtility.h"
#include "services/MMPTracker.h"
#include "services/Tracker.h"
#include "tests/support/AdsTestSupport.h"

using ads_test::ScriptedAdapter;
using H = AdvertisementRemoteConfigHandler;

namespace {

enum class Kind { AppOpen, Interstitial, Rewarded, RewardedInterstitial };

// Builds one ADMOB item for each format listed below, whatever networks the priority names. The
// LevelPlay key is present even when LEVELPLAY is not in the priority, so a test brings that
// network in through the argument alone.
AdConfig OneItemPerFormat(std::vector<AdNetwork> priority) {
    AdConfig config;
    config.adPriority = std::move(priority);
    config.adNetworkConfig = std::vector<AdNetworkConfig>{{AdNetwork::LEVELPLAY, "levelplay-key-from-settings"}};
    // adConfig is an optional list that starts absent; it has to be created before push_back can
    // reach it.
    config.adConfig.emplace();
    for (AdFormat format : {AdFormat::OPENAD, AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED,
                            AdFormat::REWARDED_INTERSTITIAL, AdFormat::MREC})
        config.adConfig->push_back({true, AdNetwork::ADMOB, format, Platform::ANDROID, {"unit"}});
    return config;
}

// Drives the real facade with scripted adapters and a clock that the tests move by hand. The SDK
// singletons, the event dispatcher and PlayerData::current are process-wide, so they are reset
// around each test to keep one from reaching into the next.
class FacadeTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the clock and adapter hooks may point into the
    // fixture. Clearing comes first; the hooks and H::adConfig are set afterwards so that the
    // clearing calls cannot undo them.
    FacadeTest() {
        engine::Resources::SetRoot(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets");
        platform::AnalyticsService::Instance().Reset();
        platform::AnalyticsService::Instance().SetMode(platform::AnalyticsService::Mode::Scripted);
        platform::admob::AdmobSdk::Get().Reset();
        platform::levelplay::LevelPlaySdk::Get().Reset();
        platform::levelplay::AdQualitySdk::Get().Reset();
        QDEventDispatcher::Clears();
        Tracker::ClearCalls();
        ads_test::ClearAdOverrides();
        // Reads now_ on each call, so moving now_ is all a test needs to let a cool-down pass.
        AdButtonUtility::clock = [this] { return now_; };
        PlayerData::current = std::make_shared<PlayerData>();
        Install<AppOpenAdManager>(AdFormat::OPENAD);
        Install<InterstitialAdManager>(AdFormat::INTERSTITIAL);
        Install<RewardAdManager>(AdFormat::REWARDED);
        Install<RewardedInterstitialAdManager>(AdFormat::REWARDED_INTERSTITIAL);
        Install<BannerAdManager>(AdFormat::BANNER);
        Install<MrecAdManager>(AdFormat::MREC);
        H::adConfig = OneItemPerFormat({AdNetwork::ADMOB});
    }
    ~FacadeTest() override {
        ads_test::ClearAdOverrides();
        AdButtonUtility::clock = nullptr;
        PlayerData::current.reset();
        QDEventDispatcher::Clears();
        platform::MainThreadDispatcher::Clear();
        platform::admob::AdmobSdk::Get().Reset();
        platform::levelplay::LevelPlaySdk::Get().Reset();
        engine::Resources::ResetRoot();
    }
    template <class Manager>
    void Install(AdFormat format) {
        // ADMOB alone gets an adapter; for any other network the manager receives null. The
        // address stays valid because a std::map does not move its elements when others are
        // inserted, and operator[] creates the adapter on first use.
        Manager::adapterOverride = [this, format](AdNetwork network) -> AdAdapterInterface* {
            return network == AdNetwork::ADMOB ? &adapters_[format] : nullptr;
        };
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world_.Tick(1.0 / 60.0);
    }
    // The facade after its first frame, with both start-up events in and AdMob started.
    AdvertisementManager* Started() {
        AdvertisementManager* facade = AdvertisementManager::Instance();
        Frames();
        QDEventDispatcher::Notify(QDEventId::RemoteConfig);
        QDEventDispatcher::Notify(QDEventId::UMPAgree);
        Frames(3);  // the AdMob start answers on a later frame
        return facade;
    }
    // Every full-screen format loaded, and the last full-screen ad long ago.
    AdvertisementManager* Ready() {
        AdvertisementManager* facade = Started();
        for (AdFormat format : {AdFormat::OPENAD, AdFormat::INTERSTITIAL, AdFormat::REWARDED,
                                AdFormat::REWARDED_INTERSTITIAL})
            adapters_[format].FinishLoad();
        // The app's start counts as a full-screen ad; this jump takes the tests well past the
        // 90-second cool-downs.
        now_ = now_.AddSeconds(1000);
        return facade;
    }
    // Asks for one ad and appends a word for each callback, so an expected "close;fail;" also
    // fixes the order. App-open ads take no success callback and rewarded ads no close callback,
    // which is why those words are missing from their expected strings. The callbacks keep a
    // reference to heard and may run frames later, so the string has to outlive the ad.
    void Show(Kind kind, std::string& heard) {
        AdvertisementManager* facade = AdvertisementManager::Instance();
        auto note = [&heard](const char* what) { return [&heard, what] { heard += what; }; };
        switch (kind) {
            case Kind::AppOpen: facade->ShowAppOpenAd(note("close;"), note("fail;")); break;
            case Kind::Interstitial:
                facade->ShowInterstitialAd("GameWin_NextLevel", note("close;"), note("success;"), note("fail;"));
                break;
            case Kind::Rewarded: facade->ShowRewardedAd("GamePlay_Hint", note("success;"), note("fail;")); break;
            case Kind::RewardedInterstitial:
                facade->ShowRewardedInterstitialAd("GameWin_NextLevel", note("close;"), note("success;"), note("fail;"));
                break;
        }
    }
    static AdFormat FormatOf(Kind kind) {
        switch (kind) {
            case Kind::AppOpen: return AdFormat::OPENAD;
            case Kind::Interstitial: return AdFormat::INTERSTITIAL;
            case Kind::Rewarded: return AdFormat::REWARDED;
            case Kind::RewardedInterstitial: return AdFormat::REWARDED_INTERSTITIAL;
        }
        return AdFormat::OPENAD;
    }

    engine::ScopedDataFolder folder_;
    engine::World world_;
    DateTime now_ = DateTime::FromParts(2026, 12, 29, 20, 0, 0);
    // One adapter per format, shared by all cases of a test; the loops therefore restore flags
    // such as available and showing between cases.
    std::map<AdFormat, ScriptedAdapter> adapters_;
};

// Starts each case with all gates open, then closes exactly one, so the words heard can be put
// down to that gate. An empty expected string means that an ad was shown, either the one asked for
// or an interstitial in its place.
TEST_F(FacadeTest, EachGateRefusesWithWhatItsCallerMustHear) {
    enum class Gate { None, Loaded, AppShowAds, FormatSwitch, NoAds };
    struct Case {
        Kind kind;
        Gate broken;
        const char* heard;  // at once
    } cases[] = {
        {Kind::AppOpen, Gate::Loaded, "fail;"},
        {Kind::AppOpen, Gate::AppShowAds, "fail;"},
        {Kind::AppOpen, Gate::FormatSwitch, "fail;"},
        {Kind::AppOpen, Gate::NoAds, "fail;"},
        {Kind::Interstitial, Gate::Loaded, "close;fail;"},
        {Kind::Interstitial, Gate::AppShowAds, "close;fail;"},
        {Kind::Interstitial, Gate::FormatSwitch, "close;fail;"},
        {Kind::Interstitial, Gate::NoAds, "close;fail;"},
        {Kind::Rewarded, Gate::Loaded, "fail;"},
        {Kind::Rewarded, Gate::AppShowAds, ""},  // rewarded ads ignore the master switch ...
        {Kind::Rewarded, Gate::NoAds, ""},       // ... and the no-ads flag: shown
        // Refused rewarded interstitials become interstitials (which here are loaded and shown).
        {Kind::RewardedInterstitial, Gate::Loaded, ""},
        {Kind::RewardedInterstitial, Gate::FormatSwitch, ""},
        {Kind::RewardedInterstitial, Gate::NoAds, "close;fail;"},  // the interstitial is refused too
    };
    AdvertisementManager* facade = Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + "/" + std::to_string(static_cast<int>(c.broken)));
        H::appShowAds = H::appOpenAd = H::rewardedInterAd = H::fullAd = true;
        PlayerData::current->noAds = false;
        // An ad shown in the previous case could otherwise hold back this one through its
        // cool-down.
        now_ = now_.AddSeconds(1000);
        for (auto& [format, adapter] : adapters_) {
            adapter.available = true;
            adapter.showing = false;
        }
        switch (c.broken) {
            case Gate::None: break;
            case Gate::Loaded: adapters_[FormatOf(c.kind)].available = false; break;
            case Gate::AppShowAds: H::appShowAds = false; break;
            case Gate::FormatSwitch:  // the kind's own switch
                (c.kind == Kind::AppOpen ? H::appOpenAd : c.kind == Kind::Interstitial ? H::fullAd : H::rewardedInterAd) =
                    false;
                break;
            case Gate::NoAds: PlayerData::current->noAds = true; break;
        }
        std::string heard;
        Show(c.kind, heard);
        EXPECT_EQ(heard, c.heard);
        // Nothing is heard while an ad is up, and then the overlay is still shown, so the check
        // applies to refusals alone.
        if (*c.heard) {
            EXPECT_FALSE(facade->adsLoading->IsShown()) << "the overlay is hidden once refused";
        }
        // Looks at all adapters, since a refused rewarded interstitial can leave the INTERSTITIAL
        // adapter showing. The close and the frame come while heard is still in scope, because the
        // callbacks write to it.
        for (auto& [format, adapter] : adapters_)
            if (adapter.showing) adapter.Close();
        Frames();
    }
}

// Lets each ad go up, plays one network script and compares what the caller hears afterwards. Two
// rewards in one ad still give a single success, and a rewarded ad closed before its reward
// reports nothing.
TEST_F(FacadeTest, ShownAdsReportWhatTheirCallersExpect) {
    struct Case {
        Kind kind;
        std::function<void(ScriptedAdapter&)> network;
        const char* heard;
    } cases[] = {
        {Kind::AppOpen, [](ScriptedAdapter& a) { a.Close(); }, "close;"},
        {Kind::Interstitial, [](ScriptedAdapter& a) { a.Close(); }, "close;success;"},
        {Kind::Interstitial, [](ScriptedAdapter& a) { a.FailToPresent(); }, "close;fail;"},
        {Kind::Rewarded, [](ScriptedAdapter& a) { a.Reward(); a.Close(); }, "success;"},
        {Kind::Rewarded, [](ScriptedAdapter& a) { a.Reward(); a.Reward(); a.Close(); }, "success;"},
        {Kind::Rewarded, [](ScriptedAdapter& a) { a.Close(); }, ""},  // closed before the reward
        {Kind::RewardedInterstitial, [](ScriptedAdapter& a) { a.Reward(); a.Reward(); a.Close(); }, "close;success;"},
        {Kind::RewardedInterstitial, [](ScriptedAdapter& a) { a.Close(); }, ""},
    };
    AdvertisementManager* facade = Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ScriptedAdapter& adapter = adapters_[FormatOf(c.kind)];
        adapter.available = true;
        std::string heard;
        const int64_t stampBefore = PlayerData::current->tempData.lastTimeQDButonShowAd;
        // Past the 90-second cool-downs, and far enough that a new stamp cannot equal the old one.
        now_ = now_.AddSeconds(200);
        Show(c.kind, heard);
        EXPECT_EQ(adapter.Count("Show"), 1u);
        EXPECT_EQ(heard, "");
        EXPECT_TRUE(facade->adsLoading->IsShown());
        // While a full-screen ad is up, app-open ads are barred; the bar has to be lifted again
        // however the ad ends, which is checked below.
        EXPECT_FALSE(facade->canShowOpenAds);
        c.network(adapter);
        Frames();
        EXPECT_EQ(heard, c.heard);
        EXPECT_TRUE(facade->canShowOpenAds);
        EXPECT_FALSE(facade->adsLoading->IsShown());
        // The stamp that the cool-downs measure from moves on success or for an app-open ad. An
        // interstitial that failed to present, or a rewarded ad closed early, leaves it alone and
        // so starts no new cool-down.
        const bool stamped = std::string(c.heard).find("success") != std::string::npos || c.kind == Kind::AppOpen;
        EXPECT_EQ(PlayerData::current->tempData.lastTimeQDButonShowAd != stampBefore, stamped);
        // The count of Show calls has to start from zero for the next case, which may use the same
        // adapter.
        adapter.asked.clear();
    }
}

// No frame is run between the show and the checks, so the callbacks, the overlay and
// canShowOpenAds must all be settled before the show call returns. An app-open ad hears close and
// fail here, but fail alone when a gate refuses it.
TEST_F(FacadeTest, AShowThatThrowsReportsCloseAndFailAndGivesBackTheAppOpenAd) {
    struct Case {
        Kind kind;
        const char* heard;
    } cases[] = {
        {Kind::AppOpen, "close;fail;"},
        {Kind::Interstitial, "close;fail;"},
        {Kind::Rewarded, "fail;"},
        {Kind::RewardedInterstitial, "close;fail;"},
    };
    AdvertisementManager* facade = Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ScriptedAdapter& adapter = adapters_[FormatOf(c.kind)];
        adapter.available = true;
        adapter.throwOnShow = true;
        std::string heard;
        Show(c.kind, heard);
        EXPECT_EQ(heard, c.heard);
        EXPECT_TRUE(facade->canShowOpenAds);
        EXPECT_FALSE(facade->adsLoading->IsShown());
        adapter.throwOnShow = false;
        adapter.showing = false;
    }
}

// The elapsed time is cut to whole seconds and must reach 90: 89.9 counts as 89 and is refused,
// 90.0 is shown. A negative time, from a clock behind the stamp, is below 90 too. Home and
// gameplay have separate entry points, so both are tried at the boundary.
TEST_F(FacadeTest, InterstitialCoolDownsCountWholeSecondsSinceTheLastFullScreenAd) {
    AdvertisementManager* facade = Started();
    adapters_[AdFormat::INTERSTITIAL].FinishLoad();
    struct Case {
        double secondsAfter;
        bool home;
        const char* heard;
    } cases[] = {
        {0, true, "close;fail;"},        // the app's start counts as an ad
        {89.9, true, "close;fail;"},     // elapsed 89
        {89.9, false, "close;fail;"},
        {90.0, true, ""},                // shown
        {90.0, false, ""},
        {-5, false, "close;fail;"},      // a clock set back keeps refusing
    };
    const DateTime start = now_;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondsAfter) + (c.home ? " home" : " gameplay"));
        // Set anew for each case, because an interstitial that succeeded has moved the stamp.
        PlayerData::current->tempData.lastTimeQDButonShowAd = start.Ticks();
        now_ = DateTime(start.Ticks() + static_cast<int64_t>(c.secondsAfter * DateTime::TicksPerSecond));
        adapters_[AdFormat::INTERSTITIAL].available = true;
        std::string heard;
        auto note = [&heard](const char* what) { return [&heard, what] { heard += what; }; };
        if (c.home)
            facade->ShowInterstitialAdInHome("RoomMenu_Back", note("close;"), note("success;"), note("fail;"));
        else
            facade->ShowInterstitialAdInGamePlay("GamePlay_Back", note("close;"), note("success;"), note("fail;"));
        EXPECT_EQ(heard, c.heard);
        if (adapters_[AdFormat::INTERSTITIAL].showing) adapters_[AdFormat::INTERSTITIAL].Close();
        Frames();
    }
}

// The start waits for both events; repeats of one do not stand in for the other. In the last case
// the first pair starts the networks and uses up both events, so a second pair, this time consent
// first, is needed for the second start.
TEST_F(FacadeTest, NetworksStartOnceBothStartUpEventsArrivedInEitherOrderAndAgainAfterAReconnect) {
    H::adConfig = OneItemPerFormat({AdNetwork::ADMOB, AdNetwork::LEVELPLAY});
    using E = QDEventId;
    struct Case {
        const char* name;
        std::vector<QDEventId> events;
        int initialisations;
    } cases[] = {
        {"remote configuration first", {E::RemoteConfig, E::UMPAgree}, 1},
        {"consent first", {E::UMPAgree, E::RemoteConfig}, 1},
        {"two remote configurations, then consent", {E::RemoteConfig, E::RemoteConfig, E::UMPAgree}, 1},
        {"consent only", {E::UMPAgree, E::UMPAgree}, 0},
        {"again after a reconnect raised both", {E::RemoteConfig, E::UMPAgree, E::UMPAgree, E::RemoteConfig}, 2},
    };
    AdvertisementManager* facade = AdvertisementManager::Instance();
    Frames();
    auto& levelPlay = platform::levelplay::LevelPlaySdk::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the latch, or the consent left over from the consent-only case would carry into
        // the next.
        facade->shouldInit = 0;
        const int before = levelPlay.initCalls();  // LevelPlay starts at every initialisation
        for (QDEventId id : c.events) QDEventDispatcher::Notify(id);
        Frames(3);
        EXPECT_EQ(levelPlay.initCalls() - before, c.initialisations);
    }
    // The cases add up to five facade initialisations (1 + 1 + 1 + 0 + 2), yet the AdMob SDK must
    // have been started a single time.
    EXPECT_EQ(platform::admob::AdmobSdk::Get().initializeCalls(), 1) << "the AdMob SDK itself starts once";
    EXPECT_EQ(platform::levelplay::AdQualitySdk::Get().appKey(), "levelplay-key-from-settings");
    EXPECT_EQ(levelPlay.appKey(), "levelplay-key-from-settings");
    EXPECT_TRUE(InterstitialAdManager::Instance()->initialized);
    EXPECT_TRUE(AppOpenAdManager::Instance()->initialized);
}

TEST_F(FacadeTest, ADeviceThatDoesNotQualifyNeverStartsANetworkAndRefusesEveryShow) {
    // No device can be above these minimums, so the outcome does not depend on the machine that
    // runs the test.
    H::lowEndRamMinimum = INT_MAX;
    H::lowEndGpuMinimum = INT_MAX;
    AdvertisementManager* facade = AdvertisementManager::Instance();
    Frames();
    QDEventDispatcher::Notify(QDEventId::RemoteConfig);
    QDEventDispatcher::Notify(QDEventId::UMPAgree);
    Frames(3);
    EXPECT_EQ(platform::admob::AdmobSdk::Get().initializeCalls(), 0);
    EXPECT_FALSE(facade->adConfigDic);
    for (auto [kind, expected] : std::vector<std::pair<Kind, const char*>>{
             {Kind::AppOpen, "fail;"}, {Kind::Interstitial, "close;fail;"}, {Kind::Rewarded, "fail;"}}) {
        std::string heard;
        Show(kind, heard);
        EXPECT_EQ(heard, expected);
    }
    facade->ShowBannerAd();
    EXPECT_FALSE(BannerAdManager::Instance()->initialized);
}

TEST_F(FacadeTest, NetworkListsFollowThePriorityAndLevelPlayImpressionsAreForwardedOncePerAuction) {
    AdConfig config;
    config.adPriority = std::vector<AdNetwork>{AdNetwork::LEVELPLAY, AdNetwork::ADMOB};
    // Listed against the priority order to prove the sorting: LEVELPLAY moves ahead of ADMOB, and
    // META, which the priority does not name, comes before both. Being in a list does not enable a
    // network. The disabled banner item is the only one of its format, so that format gets no
    // entry.
    config.adConfig = std::vector<AdNetworkItem>{
        {true, AdNetwork::ADMOB, AdFormat::REWARDED, Platform::ANDROID, {"a"}},
        {true, AdNetwork::LEVELPLAY, AdFormat::REWARDED, Platform::ANDROID, {"l"}},
        {true, AdNetwork::META, AdFormat::REWARDED, Platform::ANDROID, {"m"}},
        {false, AdNetwork::ADMOB, AdFormat::BANNER, Platform::ANDROID, {"b"}},
    };
    H::adConfig = config;
    platform::AttributionSdk::Instance().Reset();
    AdvertisementManager* facade = AdvertisementManager::Instance();
    const auto lists = facade->GetAdConfigs();
    ASSERT_EQ(lists.size(), 1u) << "disabled items make no list";
    std::vector<AdNetwork> order;
    for (const AdNetworkItem& item : lists.at(AdFormat::REWARDED)) order.push_back(item.adNetwork);
    EXPECT_EQ(order, (std::vector<AdNetwork>{AdNetwork::META, AdNetwork::LEVELPLAY, AdNetwork::ADMOB}));
    EXPECT_FALSE(facade->IsNetworkEnabled(AdNetwork::META)) << "missing from the priority: never started";

    // Repeats are recognised by the last auction id alone. The second auction-1 is dropped,
    // auction-2 replaces the remembered id, and so the final auction-1 counts as new: three
    // forwarded out of four.
    for (const char* id : {"auction-1", "auction-1", "auction-2", "auction-1"}) {
        LevelPlayImpression impression{id, "rewarded", 0.02, "{}"};
        facade->OnImpressionDataReadyEvent(&impression);
    }
    // Neither an impression without revenue nor a null pointer may be forwarded, and neither
    // replaces the remembered id, which stays auction-1.
    LevelPlayImpression noRevenue{"auction-3", "rewarded", std::nullopt, "{}"};
    facade->OnImpressionDataReadyEvent(&noRevenue);
    facade->OnImpressionDataReadyEvent(nullptr);
    EXPECT_EQ(facade->lastLevelPlayAuctionId, "auction-1");
    size_t forwarded = 0;
    for (const auto& call : platform::AttributionSdk::Instance().Calls()) forwarded += call.name == "logAdRevenue";
    EXPECT_EQ(forwarded, 3u) << "auction-1, auction-2, then auction-1 again";
}

}  // namespace
