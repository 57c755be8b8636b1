#pragma once
// The home and room screens' calls into the ad facade, in one place: rewarded and home interstitial
// shows with their placements, and the native ads of the home placeholders.
#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace meta::detail {

// Success once the reward is earned; without a fail callback the facade shows its "load_ads_fail" toast.
void ShowRewardedAd(const std::string& placement, std::function<void()> onAdSuccessEvent,
                    std::function<void()> onAdFailEvent = {});
// The home cool-down is the facade's; the close callback runs whether or not an ad showed.
void ShowInterstitialAdInHome(const std::string& placement, std::function<void()> onAdCloseEvent,
                              std::function<void()> onAdSuccessEvent, std::function<void()> onAdFailEvent = {});

// Native ads (layout Home) in the home placeholders; hiding destroys the placement's native ad.
void InitNativeAd(engine::SceneObject* placeholder);
void ShowNativeAd(engine::SceneObject* placeholder, float delaySeconds);
void HideNativeAd(engine::SceneObject* placeholder);

}  // namespace meta::detail
