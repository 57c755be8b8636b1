/*
 * Binds the shared AdMob adapter base to app-open ads and replaces the availability check with one
 * that also looks at age.
 */
#pragma once
// AdMob app-open ads; a loaded ad expires 4 hours after its load (kExpiryTicks).
#include <memory>
#include <string>

#include "ads/BaseAdmobAdAdapter.h"

class AdmobAppOpenAdAdapter : public BaseAdmobAdAdapter<std::shared_ptr<platform::admob::AppOpenAd>, AdmobAppOpenAdAdapter> {
public:
    // 4 * 3600 is 14400 seconds, turned into ticks to compare with DateTime differences; LL keeps
    // the product in 64 bits.
    static constexpr int64_t kExpiryTicks = 4LL * 3600 * DateTime::TicksPerSecond;

    std::string_view ClassName() const override { return "AdmobAppOpenAdAdapter"; }
    std::string AdType() const override { return "APP_OPEN_AD"; }
    bool Available() override;

protected:
    void LoadAdInternal(const std::string& adId) override { LoadFullScreen<platform::admob::AppOpenAd>(adId); }
    void ShowInternal() override;
    void DestroyInternal() override;
};
