#pragma once
// One ad format between the facade and the network adapters: holds the format's network items in
// priority order, keeps one adapter per network, starts loads, shows the first network with an ad
// ready, reloads after every close, and applies the show-on-load and hide-on-load rules.
//
// Promises:
// - Show with nothing ready asks every adapter to load and reports the close at once; a shown ad's
//   close first starts the next load, then reaches whatever onAdClose the manager holds then.
// - Show before Init, or while an ad of the format is showing, reports the close at once.
// - Log lines begin with the manager's class name ("InterstitialAdManager Request to Show Ad").
// T is the concrete manager; every manager but the native one is a kept singleton (Instance()).
#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdAdapterInterface.h"
#include "ads/AdNetworkItem.h"
#include "ads/detail/AdCoordinates.h"
#include "core/Logger.h"
#include "core/detail/SceneSingletonBase.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/runtime/Routine.h"
#include "services/QDTracker.h"

struct BaseAdManagerTag {};

template <class T>
class BaseAdManager : public core::detail::SceneSingletonBase<T, BaseAdManagerTag> {
public:
    using Callback = std::function<void()>;
    using LoadedCallback = std::function<void(AdAdapterInterface* adapter)>;

    bool initialized = false;
    std::vector<AdNetworkItem> networkItems;
    AdExtraParameters extraParameters;
    LoadedCallback onAdLoaded;
    Callback onAdShowed, onAdClose, onAdFailToLoad, onAdFailToDisplay, onAdClicked, rewardToUser;
    std::map<AdNetwork, AdAdapterInterface*> adAdapterInstances;
    bool hideOnLoaded = false;
    bool showOnLoaded = false;

    // The adapter of a network for this format, or null (the network has none).
    virtual AdAdapterInterface* InitAdapters(AdNetwork network) = 0;

