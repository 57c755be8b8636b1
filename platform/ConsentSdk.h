#pragma once
// Stand-in for the consent SDK: whether ads may be requested, the consent-information update, the
// consent form when one is required, the consent status, the privacy-options form and a reset.
//
// Demo: the player's choice is kept in the preferences ("ump_demo_consent": 1 granted, 2 denied;
// "IABTCF_AddtlConsent" holds the mediation's provider id when granted). Without a choice the form is
// required; it is drawn by the engine's UI with two buttons (DemoConsentView). The "consent" settings
// section may answer for the player instead ({"demoAnswer": "ask" | "granted" | "denied"}); only a run
// with a window asks (the app sets that default), any other answers "granted" unless the settings say
// otherwise. Scripted: tests queue the outcome of
// the next updates and forms (error, answer, silence) and whether ads may already be requested.
// Callbacks arrive on a later main-thread frame (MainThreadDispatcher), never inside the call.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class ConsentSdk {
public:
    enum class Mode { Demo, Scripted };
    enum class Status { Unknown, NotRequired, Required, Obtained };
    enum class DemoAnswer { Ask, Granted, Denied };

    struct FormError {
        int code = 0;
        std::string message;
    };
    using Done = std::function<void(std::optional<FormError>)>;

    struct RequestParameters {
        bool tagForUnderAgeOfConsent = false;
        bool debugGeographyEea = false;
        std::vector<std::string> testDeviceHashedIds;
    };

    static constexpr const char* kChoicePref = "ump_demo_consent";
    static constexpr const char* kAddtlConsentPref = "IABTCF_AddtlConsent";

    static ConsentSdk& Instance();

    bool CanRequestAds() const;
    Status ConsentStatus() const;
    static const char* StatusName(Status status);
    void Update(const RequestParameters& parameters, Done done);
    // Shows the form when one is required; `done` follows once it is answered (at once without one).
    void LoadAndShowConsentFormIfRequired(Done done);
    bool PrivacyOptionsRequired() const;
    void ShowPrivacyOptionsForm(Done done);
    // Forgets the stored choice.
    void ResetConsent();

    // Demo: the player's answer on the form.
    void Answer(bool granted);

    // Settings: {"demoAnswer": "ask" | "granted" | "denied", "testDeviceHashedId": "..."}.
    bool ApplySettings(const nlohmann::json& section, std::string& error);
    // The answer when the settings chose none: Ask in a run with a window.
    void SetDefaultDemoAnswer(DemoAnswer answer) { defaultAnswer_ = answer; }
    const std::string& testDeviceHashedId() const { return testDeviceHashedId_; }

    void SetMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }
    // Scripted: whether ads may be requested before any update (default false).
    void ScriptCanRequestAds(bool can) { scriptedCanRequest_ = can; }
    // Scripted outcomes, in order; an empty queue answers without error (an update) or
    // with ads allowed (a form).
    void ScriptUpdateError(int code, std::string message);
    void ScriptUpdateSilence();
    void ScriptForm(bool granted);
    void ScriptFormError(int code, std::string message);
    void ScriptFormSilence();

    int updateCount() const { return updates_; }
    int formCount() const { return forms_; }
    const RequestParameters& lastParameters() const { return lastParameters_; }

    // Back to the first-use state (demo, nothing scripted, settings cleared).
    void Reset();

private:
    struct Step {
        std::optional<FormError> error;
        bool silent = false;
        bool granted = true;
    };
    DemoAnswer EffectiveAnswer() const;
    void Store(bool granted);

    Mode mode_ = Mode::Demo;
    std::deque<Step> updateScript_, formScript_;
    bool scriptedCanRequest_ = false;
    std::optional<bool> scriptedChoice_;
    std::optional<DemoAnswer> settingAnswer_;
    DemoAnswer defaultAnswer_ = DemoAnswer::Granted;
    std::string testDeviceHashedId_;
    Done pendingForm_;
    RequestParameters lastParameters_;
    int updates_ = 0, forms_ = 0;
};

}  // namespace platform
