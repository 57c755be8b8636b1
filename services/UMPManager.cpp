/*
 * Carries one consent request at a time to a single outcome. Init either finishes at once or
 * starts the chain of info update, OnInfoUpdated, form and OnFormDone, with a timer running beside
 * it. request_ and isLoading guard each asynchronous step, so whichever step reaches Finish first
 * ends the request for the others.
 */
#include "services/UMPManager.h"

#include <string>
#include <utility>

#include "core/QDEventDispatcher.h"
#include "engine/log/Log.h"
#include "platform/ConsentSdk.h"
#include "platform/DemoConsentView.h"
#include "services/QDTracker.h"
#include "services/vantor/VLogText.h"
#include "services/vantor/VantorAppsFlyerAndAdjust.h"

namespace {
constexpr const char* kTimeoutInvoke = "consentTimeout";

platform::ConsentSdk& Sdk() { return platform::ConsentSdk::Instance(); }

void LogSdkMessage(const std::string& message) { engine::log::Error(Vantor::VLogText::Line("", message)); }
}  // namespace

// Runs outcome before it returns, which lets callers capture their own parameters by reference.
// isLoading is still true while outcome runs, so an Init made from inside a callback is ignored
// and cannot replace the function being executed.
template <class F>
void UMPManager::Finish(F&& outcome) {
    CancelInvoke(kTimeoutInvoke);
    ++request_;  // a late answer of this request finds another number and is ignored
    // Cleared on every path, also when a listener or a callback throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{isLoading};
    // The attribution SDK starts once the consent question is settled.
    Vantor::VantorAppsFlyerAndAdjust::StartSDK();
    outcome();
}

void UMPManager::Init(std::function<void(bool)> onConsentCallback, std::function<void()> onDeniedCallback) {
    if (isLoading) return;
    isLoading = true;
    ++requests_;
    onConsent = std::move(onConsentCallback);
    onDenied = std::move(onDeniedCallback);

    // When the SDK already permits ads there is no update, form or timer, and the callback runs
    // before Init returns.
    if (Sdk().CanRequestAds()) {
        Finish([this] {
            engine::log::Error("UMP Agree");
            QDEventDispatcher::Notify(QDEventId::UMPAgree);
            if (onConsent) onConsent(true);
        });
        return;
    }

    platform::ConsentSdk::RequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugGeographyEea = true;  // applied by the SDK on the listed test device only
    if (!Sdk().testDeviceHashedId().empty()) parameters.testDeviceHashedIds.push_back(Sdk().testDeviceHashedId());
    // Starting from 0, this request gets number 1 and its Finish moves the counter to 2. A late
    // answer still carrying 1 is then dropped, and the next request that asks the SDK gets 3.
    const uint64_t request = ++request_;
    engine::Ref<UMPManager> self(this);
    // Armed before Update so that an answer arriving inside that call already finds a timer to
    // cancel.
    ArmTimeout(request);
    Sdk().Update(parameters, [self, request](std::optional<platform::ConsentSdk::FormError> error) {
        if (UMPManager* manager = self.get()) manager->OnInfoUpdated(request, error.has_value(), error ? error->message : "");
    });
}

// One timer covers both the info update and the loading of the form; it is not restarted between
// the two.
void UMPManager::ArmTimeout(uint64_t request) {
    Invoke(kTimeoutInvoke, kTimeoutSeconds, [this, request] {
        if (request != request_ || !isLoading) return;
        // A player still reading the form is not a silent SDK.
        if (platform::DemoConsentView::Current()) {
            // Waits another full period. With a form open at 10 s and closed at 14 s, the next
            // check comes at 20 s.
            ArmTimeout(request);
            return;
        }
        Finish([this] {
            QDTracker::LogEvent("UMP_consent_error");
            engine::log::Error("UMP consent did not answer in time");
            QDEventDispatcher::Notify(QDEventId::UMPAgree);
            if (onConsent) onConsent(false);
        });
    });
}

void UMPManager::OnInfoUpdated(uint64_t request, bool failed, const std::string& message) {
    if (request != request_ || !isLoading) return;
    if (failed) {
        Finish([this, &message] {
            QDTracker::LogEvent("UMP_consent_error");
            LogSdkMessage(message);
            QDEventDispatcher::Notify(QDEventId::UMPAgree);
            if (onConsent) onConsent(false);
        });
        return;
    }
    engine::Ref<UMPManager> self(this);
    Sdk().LoadAndShowConsentFormIfRequired([self, request](std::optional<platform::ConsentSdk::FormError> error) {
        if (UMPManager* manager = self.get()) manager->OnFormDone(request, error.has_value(), error ? error->message : "");
    });
}

void UMPManager::OnFormDone(uint64_t request, bool failed, const std::string& message) {
    if (request != request_ || !isLoading) return;
    if (failed) {
        Finish([this, &message] {
            QDTracker::LogEvent("UMP_consent_show_error");
            LogSdkMessage(message);
            QDEventDispatcher::Notify(QDEventId::UMPAgree);
            if (onConsent) onConsent(false);
        });
        return;
    }
    Finish([this] {
        QDEventDispatcher::Notify(QDEventId::UMPAgree);
        // A form that ended without an error may still have been refused, so the SDK decides which
        // callback runs.
        const bool allowed = Sdk().CanRequestAds();
        if (allowed) {
            if (onConsent) onConsent(true);
            engine::log::Error("UMP Agree");
        } else {
            if (onDenied) onDenied();
            engine::log::Error("UMP Denied");
        }
        QDTracker::LogEvent(allowed ? "UMP_consent_accepted" : "UMP_consent_denied");
    });
}