    // A given but empty list changes nothing.
    virtual void Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, bool preloadAd,
                      std::optional<AdExtraParameters> extra = std::nullopt) {
        if (adConfigs.empty()) return;
        networkItems = adConfigs;
        if (extra) extraParameters = std::move(*extra);
        initialized = true;
        LoadAd(adNetwork, preloadAd);
        const std::string line = Name() + " " + std::string(ToString(adNetwork)) + " has been initialized";
        Logger::Error(line);
        QDTracker::CrashReportLog(line);
    }

    virtual void Show() {
        hideOnLoaded = false;
        Log(" Request to Show Ad");
        if (!initialized) {
            Log(" Ad has not been initialized");
            Call(onAdClose);
            return;
        }
        if (IsShowing()) {
            Log(" Ad is already showing");
            Call(onAdClose);
            return;
        }
        QDTracker::CrashReportLog(Name() + " show ad");
        for (const AdNetworkItem& item : networkItems) {
            AdAdapterInterface* adapter = GetAdAdapter(item.adNetwork);
            if (!adapter || !adapter->Available()) continue;
            HandCallbacks(adapter);
            engine::Ref<T> self(static_cast<T*>(this));
            const std::string adapterName = AdapterName(adapter);
            adapter->SetOnAdClose([self, adapterName] {
                T* manager = self.get();
                if (!manager) return;
                Logger::Error(adapterName + " ad closed, reload ad");
                manager->LoadAd();
                Callback close = manager->onAdClose;
                if (close) close();
            });
            ShowInternal(adapter);
            adapter->Show();
            return;
        }
        Log(" requestShowAd error, try to load ad");
        LoadAd();
        Call(onAdClose);
    }

    virtual void OnAdLoaded(AdAdapterInterface* result) {
        if (showOnLoaded) {
            try {
                Show();
            } catch (const std::exception& e) {
                engine::log::Error(Name() + " show on load failed: " + e.what());
            }
        }
        if (hideOnLoaded) {
            try {
                IEHide(0.5);
            } catch (const std::exception& e) {
                engine::log::Error(Name() + " hide on load failed: " + e.what());
            }
        }
        if (onAdLoaded) onAdLoaded(result);
    }

    // Run just before an adapter shows.
    virtual void ShowInternal(AdAdapterInterface*) {}

    virtual bool IsShowing() {
        for (const AdNetworkItem& item : networkItems)
            if (AdAdapterInterface* adapter = GetAdAdapter(item.adNetwork); adapter && adapter->IsShowing()) return true;
        return false;
    }

    virtual void Hide() {
        hideOnLoaded = true;
        Log(" hide ad");
        for (AdAdapterInterface* adapter : ShowingAdapters()) adapter->Hide();
    }

    virtual void Destroy() {
        hideOnLoaded = true;
        Log(" destroy ad");
        for (AdAdapterInterface* adapter : ShowingAdapters()) adapter->Destroy();
    }

    bool Available() {
        if (!initialized) {
            Log(" Ad has not been initialized");
            return false;
        }
        for (const AdNetworkItem& item : networkItems)
            if (AdAdapterInterface* adapter = GetAdAdapter(item.adNetwork); adapter && adapter->Available()) return true;
        return false;
    }

    // Stands in for InitAdapters of every manager of this class while set (tests).
    static inline std::function<AdAdapterInterface*(AdNetwork)> adapterOverride;

    AdAdapterInterface* GetAdAdapter(AdNetwork network) {
        if (auto it = adAdapterInstances.find(network); it != adAdapterInstances.end()) return it->second;
        AdAdapterInterface* adapter = adapterOverride ? adapterOverride(network) : InitAdapters(network);
        if (adapter) adAdapterInstances[network] = adapter;
        return adapter;
    }

    void SetOnAdLoaded(LoadedCallback callback) { onAdLoaded = std::move(callback); }
    void SetOnAdShowed(Callback callback) { onAdShowed = std::move(callback); }
    void SetOnAdClose(Callback callback) { onAdClose = std::move(callback); }
    void SetOnAdFailToLoad(Callback callback) { onAdFailToLoad = std::move(callback); }
    void SetOnAdFailToDisplay(Callback callback) { onAdFailToDisplay = std::move(callback); }
    void SetOnAdClicked(Callback callback) { onAdClicked = std::move(callback); }
    void SetOnRewardToUser(Callback callback) { rewardToUser = std::move(callback); }
    void SetHideOnLoaded(bool value) { hideOnLoaded = value; }
    void SetShowOnLoaded(bool value) { showOnLoaded = value; }

    // Configures every adapter of the list that is neither loaded nor loading; only those of
    // `adNetwork` (or every one, for ALL) start loading, and only when `preloadAd`.
    void LoadAd(AdNetwork adNetwork, bool preloadAd) {
        for (const AdNetworkItem& item : networkItems) {
            AdAdapterInterface* adapter = GetAdAdapter(item.adNetwork);
            if (!adapter || adapter->Available() || adapter->IsLoading()) continue;
            adapter->Init(this, item, extraParameters);
            HandCallbacks(adapter);
            adapter->SetOnAdClose(onAdClose);
            if (preloadAd && (item.adNetwork == adNetwork || adNetwork == AdNetwork::ALL)) adapter->LoadAd();
        }
    }

    void LoadAd() {
        if (!initialized) {
            Log(" Ad has not been initialized");
            Call(onAdFailToLoad);
            return;
        }
        LoadAd(AdNetwork::ALL, true);
    }

    // Marks the format hidden at once and hides it `delay` seconds of real time later.
    void IEHide(double delay) {
        hideOnLoaded = true;
        this->StartRoutine(HideAfter(delay));
    }

    static double ConvertPixelsToDP(double pixels) {
        return ads::detail::PixelsToDp(pixels, engine::Device::ScreenDpi());
    }

    std::string Name() const { return core::detail::TypeNameOf<T>(); }

protected:
    void Log(const char* text) const { Logger::Error(Name() + text); }
    static void Call(const Callback& callback) {
        if (callback) callback();
    }

    // Loaded leads to OnAdLoaded; the others are the manager's callbacks as they are now.
    void HandCallbacks(AdAdapterInterface* adapter) {
        engine::Ref<T> self(static_cast<T*>(this));
        adapter->SetOnAdLoaded([self](AdAdapterInterface* loaded) {
            if (T* manager = self.get()) manager->OnAdLoaded(loaded);
        });
        adapter->SetOnAdShowed(onAdShowed);
        adapter->SetOnAdFailToLoad(onAdFailToLoad);
        adapter->SetOnAdFailToDisplay(onAdFailToDisplay);
        adapter->SetOnAdClicked(onAdClicked);
        adapter->SetOnRewardToUser(rewardToUser);
    }

    std::vector<AdAdapterInterface*> ShowingAdapters() {
        std::vector<AdAdapterInterface*> showing;
        for (const AdNetworkItem& item : networkItems)
            if (AdAdapterInterface* adapter = GetAdAdapter(item.adNetwork);
                adapter && adapter->IsShowing() && std::find(showing.begin(), showing.end(), adapter) == showing.end())
                showing.push_back(adapter);
        return showing;
    }

    static std::string AdapterName(AdAdapterInterface* adapter) { return core::detail::ShortTypeName(typeid(*adapter)); }

private:
    engine::Routine HideAfter(double delay) {
        co_await engine::RealSeconds(delay);
        Log(" hide ad after delay");
        Hide();
    }
};
