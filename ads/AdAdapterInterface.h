#pragma once
// What every ad adapter offers its format manager: one ad format of one network, loaded through a
// waterfall over the configured ad unit ids and shown, hidden or destroyed on request.
//
// Promises (BaseAdAdapter keeps them for every adapter):
// - Callbacks never run inside the call that caused them: a load answer, a show's close or reward
//   arrive on a later main-thread frame.
// - A load ends exactly once: onAdLoaded(adapter) when an ad came, or onAdFailToLoad after the last
//   pass; each network request has a time-out, so an adapter never stays loading for ever.
// - A show that fails, also by an exception, reports close and then fail-to-display, and the adapter
//   no longer counts as showing.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

struct AdNetworkItem;
class AdAdapterInterface;

// Position data of banners and medium rectangles: "adPosition" holds an AdPosition, "coordinatePosition"
// an engine::Vec2 in dp from the top-left corner.
using AdExtraParameters = std::map<std::string, std::any>;

// A pass of a load, as LoadAd hands it back: done when the pass ended (a retry runs as a new pass).
struct AdLoadTask {
    bool done = false;
    bool loaded = false;  // the pass yielded an ad
};

class AdAdapterInterface {
public:
    using Callback = std::function<void()>;
    using LoadedCallback = std::function<void(AdAdapterInterface* adapter)>;

    virtual ~AdAdapterInterface() = default;

    // An ad is loaded and can be shown.
    virtual bool Available() = 0;
    // Configures the adapter for one network item before a load. `adManager` is the owning format
    // manager, which runs the adapter's timed waits; extra parameters replace the kept ones only when given.
    virtual void Init(engine::Behaviour* adManager, const AdNetworkItem& adConfig,
                      std::optional<AdExtraParameters> extraParameters) = 0;
    // Starts the waterfall; returns once the first request is under way (or at once when busy or loaded).
    virtual std::shared_ptr<const AdLoadTask> LoadAd() = 0;
    // A load, or the wait between two passes, is in progress.
    virtual bool IsLoading() const = 0;
    virtual void SetOnAdLoaded(LoadedCallback callback) = 0;
    virtual void SetOnAdFailToLoad(Callback callback) = 0;
    virtual void SetOnAdShowed(Callback callback) = 0;
    virtual void SetOnAdFailToDisplay(Callback callback) = 0;
    virtual void SetOnAdClicked(Callback callback) = 0;
    virtual void SetOnAdClose(Callback callback) = 0;
    virtual void SetOnRewardToUser(Callback callback) = 0;
    // The item given to the last Init.
    virtual const AdNetworkItem& GetAdConfig() const = 0;
    virtual bool IsShowing() = 0;
    virtual void Destroy() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

class NativeAdUI;

// Native adapters: the manager hands over the view to fill before it shows the ad.
class NativeAdInterface {
public:
    virtual ~NativeAdInterface() = default;
    virtual void SetNativeAdUI(NativeAdUI* nativeAdUI) = 0;
};
