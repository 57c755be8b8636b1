/*
 * Keeps player facts in the SDK pool, most of them under a key of their own. First-run values are
 * written once through GetOrSet, while the level, session number and properties are changed
 * through Compute. The session number and ad counts are also held in memory behind one mutex, so a
 * run keeps one session number and reads each stored ad count once. App-defined properties share a
 * single JSON object that is rewritten on each change.
 */
#include "services/vantor/VPlayerInfoRepo.h"

#include <mutex>

#include "services/vantor/VDataPool.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "services/vantor/VTime.h"
#include "services/vantor/VantorConfig.h"

namespace Vantor {

namespace {

struct State {
    // Guards both fields and stays held during the pool calls that fill them. It is not recursive,
    // so code run inside those calls must not ask for the session number or an ad count.
    std::mutex mutex;
    std::optional<int> sessionId;
    std::map<AdType, int> adCounts;
};

State& GetState() {
    static State* const state = new State();  // read by workers until the process ends
    return *state;
}

VDataPool& Pool() { return VDataPool::Instance(); }

template <class F>
void ChangeProperties(F&& change) {
    Pool().Compute<nlohmann::json>(VPlayerInfoRepo::kSelfDefineKey, [&](bool, nlohmann::json current) {
        // A stored value that is not an object is replaced by an empty one, since setting or
        // erasing by name throws on other JSON types such as arrays.
        if (!current.is_object()) current = nlohmann::json::object();
        change(current);
        return std::optional<nlohmann::json>(std::move(current));
    });
}

}  // namespace

// The results are dropped on purpose: reading each value is what stores it on the first run. The
// two read the clock separately, so they may differ slightly.
void VPlayerInfoRepo::Init() {
    FirstLogInDateTime();
    FirstLogInMillis();
}

std::string VPlayerInfoRepo::FirstLogInDateTime() {
    return Pool().GetOrSet<std::string>(kFirstDateKey, VTime::LocalDateTimeText(VTime::CurrentTimeMillis()));
}

int64_t VPlayerInfoRepo::FirstLogInMillis() { return Pool().GetOrSet<int64_t>(kCreateDateKey, VTime::CurrentTimeMillis()); }

std::string VPlayerInfoRepo::FirstLoginDate() { return FirstLogInDateTime().substr(0, 10); }

// The fallback is not written, so an account id stored later takes over at the next call.
std::string VPlayerInfoRepo::AccountID() {
    if (auto stored = Pool().GetOrDefault<std::optional<std::string>>(kAccountIdKey, std::nullopt)) return *stored;
    return VDeviceInfoRepo::DeviceId();
}

int VPlayerInfoRepo::MaxPassedLevel() { return Pool().GetOrDefault<int>(kMaxLevelKey, 0); }

void VPlayerInfoRepo::SetMaxPassedLevel(int level) {
    // Comparing inside Compute keeps the read and the write in one pool call. With 7 stored, level
    // 5 leaves 7 and level 9 gives 9.
    Pool().Compute<int>(kMaxLevelKey, [level](bool, int current) -> std::optional<int> {
        return level > current ? level : current;
    });
}

// The lock is held through the count, so two threads making the first read get the same number.
// With 4 stored, the first read stores 5 and later reads of the run return 5. A run that never
// asks is not counted.
int VPlayerInfoRepo::SessionId() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (!state.sessionId)
        state.sessionId = *Pool().Compute<int>(kSessionCountKey, [](bool, int n) -> std::optional<int> { return n + 1; });
    return *state.sessionId;
}

// Fixed at the first call, not by Init, so it records the version running at that moment.
std::string VPlayerInfoRepo::InstallVersion() {
    return Pool().GetOrSet<std::string>(kInstallVersionKey, VDeviceInfoRepo::AppVersion());
}

std::string VPlayerInfoRepo::AbTestingVariable() { return VantorConfig::RunningAbTesting(); }
std::string VPlayerInfoRepo::AbTestingValue() { return VantorConfig::AbTestingString(); }

// The type's name is part of the stored key, so changing what AdTypeName returns would leave
// earlier counts behind.
std::string VPlayerInfoRepo::Ad::CountKey(AdType type) {
    return std::string("Analytic_SDK_Data_") + AdTypeName(type) + "_Ad_Count";
}

int VPlayerInfoRepo::Ad::AdCountOf(AdType type) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    auto it = state.adCounts.find(type);
    // The first use of a type loads its count into memory; a type with nothing stored starts at 0,
    // and reading it writes nothing to the pool.
    if (it == state.adCounts.end()) it = state.adCounts.emplace(type, Pool().GetOrDefault<int>(CountKey(type), 0)).first;
    return it->second;
}

int VPlayerInfoRepo::Ad::IncrementAdCount(AdType type) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    auto it = state.adCounts.find(type);
    if (it == state.adCounts.end()) it = state.adCounts.emplace(type, Pool().GetOrDefault<int>(CountKey(type), 0)).first;
    const int count = ++it->second;
    // Saved while the lock is held, so counts raised by several threads reach the pool in rising
    // order and a lower one cannot overwrite a higher one.
    Pool().Save(CountKey(type), count);
    return count;
}

// None means no value is stored, which differs from a stored 0.
std::optional<double> VPlayerInfoRepo::Ad::AdLtv() { return Pool().GetOrDefault<std::optional<double>>(kAdLtvKey, std::nullopt); }

void VPlayerInfoRepo::Ad::SetAdLtv(std::optional<double> value) { Pool().Save(kAdLtvKey, value); }

nlohmann::json VPlayerInfoRepo::SelfDefine::Properties() {
    nlohmann::json properties = Pool().GetOrDefault<nlohmann::json>(kSelfDefineKey, nlohmann::json::object());
    return properties.is_object() ? properties : nlohmann::json::object();
}

void VPlayerInfoRepo::SelfDefine::AddProperty(const std::string& name, nlohmann::json value) {
    ChangeProperties([&](nlohmann::json& properties) { properties[name] = std::move(value); });
}

void VPlayerInfoRepo::SelfDefine::AddProperties(const std::map<std::string, nlohmann::json>& added) {
    // All entries go in with one pool change. A name already present gets the new value whole;
    // nested objects are not merged.
    ChangeProperties([&](nlohmann::json& properties) {
        for (const auto& [name, value] : added) properties[name] = value;
    });
}

void VPlayerInfoRepo::SelfDefine::RemoveProperty(const std::string& name) {
    // Erasing a name that is not there changes nothing, but the object is still handed back to the
    // pool.
    ChangeProperties([&](nlohmann::json& properties) { properties.erase(name); });
}

void VPlayerInfoRepo::SelfDefine::RemoveProperties(const std::vector<std::string>& names) {
    ChangeProperties([&](nlohmann::json& properties) {
        for (const auto& name : names) properties.erase(name);
    });
}

void VPlayerInfoRepo::SelfDefine::Clear() {
    // Stores an empty object under the key instead of removing the key.
    ChangeProperties([](nlohmann::json& properties) { properties = nlohmann::json::object(); });
}

// Only the copies in memory go. Ad counts come back from the pool as saved, but the next SessionId
// counts a new session: after 5 it returns 6.
void VPlayerInfoRepo::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.sessionId.reset();
    state.adCounts.clear();
}

}  // namespace Vantor
