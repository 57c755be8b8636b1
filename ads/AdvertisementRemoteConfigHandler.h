#pragma once
// The ad mediation's remote settings: every switch, number and network list of the ads. The remote
// keys are the field names (but "adRetryMax" -> retryMax, "adRetryDelay" -> retryDelay); the statics
// hold the built-in values until a fetch delivers others, and every ad class reads them at the
// moment of each call.
//
// The two documents: adConfig (AdConfig.h) and winGameAdConfigs (WinGameAdConfigs.h) come from the
// fetched value when it is valid (then cached in the preferences under the same key), else the
// cached copy, else the built-in tables.
#include <array>
#include <optional>

#include "ads/AdConfig.h"
#include "ads/WinGameAdConfigs.h"
#include "core/BaseRemoteConfigHandler.h"

class AdvertisementRemoteConfigHandler : public BaseRemoteConfigHandler {
public:
    static inline int levelStartAds = 0;  // lowest player level for banner and medium rectangle
    static inline bool showpopupadsgem = false;
    static inline int showadsall = 0;
    static inline int winGameAdType = 1;
    static inline int winGameAdCount = 1;
    static inline int winGameAdPeriod = 40;
    static inline bool showAdsBeforeShowWin = true;
    static inline bool appOpenAd = true;
    static inline bool showOpenAdAtStart = false;
    static inline bool fullAd = true;
    static inline bool rewardedInterAd = true;
    static inline bool nativeAd = true;
    static inline bool bannerAd = true;
    static inline bool collapsibleBannerAd = false;
    static inline int interad_cooldown_home = 90;      // seconds; 0 or below counts as the built-in value
    static inline int interad_cooldown_gameplay = 90;  // seconds; the same
    static inline int retryMax = 2;                    // load passes of an adapter, kept within 1..10
    static inline int retryDelay = 15;                 // seconds between passes; 0 or below: built-in
    static inline bool appShowAds = true;              // master switch of every ad but the rewarded one
    static inline bool showStartUpPopup = false;
    static inline bool showMockUpAd = false;
    static inline bool bannerHideInsteadOfDestroy = true;
    static inline bool enableDebugLog = false;
    static inline int lowEndRamMinimum = 200;        // MB
    static inline int lowEndGpuMinimum = 200;        // MB
    static inline int criticalResetFlagMinute = 10;  // used as seconds by the device check
    static inline bool forceQuitOnLowMemory = true;
    static inline bool mrecAd = true;  // no remote key
    // The effective ad configuration and win-game rules; none until the first GetDefaults.
    static inline std::optional<AdConfig> adConfig;
    static inline std::optional<WinGameAdConfigs> winGameAdConfigs;

    static constexpr const char* kAdConfigKey = "adConfig";
    static constexpr const char* kWinGameAdConfigsKey = "winGameAdConfigs";
    // Bounds of retryMax.
    static constexpr int kMinRetryMax = 1;
    static constexpr int kMaxRetryMax = 10;

    // The 27 keys, in the order GetDefaults offers them.
    static const std::array<const char*, 27>& DefaultKeys();
    // The 27 keys, in the order HandleData reads them.
    static const std::array<const char*, 27>& ReadKeys();

    // The 27 values as they are now, then adConfig and winGameAdConfigs (the cached documents when
    // they parse, else what is in force, else the built-in tables) as objects.
    RemoteConfigDefaults GetDefaults() override;
    // Copies the fetched values (a value of the wrong form keeps the field). A fetched document
    // replaces the one in force, and the cache, only when it is valid; a configuration needs items.
    void HandleData(platform::RemoteConfigService& remoteConfig) override;

    // Back to the built-in values, with no documents (tests).
    static void ResetStatics();
};
