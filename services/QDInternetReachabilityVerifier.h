#pragma once
// Tells whether the device really reaches the internet: while the device reports a network it fetches
// a connectivity-check page and accepts the connection only when the answer is the one that page
// gives (a captive portal or a filtering proxy answers something else). Subscribers hear every status
// change, on the main thread. The check loop runs while the component is enabled.
//
// The hosts of the check pages are settings ("reachability": {"hosts": {"Google204": "https://...",
// ...}}); the paths are fixed per method.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/SceneSingleton.h"
#include "engine/net/HttpResponse.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/NetworkInterfaces.h"

namespace engine::net {
class AsyncRequest;
}

class QDInternetReachabilityVerifier : public popup::SceneSingleton<QDInternetReachabilityVerifier> {
public:
    TH_COMPONENT(QDInternetReachabilityVerifier)

    enum class Status { Offline = 0, PendingVerification = 1, Error = 2, Mismatch = 3, NetVerified = 4 };
    enum class CaptivePortalDetectionMethod {
        DefaultByPlatform = 0,
        Google204 = 1,
        GoogleBlank = 2,
        MicrosoftNCSI = 3,
        Apple = 4,
        Ubuntu = 5,
        Custom = 6,
        Apple2 = 7,
    };
    using StatusChanged = std::function<void(Status newStatus)>;
    using CustomVerifier = std::function<bool(const engine::net::HttpResponse& response, const std::string& expected)>;

    static const char* StatusName(Status status);

    QDInternetReachabilityVerifier();
    ~QDInternetReachabilityVerifier() override;

    CaptivePortalDetectionMethod captivePortalDetectionMethod = CaptivePortalDetectionMethod::DefaultByPlatform;
    std::string customMethodURL;
    std::string customMethodExpectedData = "OK";
    bool customMethodWithCacheBuster = true;
    CustomVerifier customMethodVerifierDelegate;

    void Fields(engine::FieldVisitor& visitor) override;

    Status status() const { return status_; }
    // Stores a new status only when it differs, then calls the subscribers with it.
    void SetStatus(Status status);
    const std::string& lastError() const { return lastError_; }
    // Safe from any thread; the subscribers are called in subscription order.
    int Subscribe(StatusChanged callback);
    void Unsubscribe(int id);

    // 0 when verified, else the game time since the loop started.
    float getTimeWithoutInternetConnection() const;
    void setNetActivityTimes(float defaultReachabilityCheckPeriodSeconds, float netVerificationErrorRetryTimeSeconds,
                             float netVerificationMismatchRetryTimeSeconds);
    void Stop();

    // The page a method asks for (the Custom one with its cache buster), empty for none.
    std::string PageUrl(CaptivePortalDetectionMethod method);
    // Whether `response` is the expected answer of `method`.
    bool Accepted(CaptivePortalDetectionMethod method, const engine::net::HttpResponse& response) const;
    // The method a check uses: DefaultByPlatform and Google204 become Google204 here.
    CaptivePortalDetectionMethod ResolvedMethod() const;

    // Settings: {"hosts": {"<method name>": "https://host", ...}}; false with a reason.
    static bool ApplySettings(const nlohmann::json& section, std::string& error);
    static void ResetSettings();

    float defaultReachabilityCheckPeriod = 5;
    float netVerificationErrorRetryTime = 30;
    float netVerificationMismatchRetryTime = 7;
    bool netActivityRunning = false;
    int requestCount() const { return requests_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine NetActivity();
    // False when the method cannot run (Custom without a URL): the component is switched off.
    bool ResolveMethod();

    Status status_ = Status::Offline;
    std::string lastError_;
    double noInternetStartTime_ = 0;
    std::string apple2MethodURL_;
    engine::RoutineHandle loop_{};
    std::unique_ptr<engine::net::AsyncRequest> request_;
    int requests_ = 0;

    std::mutex subscribersMutex_;
    std::vector<std::pair<int, StatusChanged>> subscribers_;
    int nextSubscriber_ = 1;
};
