#pragma once
// A/B configuration: pulled from the publisher's A/B gateway once per run (an init step), cached in
// the SDK pool, and read through configuration classes filled by field name. A class lists its
// fields once:
//   struct ForceUpdateConfig {
//       std::string v_core_popupUpdate_minVersion_android;
//       template <class V> void Fields(V& v) { v("v_core_popupUpdate_minVersion_android", v_core_popupUpdate_minVersion_android); }
//   };
//   VantorConfig::Instance<ForceUpdateConfig>()->v_core_popupUpdate_minVersion_android
// A configuration missing from the answer keeps the class default; one of the wrong type makes the
// whole class fall back to its defaults (logged). Readers may be on any thread.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "services/vantor/ExecState.h"
#include "services/vantor/IVInit.h"
#include "services/vantor/VConfigRepo.h"
#include "services/vantor/VEvent.h"
#include "engine/storage/BoundedJson.h"

namespace Vantor {

class VantorConfig {
public:
    static constexpr const char* kRequestPath = "/kapigateway/abtestingservice/sdk-request/get-config";

    // The filled instance of T for the configuration in force (made again after each new answer).
    template <class T>
    static std::shared_ptr<const T> Instance() {
        const std::type_index type(typeid(T));
        const auto answer = VConfigRepo::Current();
        {
            std::lock_guard lock(CacheMutex());
            if (auto it = Cache().find(type); it != Cache().end() && it->second.answer == answer)
                return std::static_pointer_cast<const T>(it->second.instance);
        }
        auto made = std::make_shared<const T>(CreateInstance<T>(answer->configs));
        std::lock_guard lock(CacheMutex());
        Cached& slot = Cache()[type];
        if (slot.answer != answer) slot = {answer, made};
        return std::static_pointer_cast<const T>(slot.instance);
    }

    template <class T>
    static T CreateInstance() {
        return CreateInstance<T>(VConfigRepo::Configs());
    }
    template <class T>
    static T CreateInstance(const nlohmann::json& configs) {
        T instance;
        FieldReader reader{configs, {}};
        try {
            instance.Fields(reader);
        } catch (const nlohmann::json::exception& e) {
            TH_LOG_ERROR("Vantor: the A/B configuration \"", reader.current, "\" does not fit its field (",
                         engine::TextExcerpt(e.what()), "); the defaults of its class are used");
            return T{};
        }
        return instance;
    }

    static std::string RunningAbTesting();
    // The testing configurations as name:value pairs joined by "_" (strings as they are, other
    // values as JSON text).
    static std::string AbTestingString();

    static ExecState UpdateFromNet();
    // Main thread, a frame or more after each successful pull.
    static inline VEvent OnUpdateFromNet;

    // The request body for the pull, members in the service's order.
    static nlohmann::ordered_json BuildRequest();
    // The gateway's address (host setting + path); empty when no host is set.
    static std::string RequestUrl();
    // The pull, blocking on the calling thread (a worker): the web call runs outside the lock and the
    // answer is swapped in under it. True on success. Never throws.
    static bool UpdateFromWeb();

    // Init step: runs the pull as an action and waits until it has run.
    class VConfigInit : public IVInit {
    public:
        engine::Routine Init() override;
    };

    // Tests: no answer read yet, no instances, NotStarted, no subscribers.
    static void Reset();

private:
    struct FieldReader {
        const nlohmann::json& configs;
        std::string current;
        template <class F>
        void operator()(const char* name, F& field) {
            current = name;
            if (auto it = configs.find(name); it != configs.end()) field = it->template get<F>();
        }
    };
    // Per class: the instance and the answer it was made from (a newer answer makes it again).
    struct Cached {
        std::shared_ptr<const VConfigRepo::Snapshot> answer;
        std::shared_ptr<const void> instance;
    };
    static std::map<std::type_index, Cached>& Cache();
    static std::mutex& CacheMutex();
    static void ClearInstances();
};

}  // namespace Vantor
