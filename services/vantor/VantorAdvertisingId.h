#pragma once
// The first init step of the SDK: asks the platform's advertising-id client for the device's
// advertising identifier and keeps it (pool key "vantor_analytics_advertising_id"), so records carry
// it; when the client fails the stored one stays in force (the empty text on a first run).
#include <string>

#include "services/vantor/IVInit.h"

namespace Vantor {

class VantorAdvertisingId : public IVInit {
public:
    static constexpr const char* kPoolKey = "vantor_analytics_advertising_id";

    // The identifier in force: the last one known, the empty text until then. Any thread.
    static std::string AdvertisingId();

    engine::Routine Init() override;
    // The step's one pass, outside a routine.
    static void Fetch();

    // Tests: read from the pool again at next use.
    static void Reset();
};

}  // namespace Vantor
