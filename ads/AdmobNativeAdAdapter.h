#pragma once
// AdMob native ads: loaded through an ad loader per ad unit; a show fills the native view the
// manager handed over and registers its parts with the network. One adapter per native placement.
#include <memory>
#include <string>

#include "ads/BaseAdmobAdAdapter.h"
#include "engine/scene/Object.h"

class NativeAdUI;

class AdmobNativeAdAdapter : public BaseAdmobAdAdapter<std::shared_ptr<platform::admob::NativeAd>, AdmobNativeAdAdapter>,
                             public NativeAdInterface {
public:
    std::string_view ClassName() const override { return "AdmobNativeAdAdapter"; }
    std::string AdType() const override { return "NATIVE_AD"; }
    void SetNativeAdUI(NativeAdUI* nativeAdUI) override;
    // Showing only while its ad and its view are there.
    bool IsShowing() override;

protected:
    void LoadAdInternal(const std::string& adId) override;
    void ShowInternal() override;
    void HideInternal() override { Log(" Hide Admob ad"); }
    void DestroyInternal() override;

private:
    void Fill(NativeAdUI& view);
    void Register(NativeAdUI& view);

    engine::Ref<NativeAdUI> nativeAdUI;
    std::shared_ptr<platform::admob::AdLoader> loader_;
};
