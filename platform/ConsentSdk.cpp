/*
 * Decides whether ads may be requested and runs the update and form requests behind that decision,
 * using the preferences in Demo mode and queued steps in Scripted mode. Store records a choice,
 * and the permission and status queries read it back, so the modes share the same callers. When a
 * form is really shown, its callback waits in pendingForm_ until the view reports to Answer.
 */
#include "platform/ConsentSdk.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/runtime/World.h"
#include "engine/storage/Prefs.h"
#include "platform/DemoConsentView.h"
#include "platform/MainThreadDispatcher.h"

namespace platform {

namespace {
// The mediation's ad-technology provider id, listed in the additional-consent text when granted.
constexpr const char* kGrantedAddtlConsent = "2~2878~dv.";
}  // namespace

// Allocated once and never deleted, so the object stays usable while other statics are being
// destroyed at exit.
ConsentSdk& ConsentSdk::Instance() {
    static ConsentSdk* const sdk = new ConsentSdk();
    return *sdk;
}

const char* ConsentSdk::StatusName(Status status) {
    switch (status) {
        case Status::NotRequired: return "NotRequired";
        case Status::Required: return "Required";
        case Status::Obtained: return "Obtained";
        case Status::Unknown: break;
    }
    return "Unknown";
}

// An answer from the settings wins over the app's default, whichever of the two was set first.
ConsentSdk::DemoAnswer ConsentSdk::EffectiveAnswer() const { return settingAnswer_.value_or(defaultAnswer_); }

bool ConsentSdk::CanRequestAds() const {
    // A scripted choice, even a denial, outranks scriptedCanRequest_, which counts only until a
    // form has been answered.
    if (mode_ == Mode::Scripted) return scriptedChoice_ ? *scriptedChoice_ : scriptedCanRequest_;
    return engine::Prefs::Instance().GetInt(kChoicePref, 0) == 1;
}

ConsentSdk::Status ConsentSdk::ConsentStatus() const {
    // Obtained means that the player has answered, not that they agreed: after a scripted denial
    // this is Obtained while CanRequestAds is false.
    if (mode_ == Mode::Scripted) return scriptedChoice_ || scriptedCanRequest_ ? Status::Obtained : Status::Unknown;
    return engine::Prefs::Instance().GetInt(kChoicePref, 0) == 0 ? Status::Required : Status::Obtained;
}

void ConsentSdk::Store(bool granted) {
    if (mode_ == Mode::Scripted) {
        scriptedChoice_ = granted;
        return;
    }
    engine::Prefs& prefs = engine::Prefs::Instance();
    // A denial is stored as 2 because a missing key reads as 0, and 0 makes ConsentStatus report
    // Required and ask again.
    prefs.SetInt(kChoicePref, granted ? 1 : 2);
    prefs.SetString(kAddtlConsentPref, granted ? kGrantedAddtlConsent : "2~~dv.");
    prefs.Flush();
}

void ConsentSdk::Update(const RequestParameters& parameters, Done done) {
    ++updates_;
    lastParameters_ = parameters;
    Step step;
    if (mode_ == Mode::Scripted && !updateScript_.empty()) {
        step = std::move(updateScript_.front());
        updateScript_.pop_front();
    }
    // A silent step drops the callback, which imitates an update that never answers. The call has
    // already been counted and its parameters kept.
    if (step.silent) return;
    MainThreadDispatcher::Post([done = std::move(done), error = step.error] {
        if (done) done(error);
    });
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(Done done) {
    ++forms_;
    if (mode_ == Mode::Scripted) {
        // With an empty queue the default step applies: no error, not silent and granted, so the
        // form ends with ads allowed.
        Step step;
        if (!formScript_.empty()) {
            step = std::move(formScript_.front());
            formScript_.pop_front();
        }
        if (step.silent) return;
        // An error step stores nothing, so an earlier scripted choice stays as it was.
        if (!step.error) Store(step.granted);
        MainThreadDispatcher::Post([done = std::move(done), error = step.error] {
            if (done) done(error);
        });
        return;
    }
    // Read before Store below, which would change the status. The later tests need to know whether
    // a form was required when the call began.
    const bool required = ConsentStatus() == Status::Required;
    const DemoAnswer answer = EffectiveAnswer();
    if (required && answer != DemoAnswer::Ask) Store(answer == DemoAnswer::Granted);
    // No form is drawn when none is required, when the settings or default answer for the player,
    // or when there is no World to draw in. Only the last case, with a required form and the
    // answer Ask, reports an error, and it leaves the choice unset.
    if (!required || answer != DemoAnswer::Ask || !engine::World::TryCurrent()) {
        std::optional<FormError> error;
        if (required && answer == DemoAnswer::Ask) error = FormError{1, "no window to show the consent form in"};
        MainThreadDispatcher::Post([done = std::move(done), error] {
            if (done) done(error);
        });
        return;
    }
    // Kept here rather than handed to the view, so that Answer can finish the request whether the
    // view or another caller invokes it.
    pendingForm_ = std::move(done);
    DemoConsentView::Open([](bool granted) { ConsentSdk::Instance().Answer(granted); });
}

void ConsentSdk::Answer(bool granted) {
    Store(granted);
    // The callback is taken out before it is posted, so a second Answer stores its choice but does
    // not report again. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    if (Done done = std::move(pendingForm_)) {
        pendingForm_ = nullptr;
        MainThreadDispatcher::Post([done = std::move(done)] { done(std::nullopt); });
    }
}

bool ConsentSdk::PrivacyOptionsRequired() const { return ConsentStatus() == Status::Obtained; }

void ConsentSdk::ShowPrivacyOptionsForm(Done done) {
    // Forgetting the choice first makes the Demo status Required again; otherwise the load would
    // finish without showing a form. The old choice is gone even if the new form is never
    // answered.
    ResetConsent();
    LoadAndShowConsentFormIfRequired(std::move(done));
}

void ConsentSdk::ResetConsent() {
    if (mode_ == Mode::Scripted) {
        scriptedChoice_.reset();
        scriptedCanRequest_ = false;
        return;
    }
    engine::Prefs& prefs = engine::Prefs::Instance();
    prefs.DeleteKey(kChoicePref);
    prefs.DeleteKey(kAddtlConsentPref);
    prefs.Flush();
}

bool ConsentSdk::ApplySettings(const nlohmann::json& section, std::string& error) {
    if (!section.is_object()) {
        error = "expected an object";
        return false;
    }
    for (const auto& [key, value] : section.items()) {
        if (key == "demoAnswer") {
            const std::string text = value.is_string() ? value.get<std::string>() : std::string();
            if (text == "ask") settingAnswer_ = DemoAnswer::Ask;
            else if (text == "granted") settingAnswer_ = DemoAnswer::Granted;
            else if (text == "denied") settingAnswer_ = DemoAnswer::Denied;
            else {
                error = "\"demoAnswer\" must be \"ask\", \"granted\" or \"denied\"";
                return false;
            }
        } else if (key == "testDeviceHashedId") {
            if (!value.is_string() || value.get_ref<const std::string&>().size() > 64) {
                error = "\"testDeviceHashedId\" must be a text of at most 64 characters";
                return false;
            }
            testDeviceHashedId_ = value.get<std::string>();
        } else {
            // Only the first 40 characters of an unknown key are quoted, which keeps the message
            // short.
            error = "unknown key \"" + key.substr(0, 40) + "\"";
            return false;
        }
    }
    return true;
}

void ConsentSdk::ScriptUpdateError(int code, std::string message) {
    updateScript_.push_back({FormError{code, std::move(message)}});
}
// The fields follow Step's order: error, silent, granted.
void ConsentSdk::ScriptUpdateSilence() { updateScript_.push_back({std::nullopt, true}); }
void ConsentSdk::ScriptForm(bool granted) { formScript_.push_back({std::nullopt, false, granted}); }
void ConsentSdk::ScriptFormError(int code, std::string message) {
    formScript_.push_back({FormError{code, std::move(message)}});
}
void ConsentSdk::ScriptFormSilence() { formScript_.push_back({std::nullopt, true}); }

// Replaces the whole object, including the counters, the queues and a waiting form callback.
// Choices stored in the preferences stay; ResetConsent in Demo mode removes those.
void ConsentSdk::Reset() { *this = ConsentSdk(); }

}  // namespace platform
