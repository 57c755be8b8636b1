#pragma once
// Facts about the player the SDK keeps in its pool: first login, the number of this run, the install
// version, the highest passed level, ad counts and lifetime value, and app-defined properties.
// Any thread may call.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/vantor/AdType.h"

namespace Vantor {

class VPlayerInfoRepo {
public:
    static constexpr const char* kFirstDateKey = "FIRST_DATE";
    static constexpr const char* kCreateDateKey = "CREATE_DATE";
    static constexpr const char* kAccountIdKey = "Analytic_SDK_Data_Account_ID_Key";
    static constexpr const char* kMaxLevelKey = "Analytic_SDK_Data_Max_Level";
    static constexpr const char* kSessionCountKey = "Session_Count";
    static constexpr const char* kInstallVersionKey = "Analytic_SDK_Data_Install_Version";
    static constexpr const char* kSelfDefineKey = "Analytic_SDK_Data_Self_Define_Properties";
    static constexpr const char* kAdLtvKey = "Analytic_SDK_Data_Ad_Ltv";

    // After-first-scene hook: fixes the first-login values at the first run.
    static void Init();

    // Local date-time of the first run ("yyyy-MM-dd HH:mm:ss+hh:mm").
    static std::string FirstLogInDateTime();
    static int64_t FirstLogInMillis();  // UTC Unix ms
    static std::string FirstLoginDate();  // "yyyy-MM-dd" of FirstLogInDateTime
    // The stored account id, else DeviceId (not stored).
    static std::string AccountID();
    static int MaxPassedLevel();
    // Kept only when above the current value.
    static void SetMaxPassedLevel(int level);
    // This run's number: the stored count + 1, counted at the first read of the run.
    static int SessionId();
    static std::string InstallVersion();
    // The running A/B test and its values as text.
    static std::string AbTestingVariable();
    static std::string AbTestingValue();

    struct Ad {
        static std::string CountKey(AdType type);
        static int AdCountOf(AdType type);
        // Raises the count by one and returns it.
        static int IncrementAdCount(AdType type);
        static std::optional<double> AdLtv();
        static void SetAdLtv(std::optional<double> value);
    };

    struct SelfDefine {
        static nlohmann::json Properties();  // an object
        static void AddProperty(const std::string& name, nlohmann::json value);
        static void AddProperties(const std::map<std::string, nlohmann::json>& properties);
        static void RemoveProperty(const std::string& name);
        static void RemoveProperties(const std::vector<std::string>& names);
        static void Clear();
    };

    // Tests: the session number and ad counts are read again.
    static void Reset();
};

}  // namespace Vantor
