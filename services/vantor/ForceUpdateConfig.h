#pragma once
// A/B configuration of the force-update popup: store links and the versions below which the app asks
// for (minimum: must) or suggests (target: may) an update. All empty by default: no popup.
#include <string>
#include <string_view>

namespace Vantor {

struct ForceUpdateConfig {
    std::string v_core_popupUpdate_url_store_android;
    std::string v_core_popupUpdate_url_store_ios;
    std::string v_core_popupUpdate_minVersion_android;
    std::string v_core_popupUpdate_minVersion_ios;
    std::string v_core_popupUpdate_targetVersion_android;
    std::string v_core_popupUpdate_targetVersion_ios;

    template <class V>
    void Fields(V& v) {
        v("v_core_popupUpdate_url_store_android", v_core_popupUpdate_url_store_android);
        v("v_core_popupUpdate_url_store_ios", v_core_popupUpdate_url_store_ios);
        v("v_core_popupUpdate_minVersion_android", v_core_popupUpdate_minVersion_android);
        v("v_core_popupUpdate_minVersion_ios", v_core_popupUpdate_minVersion_ios);
        v("v_core_popupUpdate_targetVersion_android", v_core_popupUpdate_targetVersion_android);
        v("v_core_popupUpdate_targetVersion_ios", v_core_popupUpdate_targetVersion_ios);
    }
};

// Compares dotted versions part by part as integers (a part that is not a number counts as 0) over
// the shorter part count: 1 when `first` is greater, -1 when smaller, else 0 ("1.2" equals "1.2.5").
int CompareVersion(std::string_view first, std::string_view second);

enum class ForceUpdateForm { None, OkOnly, OkCancel };

// OK-only when the minimum version is above the app's, else OK-and-cancel when the target is.
ForceUpdateForm DecideForceUpdate(const ForceUpdateConfig& config, std::string_view appVersion);

// The link the update button opens: the configured store link when it is a "market://" or https
// link, else "market://details?id=" + the application id. Empty when neither is usable.
std::string ForceUpdateStoreLink(std::string_view configuredUrl, std::string_view applicationId);

}  // namespace Vantor
