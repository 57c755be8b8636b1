#pragma once
// AdMob banners: an anchored adaptive, full-width banner view placed from the manager's extra
// parameters ("adPosition" or "coordinatePosition"). A view counts as available from its creation;
// a view that is replaced or fails to load is destroyed, so none is left on the screen.
#include <memory>
#include <string>

#include "ads/BaseAdmobAdAdapter.h"
#include "ads/detail/AdmobViewPlacement.h"

class AdmobBannerAdAdapter : public BaseAdmobAdAdapter<std::shared_ptr<platform::admob::BannerView>, AdmobBannerAdAdapter> {
public:
    std::string_view ClassName() const override { return "AdmobBannerAdAdapter"; }
    std::string AdType() const override { return "BANNER"; }

protected:
    void LoadAdInternal(const std::string& adId) override;
    void ShowInternal() override;
    void HideInternal() override;
    void DestroyInternal() override;
};
