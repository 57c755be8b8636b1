#pragma once
// AdMob medium rectangles (300 x 250 dp): like the banner, but the view becomes the adapter's ad only
// once it has loaded; a view that fails, or loads after its step gave up, is destroyed.
#include <memory>
#include <string>

#include "ads/BaseAdmobAdAdapter.h"

class AdmobMrecAdAdapter : public BaseAdmobAdAdapter<std::shared_ptr<platform::admob::BannerView>, AdmobMrecAdAdapter> {
public:
    std::string_view ClassName() const override { return "AdmobMrecAdAdapter"; }
    std::string AdType() const override { return "BANNER"; }

protected:
    void LoadAdInternal(const std::string& adId) override;
    void ShowInternal() override;
    void HideInternal() override;
    void DestroyInternal() override;

private:
    std::shared_ptr<platform::admob::BannerView> loading_;  // the view of the step in progress
};
