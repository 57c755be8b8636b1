/*
 * Connects the attribution SDK to the records and player properties through one static state
 * behind a mutex. OnCreate loads the conversion data kept from an earlier run, publishes it, then
 * initialises the SDK with the callbacks; a success callback replaces the kept text, saves it and
 * publishes again. StartSDK may come before or after OnCreate: an early call is remembered and
 * carried out once initialisation has been attempted. The mutex is not recursive, so each method
 * lets go of it before calling another one that locks it.
 */
#include "services/vantor/VantorAppsFlyerAndAdjust.h"

#include <map>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/storage/BoundedJson.h"
#include "platform/AttributionSdk.h"
#include "services/vantor/VDataPool.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "services/vantor/VGenerics.h"
#include "services/vantor/VLogText.h"
#include "services/vantor/VPlayerInfoRepo.h"
#include "services/vantor/VSdkException.h"

namespace Vantor {

namespace {
struct State {
    std::mutex mutex;
    bool initialised = false;   // the component initialised the attribution SDK
    bool startPending = false;  // StartSDK came first: it runs once the SDK is initialised
    // The raw JSON text as received; UpdateConvrersionData parses it afresh on each call.
    std::string conversionData;
    VantorAppsFlyerAndAdjust::Values values;
};
State& GetState() {
    static State* const state = new State();  // read by records on workers until the process ends
    return *state;
}

const bool g_registered = VGenerics::Register<IVInit>("Vantor.VantorSDKInit", 20, [] {
    return std::make_shared<VantorSDKInit>();
});

// Outside text for a log line: identifiers in it shortened, control characters out, cut.
std::string ForLog(const char* prefix, const std::string& text) {
    const engine::JsonReadResult read = engine::ParseBoundedJson(text, "conversion data");
    if (!read || !read.value.is_object()) return VLogText::Line(prefix, text);
    nlohmann::json shown = read.value;
    for (const char* id : {"advertising_id", "customer_user_id", "af_c_id", "appsflyer_id"})
        if (auto it = shown.find(id); it != shown.end() && it->is_string()) *it = VLogText::MaskId(it->get<std::string>());
    return VLogText::Line(prefix, shown.dump());
}

// Accepts the boolean true and the text "true" in any letter case, such as "True". Anything else
// reads as false, including the number 1, the text "1" and null.
bool ReadsTrue(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_string()) return false;
    std::string text = value.get<std::string>();
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char outside ASCII may have.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true";
}

// Null becomes the empty text and a string loses its JSON quotes; other values keep their JSON
// form, so 12.5 gives "12.5" and true gives "true".
std::string Text(const nlohmann::json& value) {
    if (value.is_null()) return "";
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// Any call into the attribution SDK: a throw is logged and the flow goes on.
template <class F>
void Guarded(const char* what, F&& call) {
    // The whole callable is one unit: the first call that throws skips the rest of it, and the
    // caller continues after Guarded.
    try {
        call();
    } catch (...) {
        TH_LOG_ERROR("Vantor: attribution ", what, " failed: ", ExceptionMessage(std::current_exception()));
    }
}
}  // namespace

VantorAppsFlyerAndAdjust::Values VantorAppsFlyerAndAdjust::Current() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.values;
}

void VantorAppsFlyerAndAdjust::OnCreate() {
    engine::World::Current().DontDestroyOnLoad(gameObject());
    {
        // The pool is read before the lock is taken, so records asking for Current on other
        // threads do not wait for it.
        std::string data = VDataPool::Instance().GetOrSet<std::string>(kPoolKey, "");
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        state.conversionData = std::move(data);
    }
    // Runs before initSDK hands over the callbacks, so the values of an earlier run are published
    // first and a fresh answer then replaces them, not the other way round.
    UpdateConvrersionData();
    platform::AttributionSdk& sdk = platform::AttributionSdk::Instance();
    Guarded("init", [&] {
        sdk.setCustomerUserId(VDeviceInfoRepo::DeviceId());
        sdk.initSDK(sdk.devKeySetting(), sdk.appIdSetting(),
                    {onConversionDataSuccess, onConversionDataFail, onAppOpenAttribution, onAppOpenAttributionFailure});
    });
    bool start = false;
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        // Marks that initialisation was attempted: Guarded swallows a throw, so a waiting start
        // goes ahead either way.
        state.initialised = true;
        // Reads and clears the request in one step under the lock, so an early StartSDK is carried
        // out once.
        start = std::exchange(state.startPending, false);
    }
    // Called after the block above has released the mutex, because StartSDK locks it again.
    if (start) StartSDK();
}

void VantorAppsFlyerAndAdjust::StartSDK() {
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        if (!state.initialised) {
            // Several early calls collapse into this one flag and lead to a single start.
            state.startPending = true;
            return;
        }
    }
    platform::AttributionSdk& sdk = platform::AttributionSdk::Instance();
    Guarded("start", [&] {
        sdk.startSDK();
        sdk.startAdRevenue();
        // Reached only if both starts returned; otherwise the previous appsflyerId stays. The
        // matching player property is not written here but by the next UpdateConvrersionData that
        // finds usable data.
        std::string id = sdk.getAppsFlyerId();
        TH_LOG_INFO("------ appsflyerID : ", VLogText::MaskId(id));
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        state.values.appsflyerId = std::move(id);
    });
}

