#pragma once
// The game's consent manager. A request asks the consent SDK (platform::ConsentSdk) to update its
// consent information and to show its form when one is required. Every outcome raises
// QDEventId::UMPAgree once and calls exactly one callback: onConsent(true) when ads may be requested,
// onConsent(false) on a consent error, onDenied() when the form was answered with a refusal. An SDK
// that has not answered within kTimeoutSeconds counts as a consent error, so start-up never hangs;
// the time a player spends on an open form does not count.
#include <cstdint>
#include <functional>

#include "core/SingletonComponent.h"
#include "engine/scene/ComponentRegistry.h"

class UMPManager : public SingletonComponent<UMPManager> {
public:
    TH_COMPONENT(UMPManager)

    static constexpr float kTimeoutSeconds = 10;

    std::function<void(bool)> onConsent;  // true: ads may be requested; false: a consent error
    std::function<void()> onDenied;       // the form was answered and ads may not be requested
    bool isLoading = false;               // a request is under way; further Init calls are ignored

    // Starts one consent request; either callback may be absent.
    void Init(std::function<void(bool)> onConsent = {}, std::function<void()> onDenied = {});

    // Requests that got past the isLoading check (tests and diagnostics).
    int requestCount() const { return requests_; }

private:
    void OnInfoUpdated(uint64_t request, bool failed, const std::string& message);
    void OnFormDone(uint64_t request, bool failed, const std::string& message);
    void ArmTimeout(uint64_t request);
    // Ends the request: the attribution SDK may start, UMPAgree, then `outcome`.
    template <class F>
    void Finish(F&& outcome);

    int requests_ = 0;
    uint64_t request_ = 0;
};
