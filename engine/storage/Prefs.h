#pragma once
// Key-value preferences kept in one JSON file; ints, floats and strings stay distinct types.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Prefs {
public:
    // Loads `file` (missing: empty store). A file that does not parse is renamed to "<file>.bad"
    // (replacing an older one), an error is logged and the store starts empty.
    explicit Prefs(std::filesystem::path file);
    // Flushes when there are unsaved changes.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The store of the process (per process, as the data folder is): "prefs.json" in the data
    // folder. When the data folder changes it saves and reloads from the new folder; the reference
    // stays valid.
    static Prefs& Instance();

    // A key holding another type reads as absent and yields the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Setting a key replaces its value and its type.
    void SetInt(std::string_view key, int value);
    // Non-finite values cannot be stored in JSON: logged and ignored.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file atomically when there are changes; false (logged) when the write failed,
    // and the changes stay pending.
    bool Flush();
    bool IsDirty() const;
    std::filesystem::path FilePath() const;

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Reopen(std::filesystem::path file);
    bool FlushLocked();

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    // Set when a damaged file could not be moved aside: writing would destroy it.
    bool writeBlocked_ = false;
};

}  // namespace engine