void VantorAppsFlyerAndAdjust::onConversionDataSuccess(const std::string& conversionData) {
    TH_LOG_INFO(ForLog("------conversionData : ", conversionData));
    // Only data that reads as an object replaces what is kept: a bad answer must not wipe the values
    // the next runs start with.
    const engine::JsonReadResult read = engine::ParseBoundedJson(conversionData, "conversion data");
    if (!read || !read.value.is_object()) return;
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        // The lock covers just this assignment, since UpdateConvrersionData below takes the same
        // mutex.
        state.conversionData = conversionData;
    }
    VDataPool::Instance().Save(kPoolKey, conversionData);
    UpdateConvrersionData();
}

void VantorAppsFlyerAndAdjust::onConversionDataFail(const std::string& error) {
    TH_LOG_INFO(ForLog("------onConversionDataFail : ", error));
}

void VantorAppsFlyerAndAdjust::onAppOpenAttribution(const std::string& attributionData) {
    TH_LOG_INFO(ForLog("------onAppOpenAttribution : ", attributionData));
}

void VantorAppsFlyerAndAdjust::onAppOpenAttributionFailure(const std::string& error) {
    TH_LOG_INFO(ForLog("------onAppOpenAttributionFailure : ", error));
}

// Copies the text under the lock, parses it unlocked, merges the fields under the lock again, and
// publishes from a copy. Parsing and the property call therefore never hold up a thread that reads
// Current.
void VantorAppsFlyerAndAdjust::UpdateConvrersionData() {
    State& state = GetState();
    std::string data;
    {
        std::lock_guard lock(state.mutex);
        data = state.conversionData;
    }
    // Nothing has been received yet, as on a first run; no properties are written, not even null
    // ones.
    if (data.empty()) return;
    const engine::JsonReadResult read = engine::ParseBoundedJson(data, kPoolKey);
    if (!read || !read.value.is_object()) return;
    const nlohmann::json& object = read.value;
    Values values;
    {
        std::lock_guard lock(state.mutex);
        // Pairs each JSON key with a pointer into the shared values, so the table may be used only
        // while this lock is held. A new text field needs a member in Values, a row here and, if
        // players should carry it, a row in the property list below.
        const std::pair<const char*, std::optional<std::string>*> texts[] = {
            {"adgroup_id", &state.values.adgroupId},         {"orig_cost", &state.values.origCost},
            {"af_cost_currency", &state.values.afCostCurrency}, {"campaign_id", &state.values.campaignId},
            {"af_c_id", &state.values.afCid},                {"media_source", &state.values.mediaSource},
            {"advertising_id", &state.values.advertisingId}, {"af_status", &state.values.afStatus},
            {"cost_cents_USD", &state.values.costCentsUsd},  {"af_cost_value", &state.values.afCostValue},
            {"af_cost_model", &state.values.afCostModel},    {"af_ad", &state.values.afAd},
            {"adgroup", &state.values.adgroup},
        };
        // A merge, not a replacement: a missing key keeps its earlier value, while a null one
        // becomes the empty text. For example {"campaign_id":null,"af_cost_value":1.5} sets
        // campaignId to "" and afCostValue to "1.5" and leaves mediaSource alone.
        for (const auto& [key, member] : texts)
            if (auto it = object.find(key); it != object.end()) *member = Text(*it);
        if (auto it = object.find("is_first_launch"); it != object.end()) state.values.isFirstLaunch = ReadsTrue(*it);
        if (auto it = object.find("is_retargeting"); it != object.end()) state.values.isRetargeting = ReadsTrue(*it);
        values = state.values;
    }
    // An unknown value is sent as JSON null, which keeps it distinct from a value reported as
    // empty.
    auto text = [](const std::optional<std::string>& value) -> nlohmann::json {
        return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    };
    // isFirstLaunch is not among these properties; it is available only through Current.
    VPlayerInfoRepo::SelfDefine::AddProperties({
        {"appsflyerId", text(values.appsflyerId)},
        {"appsflyerAdgroupID", text(values.adgroupId)},
        {"appsflyerOrigCost", text(values.origCost)},
        {"appsflyerAfCostCurrency", text(values.afCostCurrency)},
        {"appsflyerCampaignID", text(values.campaignId)},
        {"appsflyerAfCid", text(values.afCid)},
        {"appsflyerMediaSource", text(values.mediaSource)},
        {"appsflyerAdvertisingID", text(values.advertisingId)},
        {"appsflyerAfStatus", text(values.afStatus)},
        {"appsflyerCostCentsUsd", text(values.costCentsUsd)},
        {"appsflyerAfCostValue", text(values.afCostValue)},
        {"appsflyerAfCostModel", text(values.afCostModel)},
        {"appsflyerAfAD", text(values.afAd)},
        {"appsflyerIsRetargeting", values.isRetargeting},
        {"appsflyerAdgroup", text(values.adgroup)},
    });
}

void VantorAppsFlyerAndAdjust::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.conversionData.clear();
    state.values = Values{};
    // Also drops a start that was still waiting. The text saved in the pool is left alone, so the
    // next OnCreate loads it again.
    state.initialised = state.startPending = false;
}

// Looks for the object and the component before making either, so running the step again does not
// add a second component.
engine::Routine VantorSDKInit::Init() {
    engine::World& world = engine::World::Current();
    engine::SceneObject* object = world.FindObject(VantorAppsFlyerAndAdjust::kObjectName);
    if (!object) object = engine::SceneObject::Create(VantorAppsFlyerAndAdjust::kObjectName);
    if (!object->GetComponent<VantorAppsFlyerAndAdjust>()) object->AddComponent<VantorAppsFlyerAndAdjust>();
    co_return;
}

}  // namespace Vantor
