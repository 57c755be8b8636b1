#pragma once
// The in-house native ad: its "ad" is the shipped mock-up content (MockUpNativeAdSettings). A load
// completes half a second after it starts, with the ad unit id it was given ("mockup"); a show fills
// the native view and reports "in_house_ad" to analytics. One adapter per native placement.
#include <memory>
#include <string>

#include "ads/BaseAdAdapter.h"
#include "ads/MockUpNativeAdSettings.h"
#include "engine/scene/Object.h"

class NativeAdUI;

class MockUpNativeAdAdapter : public BaseAdAdapter<std::shared_ptr<const MockUpNativeAd>, MockUpNativeAdAdapter>,
                              public NativeAdInterface {
public:
    static constexpr double kLoadSeconds = 0.5;

    std::string_view ClassName() const override { return "MockUpNativeAdAdapter"; }
    void SetNativeAdUI(NativeAdUI* nativeAdUI) override;

protected:
    void InitInternal() override {}
    void LoadAdInternal(const std::string& adId) override;
    void ShowInternal() override;
    void HideInternal() override { Log(" Hide Mock ad"); }
    void DestroyInternal() override;

private:
    void Complete(const std::string& adId, LoadToken token);

    engine::Ref<NativeAdUI> nativeAdUI;
};
