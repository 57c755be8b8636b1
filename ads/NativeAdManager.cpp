/*
 * Fills one UI placement with native ad views. Show stores the placement and layout, puts up a
 * placeholder when no real ad is showing, and passes to the base class; the ShowInternal override
 * then reads the stored values, builds the view and gives it to the adapter. The view is
 * remembered in currentAdUI so that Hide and Destroy can reach it. Settings are borrowed from the
 * facade and looked up anew in each call that needs them.
 */
#include "ads/NativeAdManager.h"

#include <exception>
#include <memory>

#include "ads/AdmobNativeAdAdapter.h"
#include "ads/AdvertisementManager.h"
#include "ads/MockUpNativeAdAdapter.h"
#include "core/DateTimeUtility.h"
#include "engine/scene/SceneObject.h"

const NativeAdSettings* NativeAdManager::Settings() {
    AdvertisementManager* facade = AdvertisementManager::Instance();
    return facade ? facade->nativeAdSettings.get() : nullptr;
}

// Each placement's manager owns its adapters: a native ad fills one view.
AdAdapterInterface* NativeAdManager::InitAdapters(AdNetwork network) {
    std::unique_ptr<AdAdapterInterface> adapter;
    if (network == AdNetwork::ADMOB) adapter = std::make_unique<AdmobNativeAdAdapter>();
    else if (network == AdNetwork::MOCKUP) adapter = std::make_unique<MockUpNativeAdAdapter>();
    if (!adapter) return nullptr;
    // Growing the vector moves only the unique_ptrs, so adapter pointers returned earlier stay
    // valid as long as this manager keeps them.
    ownAdapters_.push_back(std::move(adapter));
    return ownAdapters_.back().get();
}

void NativeAdManager::ClearPlacement(engine::SceneObject* placement) {
    if (!placement) return;
    // A copy, because destroying a child may change the placement's own list during the walk.
    const std::vector<engine::SceneObject*> children = placement->children();
    // The test comes before the decrement: three children are visited as 2, 1, 0, and an empty
    // list ends at once.
    for (size_t i = children.size(); i-- > 0;) {
        // Caught per child, so one failure does not keep the others from being removed.
        try {
            engine::SceneObject::Destroy(children[i]);
        } catch (const std::exception& e) {
            engine::log::Error(std::string("NativeAdManager could not remove a placement child: ") + e.what());
        }
    }
}

// Only adds a child; callers clear the placement first, or the placeholder would stand beside the
// old content.
void NativeAdManager::ShowPlaceholder(engine::SceneObject* placement) {
    if (!placement) return;
    const NativeAdSettings* settings = Settings();
    if (!settings || settings->placeholderUI.empty()) return;
    if (auto made = settings->placeholderUI.Instantiate(placement); !made)
        engine::log::Error("Native ad placeholder not made: " + made.ErrorText());
}

void NativeAdManager::Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, int refreshPeriodSeconds) {
    if (!Settings()) {
        Log(" Native Ad Setting is null");
        return;
    }
    // These fields are set before the base Init because that call starts the preload, and a
    // completed load depends on the two flags.
    refreshPeriod = refreshPeriodSeconds;
    hideOnLoaded = false;
    showOnLoaded = true;
    BaseAdManager::Init(adConfigs, adNetwork, true, std::nullopt);
}

void NativeAdManager::Show(engine::SceneObject* placement, NativeAdUIType layout) {
    const NativeAdSettings* settings = Settings();
    if (!settings) {
        Log(" Native Ad Setting is null");
        return;
    }
    type = layout;
    adParent = placement;
    currentAdUI = nullptr;
    // A real ad stays up until its replacement is built. Otherwise the placeholder goes in before
    // the checks below, so a refused show still leaves something in the placement.
    if (!IsShowing()) {
        ClearPlacement(placement);
        ShowPlaceholder(placement);
    }
    if (!initialized) {
        Log(" Ad has not been initialized");
        // This refusal and the two below call onAdClose, so a caller waiting for the close can go
        // on although no ad appeared.
        Call(onAdClose);
        return;
    }
    if (!settings->GetTemplate(layout)) {
        Logger::Error(Name() + " no native ad template for " + std::string(ToString(layout)));
        Call(onAdClose);
        return;
    }
    if (!placement || !placement->activeInHierarchy()) {
        Log(" parent object not active or visible");
        Call(onAdClose);
        return;
    }
    hideOnLoaded = false;
    showOnLoaded = true;
    BaseAdManager::Show();
}

void NativeAdManager::ShowInternal(AdAdapterInterface* adapter) {
    const NativeAdSettings* settings = Settings();
    const engine::TemplateRef* view = settings ? settings->GetTemplate(type) : nullptr;
    if (!view) return;
    // Read and checked again, since a load may complete long after Show, when the placement has
    // gone or become inactive.
    engine::SceneObject* placement = adParent.get();
    ClearPlacement(placement);
    if (!placement || !placement->activeInHierarchy()) {
        Log(" parent object not active or visible");
        ShowPlaceholder(placement);
        return;
    }
    auto made = view->Instantiate(placement);
    NativeAdUI* ui = made ? made.object->GetComponent<NativeAdUI>() : nullptr;
    if (!ui) {
        engine::log::Error("Native ad view " + view->path() + " has no NativeAdUI: " + made.ErrorText());
        // An object made without the component would otherwise stay under the placement beside the
        // placeholder.
        if (made) engine::SceneObject::Destroy(made.object);
        ShowPlaceholder(placement);
        return;
    }
    currentAdUI = ui;
    // The adapter gets the view here, before it fills it; the mock-up adapter, for one, hides
    // instead of showing when it has none.
    if (auto* native = dynamic_cast<NativeAdInterface*>(adapter)) native->SetNativeAdUI(ui);
    lastTimeShowAd = DateTimeUtility::GetUtcNow().Ticks();
}

bool NativeAdManager::IsShowing() {
    for (const AdNetworkItem& item : networkItems) {
        // With AdMob hidden and only the mock-up up, the result is false, so Show treats the
        // placement as free.
        if (item.adNetwork == AdNetwork::MOCKUP) continue;
        if (AdAdapterInterface* adapter = GetAdAdapter(item.adNetwork); adapter && adapter->IsShowing()) return true;
    }
    return false;
}

void NativeAdManager::Hide() {
    BaseAdManager::Hide();
    // Only deactivated, so the view object still exists until Destroy or the next clearing of the
    // placement.
    if (NativeAdUI* ui = currentAdUI.get()) ui->gameObject()->SetActive(false);
}

void NativeAdManager::Destroy() {
    BaseAdManager::Destroy();
    if (NativeAdUI* ui = currentAdUI.get()) engine::SceneObject::Destroy(ui->gameObject());
    currentAdUI = nullptr;
}
