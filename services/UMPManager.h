#pragma once
// The game's consent manager. Until the consent SDK is wired in, a request grants at once: it logs
// "UMP Agree", raises QDEventId::UMPAgree and calls onConsent(true), all inside Init.
#include <functional>

#include "core/SingletonComponent.h"
#include "engine/scene/ComponentRegistry.h"

class UMPManager : public SingletonComponent<UMPManager> {
public:
    TH_COMPONENT(UMPManager)

    std::function<void(bool)> onConsent;  // true: ads may be requested; false: a consent error
    std::function<void()> onDenied;       // the form was answered and ads may not be requested
    bool isLoading = false;               // a request is under way; further Init calls are ignored

    // Starts one consent request; either callback may be absent. Every outcome raises UMPAgree once
    // and calls exactly one of the callbacks.
    void Init(std::function<void(bool)> onConsent = {}, std::function<void()> onDenied = {});

    // Requests that got past the isLoading check (tests and diagnostics).
    int requestCount() const { return requests_; }

private:
    int requests_ = 0;
};
