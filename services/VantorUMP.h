#pragma once
// The publisher SDK's consent flow: on the first open it waits up to 5 s of real time for the A/B
// configuration, whose v_ump_consent decides whether to ask for consent at all (0: no), whether the
// mediation is told it has consent at once (1), or only from the additional-consent list (2). Then
// the consent SDK updates and shows its form if required; the ATT step always follows.
// PopupConsent starts it when a scene holds one.
#include <functional>
#include <string_view>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

struct VantorUMPConfig {
    int v_ump_consent = 1;
    bool v_reset_cmp = false;

    template <class V>
    void Fields(V& v) {
        v("v_ump_consent", v_ump_consent);
        v("v_reset_cmp", v_reset_cmp);
    }
};

class VantorUMP {
public:
    enum class ConfigResult { None = 0, MediationWithoutCmp = 1, MediationWithCmp = 2 };

    static constexpr const char* kFirstOpenPref = "v_is_first_open";
    static constexpr const char* kResetCmpPref = "v_reset_cmp";
    static constexpr const char* kAddtlConsentPref = "IABTCF_AddtlConsent";
    // The mediation's ad-technology provider in the additional-consent list.
    static constexpr std::string_view kMediationProviderId = "2878";
    static constexpr double kFirstOpenWaitSeconds = 5.0;

    static inline int isFirstOpen = 1;
    static inline int _configResult = 1;
    static inline bool _onRemoteConfig = false;

    static void ShowConsentForm(std::function<void(bool)> onSetMediationConsent, std::function<void()> onInitializeAdmob,
                                std::function<void()> onShowPopupATT);
    static bool RequirePrivacyOptionsForm();
    static void ShowPrivacyOptionsForm();
    // Whether the additional-consent text lists `providerId` as a whole id ("2~1.2878.35~dv.").
    static bool ListsProvider(std::string_view addtlConsent, std::string_view providerId);

    static void Reset();

private:
    static engine::Routine CoWaitRemoteConfig();
    static void AfterGetRemoteConfig();
    static void CallMediationSetConsentEvent();
};

// Starts the SDK consent flow on its first frame; its ATT step starts the attribution SDK.
class PopupConsent : public engine::Behaviour {
public:
    TH_COMPONENT(PopupConsent)

    static inline std::function<void()> OnMediationInitialized;  // never raised
    void InitMediation() {}

protected:
    void OnCreate() override;
    void OnStart() override;
};
