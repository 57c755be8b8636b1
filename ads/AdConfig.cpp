/*
 * Converts ad configuration between JSON text and AdConfig. Parse bounds and reads the text and
 * passes the value to FromJson, which checks it field by field; the helpers report a bad field by
 * throwing AdJsonError, and FromJson turns that into an error text and no result. ToJson writes
 * the same keys back. Throughout, an absent array stays distinct from an empty one.
 */
#include "ads/AdConfig.h"

#include "ads/detail/AdJsonReader.h"
#include "engine/storage/BoundedJson.h"

using nlohmann::json;
using namespace ads::detail;

namespace {

// Gives null when Field finds nothing, which callers treat as "not given"; a value of another type
// is an error rather than being ignored.
const json* ArrayField(const json& object, const char* key, const std::string& where) {
    const json* value = Field(object, key);
    if (value && !value->is_array()) Fail(where, std::string("\"") + key + "\" must be an array");
    return value;
}

// Starts from the default item and overwrites fields that are read from the document. Ids keep
// their document order, which is the order the waterfall tries them in.
AdNetworkItem ReadItem(const json& value, const std::string& where) {
    RequireObject(value, where);
    AdNetworkItem item;
    ReadBool(value, "enable", where, item.enable);
    ReadEnum(value, "adNetwork", where, "a network", ParseAdNetwork, item.adNetwork);
    ReadEnum(value, "adFormat", where, "an ad format", ParseAdFormat, item.adFormat);
    ReadEnum(value, "platform", where, "ANDROID or IOS", ParsePlatform, item.platform);
    if (const json* ids = ArrayField(value, "adUnitIds", where)) {
        for (size_t i = 0; i < ids->size(); ++i) {
            // The failing element is named by its index, and one bad id rejects the whole
            // document, not just its item.
            if (!(*ids)[i].is_string()) Fail(At(where, "adUnitIds", i), "must be a text");
            item.adUnitIds.push_back((*ids)[i].get<std::string>());
        }
    }
    return item;
}

}  // namespace

// When a network is listed twice the first record wins. The pointer leads into this object's own
// array, so it is valid only while the config lives and that array is unchanged.
const AdNetworkConfig* AdConfig::GetConfig(AdNetwork network) const {
    if (!adNetworkConfig) return nullptr;
    for (const AdNetworkConfig& config : *adNetworkConfig)
        if (config.adNetwork == network) return &config;
    return nullptr;
}

std::optional<AdConfig> AdConfig::Parse(std::string_view text, std::string_view source, std::string& error) {
    engine::JsonLimits limits;
    // The limit is 256 << 10, that is 262144 bytes.
    limits.maxBytes = kMaxBytes;
    engine::JsonReadResult read = engine::ParseBoundedJson(text, source, limits);
    if (!read) {
        error = read.error;
        return std::nullopt;
    }
    return FromJson(read.value, source, error);
}

std::optional<AdConfig> AdConfig::FromJson(const json& value, std::string_view source, std::string& error) {
    const std::string where(source);
    try {
        RequireObject(value, where);
        AdConfig config;
        if (const json* priority = ArrayField(value, "adPriority", where)) {
            // The array is created before the loop so that "adPriority": [] gives a present, empty
            // list instead of none. The two arrays below do the same.
            config.adPriority.emplace();
            for (size_t i = 0; i < priority->size(); ++i) {
                std::optional<AdNetwork> network;
                if ((*priority)[i].is_string()) network = ParseAdNetwork((*priority)[i].get_ref<const std::string&>());
                // A non-text element and an unknown name both leave network empty and fail here.
                // Fail must not return, because the next line dereferences network.
                if (!network) Fail(At(where, "adPriority", i), "must name a network");
                config.adPriority->push_back(*network);
            }
        }
        if (const json* networks = ArrayField(value, "adNetworkConfig", where)) {
            config.adNetworkConfig.emplace();
            for (size_t i = 0; i < networks->size(); ++i) {
                const std::string at = At(where, "adNetworkConfig", i);
                RequireObject((*networks)[i], at);
                AdNetworkConfig network;
                ReadEnum((*networks)[i], "adNetwork", at, "a network", ParseAdNetwork, network.adNetwork);
                ReadString((*networks)[i], "key", at, network.key);
                config.adNetworkConfig->push_back(std::move(network));
            }
        }
        if (const json* items = ArrayField(value, "adConfig", where)) {
            config.adConfig.emplace();
            for (size_t i = 0; i < items->size(); ++i)
                config.adConfig->push_back(ReadItem((*items)[i], At(where, "adConfig", i)));
        }
        // Reached only when each given array was read in full; on an error the partly filled
        // config is discarded. Exceptions other than AdJsonError pass on to the caller.
        return config;
    } catch (const AdJsonError& e) {
        error = e.text;
        return std::nullopt;
    }
}

json AdConfig::ToJson() const {
    // Starting from an object makes a config without arrays come out as {}; a default json value
    // would be null.
    json out = json::object();
    if (adPriority) {
        out["adPriority"] = json::array();
        for (AdNetwork network : *adPriority) out["adPriority"].push_back(ToString(network));
    }
    // Absent arrays are left out rather than written as empty, so reading the result back keeps
    // the difference.
    if (adNetworkConfig) {
        out["adNetworkConfig"] = json::array();
        for (const AdNetworkConfig& network : *adNetworkConfig)
            out["adNetworkConfig"].push_back({{"adNetwork", ToString(network.adNetwork)}, {"key", network.key}});
    }
    if (adConfig) {
        out["adConfig"] = json::array();
        for (const AdNetworkItem& item : *adConfig)
            out["adConfig"].push_back({{"enable", item.enable},
                                       {"adNetwork", ToString(item.adNetwork)},
                                       {"adFormat", ToString(item.adFormat)},
                                       {"platform", ToString(item.platform)},
                                       {"adUnitIds", item.adUnitIds}});
    }
    return out;
}
