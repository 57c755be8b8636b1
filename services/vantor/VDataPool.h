#pragma once
// What the SDK remembers between runs, as key -> JSON text of the value, in memory, written to
// data/Sdk/Data.txt (one JSON object of strings). Every operation is thread-safe; the compute
// operations are atomic per key (a callback must not touch its own key again).
//
// The file is written at each game stop (terminal service of the host), every 30 s of play when
// something changed, and when a caller asks (SaveIfChanged, e.g. after a send). A file that does not
// read as an object of strings is kept as Data.txt.bad and the pool starts empty.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "services/vantor/HostServices.h"
#include "services/vantor/VFile.h"
#include "services/vantor/VSingleton.h"
#include "services/vantor/detail/JsonOptional.h"

namespace Vantor {

class VDataPool : public VSingleton<VDataPool>, public ITerminalService {
public:
    static constexpr const char* kFileName = "Sdk/Data";

    VDataPool();

    bool HasKey(const std::string& key) const;
    template <class T>
    void Save(const std::string& key, const T& value) {
        PutText(key, nlohmann::json(value).dump());
    }
    // The stored value, or `defaultValue` (not stored) when absent or not a T.
    template <class T>
    T GetOrDefault(const std::string& key, T defaultValue) const {
        if (auto text = GetText(key))
            if (auto value = Parse<T>(*text)) return std::move(*value);
        return defaultValue;
    }
    // The stored value; when absent or not a T, stores `valueIfNotExist` and returns it.
    template <class T>
    T GetOrSet(const std::string& key, T valueIfNotExist) {
        T result{};
        ComputeText(key, [&](const std::optional<std::string>& text) -> std::optional<std::string> {
            if (text)
                if (auto value = Parse<T>(*text)) {
                    result = std::move(*value);
                    return text;
                }
            result = valueIfNotExist;
            return nlohmann::json(valueIfNotExist).dump();
        });
        return result;
    }
    // Under the key's lock: fn(hasValue, current or T{}) -> the new value, stored and returned; none
    // removes the key.
    template <class T, class F>
    std::optional<T> Compute(const std::string& key, F&& fn) {
        std::optional<T> result;
        ComputeText(key, [&](const std::optional<std::string>& text) -> std::optional<std::string> {
            std::optional<T> current = text ? Parse<T>(*text) : std::nullopt;
            const bool has = current.has_value();
            result = fn(has, has ? std::move(*current) : T{});
            if (!result) return std::nullopt;
            return nlohmann::json(*result).dump();
        });
        return result;
    }
    // (it was absent, the value): the producer runs and its result is stored only when the key is absent.
    template <class T, class F>
    std::pair<bool, T> ComputeIfAbsent(const std::string& key, F&& producer) {
        bool absent = false;
        T value{};
        ComputeText(key, [&](const std::optional<std::string>& text) -> std::optional<std::string> {
            if (text)
                if (auto stored = Parse<T>(*text)) {
                    value = std::move(*stored);
                    return text;
                }
            absent = true;
            value = producer();
            return nlohmann::json(value).dump();
        });
        return {absent, std::move(value)};
    }
    // fn(current) -> new value, only when the key holds a T; false otherwise.
    template <class T, class F>
    bool ComputeIfPresent(const std::string& key, F&& fn) {
        bool ran = false;
        ComputeText(key, [&](const std::optional<std::string>& text) -> std::optional<std::string> {
            if (!text) return std::nullopt;
            auto current = Parse<T>(*text);
            if (!current) return text;
            ran = true;
            return nlohmann::json(fn(std::move(*current))).dump();
        });
        return ran;
    }
    void Delete(const std::string& key);

    // Raw JSON text of a key.
    std::optional<std::string> GetText(const std::string& key) const;
    void PutText(const std::string& key, std::string jsonText);

    // Writes the file now (atomically). False when it could not be written (logged).
    bool SaveToFile();
    // Writes the file when something changed since the last write.
    bool SaveIfChanged();
    bool HasUnsavedChanges() const;
    // Terminal service of the host: the game stopped.
    void OnPostStop() override;

    // Tests: forgets everything and reads the file of the current data folder again.
    void Reload();
    const VFile& file() const { return file_; }

private:
    template <class T>
    static std::optional<T> Parse(const std::string& text) {
        auto json = ParseValue(text);
        if (!json) return std::nullopt;
        try {
            return json->template get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
    static std::optional<nlohmann::json> ParseValue(const std::string& text);
    // Under the key's lock: fn(current text) -> new text (none removes the key).
    void ComputeText(const std::string& key,
                     const std::function<std::optional<std::string>(const std::optional<std::string>&)>& fn);
    std::shared_ptr<std::mutex> KeyLock(const std::string& key) const;
    void Load();

    VFile file_;
    mutable std::mutex mapMutex_;  // guards cache_ and keyLocks_, never held while a callback runs
    std::map<std::string, std::string> cache_;
    mutable std::map<std::string, std::shared_ptr<std::mutex>> keyLocks_;
    mutable std::mutex saveMutex_;  // one file write at a time
    std::atomic<uint64_t> changes_{0};
    uint64_t savedChanges_ = 0;  // under saveMutex_
};

}  // namespace Vantor
