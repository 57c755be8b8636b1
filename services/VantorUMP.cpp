/*
 * Runs the consent flow as a routine followed by SDK callbacks. ShowConsentForm stores the
 * callbacks and starts CoWaitRemoteConfig, which settles _configResult and then calls
 * AfterGetRemoteConfig to tell the mediation, ask the SDK and run the remaining steps. The state
 * is static and shared by all callers, so a new ShowConsentForm replaces the stored callbacks of
 * the previous one.
 */
#include "services/VantorUMP.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "platform/ConsentSdk.h"
#include "services/vantor/VGameObj.h"
#include "services/vantor/VLogText.h"
#include "services/vantor/VantorAppsFlyerAndAdjust.h"
#include "services/vantor/VantorConfig.h"

namespace {
struct Callbacks {
    std::function<void(bool)> onSetMediationConsent;
    std::function<void()> onInitializeAdmob;
    std::function<void()> onShowPopupATT;
};
Callbacks& Stored() {
    static Callbacks callbacks;
    return callbacks;
}
// Zero means not subscribed; ShowConsentForm and Reset both test for it.
Vantor::VEvent::Id& Subscription() {
    static Vantor::VEvent::Id id = 0;
    return id;
}
constexpr size_t kMaxAddtlConsent = 64 * 1024;  // a preference written by the consent SDK

platform::ConsentSdk& Sdk() { return platform::ConsentSdk::Instance(); }

void Call(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

// Compares whole runs of digits, so "2878" is found in "1.2878.35" but not in "1.28789.35". An
// oversized text or an empty id counts as not listed.
bool VantorUMP::ListsProvider(std::string_view text, std::string_view providerId) {
    if (text.size() > kMaxAddtlConsent || providerId.empty()) return false;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] < '0' || text[i] > '9')) ++i;
        size_t end = i;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > i && text.substr(i, end - i) == providerId) return true;
        // Continues behind the run just read; the skip loop then passes the separators, so the
        // scan advances until the text ends.
        i = end;
    }
    return false;
}

void VantorUMP::ShowConsentForm(std::function<void(bool)> onSetMediationConsent, std::function<void()> onInitializeAdmob,
                                std::function<void()> onShowPopupATT) {
    Stored() = {std::move(onSetMediationConsent), std::move(onInitializeAdmob), std::move(onShowPopupATT)};
    // Subscribed once however often the form is requested, and before the routine starts, so an
    // answer that arrives during the wait is seen.
    if (!Subscription()) Subscription() = Vantor::VantorConfig::OnUpdateFromNet.Subscribe([] { _onRemoteConfig = true; });
    engine::log::Info("Start CoWaitRemoteConfig");
    Vantor::VGameObj::Instance()->StartRoutine(CoWaitRemoteConfig());
}

engine::Routine VantorUMP::CoWaitRemoteConfig() {
    engine::Prefs& prefs = engine::Prefs::Instance();
    isFirstOpen = prefs.GetInt(kFirstOpenPref, 1);
    if (isFirstOpen == 1) {
        double wait = kFirstOpenWaitSeconds;
        while (!_onRemoteConfig && wait > 0) {
            co_await engine::NextFrame();
            // Unscaled time keeps the wait running down even when the game's time scale is zero.
            wait -= engine::time::UnscaledDelta();
        }
        // Written only after the wait, so a first open that is cut short during it waits again
        // next time. isFirstOpen keeps 1 for the current run.
        prefs.SetInt(kFirstOpenPref, 0);
    }
    const auto config = Vantor::VantorConfig::Instance<VantorUMPConfig>();
    _configResult = config->v_ump_consent;
    // The preference makes the reset happen once, however long the switch stays on. It must come
    // before AfterGetRemoteConfig, which reads the consent status and starts the update.
    if (config->v_reset_cmp && !prefs.HasKey(kResetCmpPref)) {
        engine::log::Info("VantorUMP > Reset CMP");
        prefs.SetInt(kResetCmpPref, 1);
        Sdk().ResetConsent();
    }
    prefs.Flush();
    AfterGetRemoteConfig();
}

