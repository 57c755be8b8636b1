/*
 * Builds the analytics records and writes them as JSON for LogSendService. Constructing a record
 * takes a snapshot of player, device and attribution data and already uses up a sequence number,
 * so build one per event. Ad, session, action and funnel records also update stored counters or
 * shared state in their constructors, while the level record does so in Send. The stored values
 * live in VDataPool under keys built from type, level, mode or funnel names, so changing a key
 * starts its count afresh.
 */
#include "services/vantor/BaseVantorLog.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "engine/log/Log.h"

#include "services/vantor/AnalyticConfig.h"
#include "services/vantor/LogSendService.h"
#include "services/vantor/LogWrapper.h"
#include "services/vantor/PlayTimeCheckService.h"
#include "services/vantor/RetentionCheckService.h"
#include "services/vantor/VAction.h"
#include "services/vantor/VDataPool.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "services/vantor/VGameObj.h"
#include "services/vantor/VGuid.h"
#include "services/vantor/VLogText.h"
#include "services/vantor/VPlayerInfoRepo.h"
#include "services/vantor/VTime.h"
#include "services/vantor/VantorAdvertisingId.h"
#include "services/vantor/detail/JsonWriter.h"

namespace Vantor {

namespace {
VDataPool& Pool() { return VDataPool::Instance(); }

int NonNegative(int value) { return value < 0 ? 0 : value; }

// Sequence numbers run per record type across runs: 0 for the first record of a type.
int NextApiId(std::string_view typeName) {
    // For "VLevelLog" the key is "VLevelLogapp_id", and successive records get 0, 1, 2. A number
    // is taken even if the record is never queued, so gaps are normal.
    std::string key(typeName);
    key += "app_id";
    return *Pool().Compute<int>(key, [](bool has, int stored) -> std::optional<int> { return has ? stored + 1 : 0; });
}

// Fits a 64-bit span into the int field: a negative span, as after the clock was set back, becomes
// 0, and 3000000000 becomes 2147483647.
int SecondsOf(int64_t seconds) {
    if (seconds < 0) return 0;
    return seconds > INT32_MAX ? INT32_MAX : static_cast<int>(seconds);
}
}  // namespace

// Members are initialised in the order of their declaration, not of this list, so installDay has
// to be declared before retentionDay, which is computed from it. clientCreateDate is the time of
// construction, not of sending.
BasicLog::BasicLog(std::string_view typeName)
    : uuid(VGuid::NewGuid()),
      abTestingValue(VPlayerInfoRepo::AbTestingValue()),
      abTestingVariable(VPlayerInfoRepo::AbTestingVariable()),
      accountId(VPlayerInfoRepo::AccountID()),
      installVersion(VPlayerInfoRepo::InstallVersion()),
      installDay(VPlayerInfoRepo::FirstLoginDate()),
      retentionDay(RetentionCheckService::Retention(installDay)),
      deviceId(VDeviceInfoRepo::DeviceId()),
      gameName(VDeviceInfoRepo::GameName()),
      platform(VDeviceInfoRepo::Platform()),
      level(VPlayerInfoRepo::MaxPassedLevel()),
      sdkVersion(kSdkVersion),
      clientCreateDate(VTime::CurrentTimeMillis()),
      adCount(VPlayerInfoRepo::Ad::AdCountOf(AdType::Interstitial) + VPlayerInfoRepo::Ad::AdCountOf(AdType::Reward)),
      apiId(NextApiId(typeName)),
      advertisingId(VantorAdvertisingId::AdvertisingId()),
      attribution(VantorAppsFlyerAndAdjust::Current()) {
    // Fetched once so that all device fields come from the same snapshot; the strings are moved
    // out of this local copy.
    VDeviceInfoRepo::Facts facts = VDeviceInfoRepo::CurrentFacts();
    appVersion = std::move(facts.appVersion);
    gameId = std::move(facts.packageName);
    deviceOs = std::move(facts.deviceOs);
    deviceName = std::move(facts.deviceName);
    deviceModel = std::move(facts.deviceModel);
    screenWidth = facts.screenWidth;
    screenHeight = facts.screenHeight;
    screenDpi = facts.screenDpi;
    deviceGpu = std::move(facts.deviceGpu);
    deviceCpu = std::move(facts.deviceCpu);
    language = std::move(facts.language);
}

void BasicLog::WriteCommon(detail::JsonWriter& out) const {
    out.String("uuid", uuid);
    out.String("appVersion$", appVersion);
    out.String("abTestingValue$", abTestingValue);
    out.String("abTestingVariable$", abTestingVariable);
    out.String("accountId$$", accountId);
    out.String("installVersion$", installVersion);
    out.String("installDay$", installDay);
    out.Int("retentionDay$", retentionDay);
    out.String("deviceId", deviceId);
    out.String("gameId", gameId);
    out.String("gameName", gameName);
    out.String("platform", platform);
    out.Int("level", level);
    out.String("sdkVersion", sdkVersion);
    out.Int("clientCreateDate", clientCreateDate);
    out.Int("adCount", adCount);
    out.Int("apiId", apiId);
    out.String("advertisingId", advertisingId);
    // Written as null so that the key is present in each record, as with the adjust keys at the
    // end.
    out.Null("idFv");
    out.String("deviceOs", deviceOs);
    out.String("deviceName", deviceName);
    out.String("deviceModel", deviceModel);
    out.Int("screenWidth", screenWidth);
    out.Int("screenHeight", screenHeight);
    out.Float("screenDpi", screenDpi);
    out.String("deviceGpu", deviceGpu);
    out.String("deviceCpu", deviceCpu);
    out.String("language", language);
    // Taken from the snapshot made at construction, so attribution data that arrives later shows
    // up only in later records.
    const VantorAppsFlyerAndAdjust::Values& a = attribution;
    out.OptionalString("appsflyerId", a.appsflyerId);
    out.OptionalString("appsflyerAdgroupID", a.adgroupId);
    out.OptionalString("appsflyerOrigCost", a.origCost);
    out.OptionalString("appsflyerAfCostCurrency", a.afCostCurrency);
    out.Bool("appsflyerIsFirstLaunch", a.isFirstLaunch);
    out.OptionalString("appsflyerCampaignID", a.campaignId);
    out.OptionalString("appsflyerAfCid", a.afCid);
    out.OptionalString("appsflyerMediaSource", a.mediaSource);
    out.OptionalString("appsflyerAdvertisingID", a.advertisingId);
    out.OptionalString("appsflyerAfStatus", a.afStatus);
    out.OptionalString("appsflyerCostCentsUsd", a.costCentsUsd);
    out.OptionalString("appsflyerAfCostValue", a.afCostValue);
    out.OptionalString("appsflyerAfCostModel", a.afCostModel);
    out.OptionalString("appsflyerAfAD", a.afAd);
    out.Bool("appsflyerIsRetargeting", a.isRetargeting);
    out.OptionalString("appsflyerAdgroup", a.adgroup);
    for (const char* key : {"adjustID", "adjustTrackerToken", "adjustNetwork", "adjustCampaign", "adjustAdGroup",
                            "adjustCreative", "adjustCostType", "adjustCostAmount", "adjustCostCurrency"})
        out.Null(key);
}

// The fields of the concrete record come first and the common ones after them, all in one flat
// object, so WriteOwn must not reuse a key of WriteCommon.
std::string BaseVantorLog::ToJson() const {
    detail::JsonWriter out(2048);
    out.BeginObject();
    WriteOwn(out);
    WriteCommon(out);
    out.EndObject();
    return out.Take();
}

void BaseVantorLog::Queue() const { LogSendService::Instance().Enqueue(DataWrapper(*this)); }

// The plain case. VLevelLog counts the attempt before queueing, and VActionLog first checks its
// switch.
void BaseVantorLog::Send() { Queue(); }

// ---- level

VLevelLog::VLevelLog(int level, std::string difficultyName, LevelStatus levelStatus, int64_t durationSeconds, int waveNumber)
    : BaseVantorLog("VLevelLog"),
      currentLevel(NonNegative(level)),
      difficulty(std::move(difficultyName)),
      status(levelStatus),
      duration(SecondsOf(durationSeconds)),
      wave(waveNumber) {}

// Level 12 with difficulty "Hard" gives "12_Difficulty_Hard". The pass mark and both counters are
// keyed by this text, so each difficulty of a level is counted separately.
std::string VLevelLog::LevelId() const { return std::to_string(currentLevel) + "_Difficulty_" + difficulty; }

// Call it once per attempt. A second call would count the play again, and after a first pass it
// would turn the status into ReplayPass.
void VLevelLog::Send() {
    const std::string id = LevelId();
    bool passedBefore = false;
    // Checks for an earlier pass and records a first one in the same call. An existing mark is
    // returned unchanged, which keeps the time of the first pass.
    Pool().Compute<std::optional<int64_t>>("HasPassedLevel_" + id,
                                           [&](bool has, std::optional<int64_t> stored) -> std::optional<std::optional<int64_t>> {
                                               if (has) {
                                                   passedBefore = true;
                                                   return stored;
                                               }
                                               // A failure before any pass leaves no mark, so later
                                               // failures stay Fail rather than ReplayFail.
                                               if (status != LevelStatus::Pass) return std::nullopt;
                                               return std::optional<int64_t>(VTime::CurrentTimeSec());
                                           });
    // Example: fail, pass, fail, pass on one level is reported as Fail, Pass, ReplayFail,
    // ReplayPass. Only the first pass goes on to SetMaxPassedLevel.
    if (passedBefore) {
        if (status == LevelStatus::Fail) status = LevelStatus::ReplayFail;
        if (status == LevelStatus::Pass) status = LevelStatus::ReplayPass;
    } else if (status == LevelStatus::Pass) {
        VPlayerInfoRepo::SetMaxPassedLevel(currentLevel);
    }
    // Read again because the base constructor took the value before this pass was recorded.
    level = VPlayerInfoRepo::MaxPassedLevel();
    const bool failed = status == LevelStatus::Fail || status == LevelStatus::ReplayFail;
    // A pass leaves the failure count as it is but still reports it: two failures and then a pass
    // give failCount 2 and playCount 3. The lambda ignores the has flag, so it relies on a missing
    // key arriving as 0.
    failCount = *Pool().Compute<int>("Fail_Count_Level_" + id,
                                     [&](bool, int stored) -> std::optional<int> { return failed ? stored + 1 : stored; });
    playCount = *Pool().Compute<int>("Play_Count_Level_" + id, [](bool, int stored) -> std::optional<int> { return stored + 1; });
    Queue();
}

// status, failCount and playCount get their final values in Send, so JSON written before that
// would not include this attempt.
void VLevelLog::WriteOwn(detail::JsonWriter& out) const {
    out.Int("currentLevel$", currentLevel);
    out.String("difficulty$", difficulty);
    out.Int("status$", static_cast<int>(status));
    out.Int("duration", duration);
    out.Int("wave", wave);
    out.Int("failCount", failCount);
    out.Int("playCount", playCount);
}

// ---- ad

VAdLog::VAdLog(AdType adType, std::string where, int level, std::optional<double> ltv)
    : VAdLog(adType, std::move(where), std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt, level, ltv) {}

VAdLog::VAdLog(AdType adType, std::string where, std::optional<std::string> precision, std::optional<std::string> country,
               double revenue, std::optional<std::string> network, std::optional<std::string> mediation, int level,
               std::optional<double> ltv)
    : BaseVantorLog("VAdLog"),
      type(adType),
      adWhere(std::move(where)),
      currentLevel(level),
      adPrecision(std::move(precision)),
      adCountry(std::move(country)),
      adNetwork(std::move(network)),
      adMediation(std::move(mediation)),
      adRev(revenue > 0 ? revenue : 0),
      adLtv(ltv) {
    // Stored only when a value was given, so an ad without one does not overwrite the last known
    // value.
    if (adLtv) VPlayerInfoRepo::Ad::SetAdLtv(adLtv);
    // The base constructor read the counts before this ad was added, so adCount is raised by hand.
    // With 4 interstitials and 2 rewards so far it starts at 6; a reward then gives typeCount 3
    // and adCount 7, while a banner leaves adCount at 6.
    typeCount = VPlayerInfoRepo::Ad::IncrementAdCount(type);
    if (type == AdType::Interstitial || type == AdType::Reward) ++adCount;
}

void VAdLog::WriteOwn(detail::JsonWriter& out) const {
    out.Int("type$", static_cast<int>(type));
    out.String("adWhere$", adWhere);
    out.Int("currentLevel", currentLevel);
    out.OptionalString("adPrecision", adPrecision);
    out.OptionalString("adCountry", adCountry);
    out.OptionalString("adNetwork", adNetwork);
    out.OptionalString("adMediation", adMediation);
    // The constructor replaces revenue that is not above zero, including NaN, with 0.
    out.Double("adRev", adRev);
    out.Int("typeCount", typeCount);
    out.OptionalDouble("adLtv", adLtv);
}

// ---- session

VSessionLog::VSessionLog(std::string mode, int64_t sessionTimeSeconds, int level)
    : BaseVantorLog("VSessionLog"),
      gameMode(std::move(mode)),
      sessionId(VPlayerInfoRepo::SessionId()),
      sessionTime(SecondsOf(sessionTimeSeconds)),
      currentLevel(level) {
    // Uses the seconds as passed in rather than sessionTime, which is capped to an int. A negative
    // session adds nothing.
    const int64_t added = sessionTimeSeconds > 0 ? sessionTimeSeconds : 0;
    // The total runs per game mode: sessions of 120 s and 300 s in one mode give 420. It grows at
    // construction, whether or not the record is sent.
    modeTotalTime = *Pool().Compute<int64_t>("Session_Total_" + gameMode,
                                             [&](bool, int64_t stored) -> std::optional<int64_t> { return stored + added; });
}

void VSessionLog::WriteOwn(detail::JsonWriter& out) const {
    out.String("gameMode$", gameMode);
    out.Int("sessionId", sessionId);
    out.Int("sessionTime", sessionTime);
    out.Int("currentLevel", currentLevel);
    out.Int("modeTotalTime", modeTotalTime);
}

// ---- retention

VRetentionLog::VRetentionLog(int dayNumber, std::string_view date)
    : BaseVantorLog("VRetentionLog"), day(dayNumber), localDate(date.substr(0, 10)) {}

// The constructor keeps at most the first ten characters of the date text; a shorter text is kept
// whole.
void VRetentionLog::WriteOwn(detail::JsonWriter& out) const {
    out.Int("day", day);
    out.String("localDate", localDate);
}

// ---- action

namespace {
// The action records form a chain in which each one names the action before it. The mutex guards
// all fields, since records may be built on different threads.
struct ActionChain {
    std::mutex mutex;
    bool made = false;
    std::string sessionGuid;
    std::string lastAction = "GameStart";
    int64_t lastActionTime = -1;  // Unix seconds
};
ActionChain& Chain() {
    // Allocated once and never freed, so it can still be used while other static objects are being
    // destroyed at exit.
    static ActionChain* const chain = new ActionChain();
    return *chain;
}

// Made at the first action record of the run, with its handlers on the host (main thread).
void EnsureChain(ActionChain& chain) {
    // The caller must hold chain.mutex, which makes the check and the setup a single step.
    if (chain.made) return;
    chain.made = true;
    chain.sessionGuid = VGuid::NewGuid();
    // Both handlers build a VActionLog, which locks chain.mutex. They must not run on this thread
    // before the caller has released it, because the mutex is not recursive.
    std::make_shared<MainThreadAction>([] {
        VGameObj::OnGameContinue.Subscribe([] { VActionLog("GameContinue").Send(); });
        // Goes straight to SendNow and so does not pass the vCoreAnalyticActionLogEnable check in
        // VActionLog::Send.
        VGameObj::OnGameStop.Subscribe([] { LogSendService::Instance().SendNow(DataWrapper(VActionLog("GameStop"))); });
    })->Invoke();
}
}  // namespace

// Takes the previous action from the chain and leaves its own behind. An action "Shop" 12 s after
// the session start gives GameStart to Shop with aTime 12; "Battle" 30 s later gives Shop to
// Battle with aTime 30. The chain moves on even when the record is not queued.
VActionLog::VActionLog(std::string actionName) : BaseVantorLog("VActionLog") {
    ActionChain& chain = Chain();
    std::lock_guard lock(chain.mutex);
    EnsureChain(chain);
    sessionUid = chain.sessionGuid;
    // -1 means no action yet, so the first span is measured from the start of the session.
    if (chain.lastActionTime == -1) chain.lastActionTime = PlayTimeCheckService::SessionStartTime();
    const int64_t now = VTime::CurrentTimeSec();
    aFrom = chain.lastAction;
    aTo = actionName;
    aTime = SecondsOf(now - chain.lastActionTime);
    sessionId = VPlayerInfoRepo::SessionId();
    chain.lastActionTime = now;
    // Moved last, because aTo above still needs the name.
    chain.lastAction = std::move(actionName);
}

// Makes the id on demand, so a caller asking before the first action gets the same id that the
// later records carry.
std::string VActionLog::SessionGuid() {
    ActionChain& chain = Chain();
    std::lock_guard lock(chain.mutex);
    EnsureChain(chain);
    return chain.sessionGuid;
}

void VActionLog::Reset() {
    ActionChain& chain = Chain();
    std::lock_guard lock(chain.mutex);
    chain.made = false;
    chain.sessionGuid.clear();
    chain.lastAction = "GameStart";
    chain.lastActionTime = -1;
}

void VActionLog::Send() {
    // The switch is read on each call, so a new configuration takes effect from the next action.
    if (AnalyticConfigs::Instance()->vCoreAnalyticActionLogEnable) Queue();
}

void VActionLog::WriteOwn(detail::JsonWriter& out) const {
    out.String("aFrom$", aFrom);
    out.String("aTo$", aTo);
    out.Int("aTime", aTime);
    out.Int("sessionId", sessionId);
    out.String("sessionUid", sessionUid);
}

// ---- funnel

VFunnelLog::VFunnelLog(std::string name, std::string actionName, int priorityNumber, int level)
    : BaseVantorLog("VFunnelLog"),
      funnelName(std::move(name)),
      priority(NonNegative(priorityNumber)),
      action(std::move(actionName)),
      currentLevel(level) {
    // Step 0 has no predecessor to check. A missing earlier step is only logged; the record is
    // still built and this step is still stored.
    if (priorityNumber != 0 && !Pool().HasKey(funnelName + std::to_string(priorityNumber - 1)))
        TH_LOG_ERROR(VLogText::Line("Dwh Log invalid logic : Funnel ", funnelName) +
                     " not created in order in this device instance");
    const std::string stepKey = funnelName + std::to_string(priorityNumber);
    bool joined = false;
    // Stores the time of this step even when it was joined before, so the latest join counts. For
    // funnel "tutorial" and priority 2 the key is "tutorial2", and the check above looked for
    // "tutorial1".
    Pool().Compute<int64_t>(stepKey, [&](bool has, int64_t) -> std::optional<int64_t> {
        joined = has;
        return VTime::CurrentTimeMillis();
    });
    if (joined)
        TH_LOG_ERROR(VLogText::Line("Dwh Log invalid logic : This device already joined the funnel ", funnelName) +
                     " of the priority " + std::to_string(priorityNumber));
    const std::string today = VTime::DateToString(VTime::CurrentTimeMillis());
    // If the day text cannot be parsed, the current time stands in, which falls on the same day.
    const int64_t midnight = VTime::StringToDate(today).value_or(VTime::CurrentTimeMillis());
    // The funnel's day is the day of its step 0. For step 0 itself the value was written just
    // above; a later step without one stores today's midnight under that key, so the steps that
    // follow report the same day.
    funnelDay = VTime::DateToString(Pool().GetOrSet<int64_t>(funnelName + "0", midnight));
}

void VFunnelLog::WriteOwn(detail::JsonWriter& out) const {
    out.String("funnelName$", funnelName);
    out.String("funnelDay$", funnelDay);
    out.Int("priority$", priority);
    out.String("action", action);
    out.Int("currentLevel", currentLevel);
}

// ---- property

VPropertyLog::VPropertyLog(std::string name, std::string value, int priorityNumber, int level)
    : BaseVantorLog("VPropertyLog"),
      pName(std::move(name)),
      pValue(std::move(value)),
      priority(NonNegative(priorityNumber)),
      currentLevel(level) {}

// The constructor raises a negative priority to 0; name and value are written as given.
void VPropertyLog::WriteOwn(detail::JsonWriter& out) const {
    out.String("pName$", pName);
    out.String("pValue$", pValue);
    out.Int("priority", priority);
    out.Int("currentLevel", currentLevel);
}

// ---- resource

VResourceLog::VResourceLog(FlowType flow, std::string item, std::string currencyName, std::string id, int64_t amountValue,
                           int level)
    : BaseVantorLog("VResourceLog"),
      flowType(flow),
      itemType(std::move(item)),
      currency(std::move(currencyName)),
      itemId(std::move(id)),
      amount(amountValue > 0 ? amountValue : 0),
      currentLevel(level) {}

void VResourceLog::WriteOwn(detail::JsonWriter& out) const {
    // The direction of the flow is carried by this field alone. The constructor turns a negative
    // amount into 0, so spending 50 has to be passed as 50 and not as -50.
    out.Int("flowType$", static_cast<int>(flowType));
    out.String("itemType$", itemType);
    out.String("currency$", currency);
    out.String("itemId", itemId);
    out.Int("amount", amount);
    out.Int("currentLevel", currentLevel);
}

}  // namespace Vantor
