#pragma once
// The two analytics switches of the A/B configuration. Any thread may read.
#include <memory>

namespace Vantor {

struct AnalyticConfig {
    bool vCoreAnalyticShouldNotSendLogToServer = false;  // on: single-record posts are skipped
    bool vCoreAnalyticActionLogEnable = false;           // on: action records are queued

    template <class V>
    void Fields(V& v) {
        v("vCoreAnalyticShouldNotSendLogToServer", vCoreAnalyticShouldNotSendLogToServer);
        v("vCoreAnalyticActionLogEnable", vCoreAnalyticActionLogEnable);
    }
};

class AnalyticConfigs {
public:
    // The switches in force: the last A/B answer's (cached from an earlier run until a pull), else
    // the defaults.
    static std::shared_ptr<const AnalyticConfig> Instance();
    // After-first-scene hook: the switches follow every successful A/B pull.
    static void AssignEvent();
    static void Reset();
};

}  // namespace Vantor