void VantorUMP::AfterGetRemoteConfig() {
    engine::log::Info("VantorUMP > AfterGetRemoteConfig: " + std::to_string(_configResult));
    // The copy lets the pending SDK callbacks keep their functions if Stored is replaced or
    // cleared in the meantime.
    const Callbacks callbacks = Stored();
    if (_configResult == static_cast<int>(ConfigResult::None)) {
        if (callbacks.onSetMediationConsent) callbacks.onSetMediationConsent(true);
        Call(callbacks.onInitializeAdmob);
        Call(callbacks.onShowPopupATT);
        return;
    }
    if (_configResult == static_cast<int>(ConfigResult::MediationWithoutCmp) && callbacks.onSetMediationConsent)
        callbacks.onSetMediationConsent(true);
    // Any value other than 0 and 1 takes this path: a 7 is handled like 2, with no early consent
    // and the list read later.
    const bool withCmp = _configResult != static_cast<int>(ConfigResult::MediationWithoutCmp);
    engine::log::Info(std::string("VantorUMP > AfterGetRemoteConfig === ConsentStatus: ") +
                      platform::ConsentSdk::StatusName(Sdk().ConsentStatus()));
    platform::ConsentSdk::RequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    Sdk().Update(parameters, [callbacks, withCmp](std::optional<platform::ConsentSdk::FormError> error) {
        if (error) {
            engine::log::Error(Vantor::VLogText::Line(
                "VantorUMP > OnConsentInfoUpdated === Error Code: " + std::to_string(error->code) + ", Message: ",
                error->message));
            // After a failed update the mediation still gets an answer from the list stored so
            // far, and the ATT step runs, but onInitializeAdmob is not called.
            if (withCmp) CallMediationSetConsentEvent();
            Call(callbacks.onShowPopupATT);
            return;
        }
        engine::log::Info(std::string("VantorUMP > ConsentStatus: ") +
                          platform::ConsentSdk::StatusName(Sdk().ConsentStatus()));
        Sdk().LoadAndShowConsentFormIfRequired([callbacks, withCmp](std::optional<platform::ConsentSdk::FormError> formError) {
            engine::log::Info("VantorUMP > LoadAndShowConsentFormIfRequired");
            // Read after the form has finished, so that the player's new choice is the one
            // reported.
            if (withCmp) CallMediationSetConsentEvent();
            Call(callbacks.onShowPopupATT);
            if (formError) {
                engine::log::Error(Vantor::VLogText::Line("VantorUMP > LoadAndShowConsentFormIfRequired ===  Error Code: " +
                                                              std::to_string(formError->code) + ", Message: ",
                                                          formError->message));
            } else if (Sdk().CanRequestAds()) {
                engine::log::Info("VantorUMP > LoadAndShowConsentFormIfRequired === CanRequestAds");
                Call(callbacks.onInitializeAdmob);
            }
        });
    });
}

void VantorUMP::CallMediationSetConsentEvent() {
    const std::string text = engine::Prefs::Instance().GetString(kAddtlConsentPref, "");
    const bool consent = ListsProvider(text, kMediationProviderId);
    engine::log::Info(std::string("VantorUMP > CallMediationSetConsentEvent === HasConsent: ") + (consent ? "True" : "False"));
    // Uses the currently stored callback and not the copy held by the flow, so nothing is called
    // once Reset has cleared it.
    if (Stored().onSetMediationConsent) Stored().onSetMediationConsent(consent);
}

bool VantorUMP::RequirePrivacyOptionsForm() { return Sdk().PrivacyOptionsRequired(); }

void VantorUMP::ShowPrivacyOptionsForm() {
    engine::log::Info("VantorUMP > ShowPrivacyOptionsForm");
    Sdk().ShowPrivacyOptionsForm([](std::optional<platform::ConsentSdk::FormError> error) {
        if (error)
            engine::log::Error(Vantor::VLogText::Line("VantorUMP > ShowPrivacyOptionsForm === Error: ", error->message));
    });
}

// Clears only the state in memory. The preferences stay, so a first open already recorded is not
// waited for again.
void VantorUMP::Reset() {
    Stored() = {};
    if (Subscription()) Vantor::VantorConfig::OnUpdateFromNet.Unsubscribe(Subscription());
    Subscription() = 0;
    isFirstOpen = 1;
    _configResult = 1;
    _onRemoteConfig = false;
}

void PopupConsent::OnCreate() { engine::World::Current().DontDestroyOnLoad(gameObject()); }

void PopupConsent::OnStart() {
    // Without the first two callbacks the mediation and AdMob steps do nothing here, and only the
    // ATT step has an effect.
    VantorUMP::ShowConsentForm({}, {}, [] { Vantor::VantorAppsFlyerAndAdjust::StartSDK(); });
}
