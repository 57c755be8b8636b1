#pragma once
// One network serving one ad format: its ad unit ids in waterfall order (blank entries are skipped
// and ids trimmed when an adapter loads them).
#include <string>
#include <vector>

#include "ads/AdFormat.h"
#include "ads/AdNetwork.h"

struct AdNetworkItem {
    bool enable = true;
    AdNetwork adNetwork = AdNetwork::ADMOB;
    AdFormat adFormat = AdFormat::OPENAD;
    Platform platform = Platform::ANDROID;  // kept, not read
    std::vector<std::string> adUnitIds;

    bool operator==(const AdNetworkItem&) const = default;
};
