#pragma once
// The built-in ad configuration, the last fallback when neither a fetched nor a cached one exists.
// Asset form (tables/ad_config_table.json): {"adConfig": <ad configuration document, AdConfig.h>}.
// Its ad unit ids and keys are test values; a build with real ones gives them by settings.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdConfig.h"

class AdConfigTable {
public:
    static constexpr const char* kAssetPath = "tables/ad_config_table.json";

    AdConfig adConfig;

    // The shipped table, loaded on first use; null (logged) when it is missing or bad, and tried
    // again on the next call.
    static std::shared_ptr<const AdConfigTable> Instance();
    // Loads a table asset; null, with an error naming the file, when it is missing or bad.
    static std::shared_ptr<const AdConfigTable> Load(std::string_view assetPath = kAssetPath);
    // Parses table text; on failure null and `error` says what and where.
    static std::shared_ptr<const AdConfigTable> Parse(std::string_view text, std::string_view sourceName,
                                                      std::string& error);

    // The enabled items grouped by format, in array order (unsorted).
    std::map<AdFormat, std::vector<AdNetworkItem>> GetDictionary() const;
    // Logs the configuration as JSON text and returns it.
    std::string GenerateJson() const;

private:
    static inline std::shared_ptr<const AdConfigTable> instance_;
};
