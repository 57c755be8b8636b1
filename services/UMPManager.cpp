#include "services/UMPManager.h"

#include <utility>

#include "core/QDEventDispatcher.h"
#include "engine/log/Log.h"
#include "services/vantor/VantorAppsFlyerAndAdjust.h"

void UMPManager::Init(std::function<void(bool)> onConsentCallback, std::function<void()> onDeniedCallback) {
    if (isLoading) return;
    isLoading = true;
    ++requests_;
    onConsent = std::move(onConsentCallback);
    onDenied = std::move(onDeniedCallback);
    // Cleared on every path, also when a listener or the callback throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{isLoading};
    engine::log::Error("UMP Agree");
    // The attribution SDK starts once the consent question is settled.
    Vantor::VantorAppsFlyerAndAdjust::StartSDK();
    QDEventDispatcher::Notify(QDEventId::UMPAgree);
    if (onConsent) onConsent(true);
}
