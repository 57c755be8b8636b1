/*
 * Keeps typed preferences in memory and stores them as one JSON file with a section per type. Load
 * fills values_ from a file that passes ShapeProblem, setters change it and mark it dirty_, and
 * FlushLocked writes everything back through AtomicWrite. Changes stay in memory until Flush,
 * Reopen or the destructor runs. The getters and setters take mutex_; Load and FlushLocked do not,
 * so their caller holds it or, like the constructor, is alone with the object. Instance follows
 * DataFolder's generation and switches files when it changes.
 */
#include "engine/storage/Prefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/DataFolder.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// These names are part of the file format: changing one makes ShapeProblem reject existing files,
// since unknown sections are refused.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

// Returns an empty string when `root` is a valid prefs document, else what is wrong with it.
std::string ShapeProblem(const Json& root) {
    // The whole document is checked up front so that Load can convert it without exceptions or
    // half-loaded data. A missing section is accepted.
    if (!root.is_object()) return "the top level is not an object";
    for (const auto& [section, entries] : root.items()) {
        if (section != kInts && section != kFloats && section != kStrings) {
            return Str("unknown section '", section, "'");
        }
        if (!entries.is_object()) return Str("section '", section, "' is not an object");
        for (const auto& [key, value] : entries.items()) {
            bool fits = false;
            if (section == kInts) {
                if (value.is_number_integer()) {
                    const auto number = value.get<std::int64_t>();
                    // Non-negative numbers are parsed as unsigned, and one above the int64 range
                    // would wrap when read as signed: 18446744073709551615 would become -1 and
                    // pass. The unsigned comparison rejects it.
                    fits = (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t(INT32_MAX)
                                                       : number >= INT32_MIN && number <= INT32_MAX);
                }
            } else if (section == kFloats) {
                // Beyond float range (inf and NaN included) there is no float to keep: damaged, like a too-large int.
                fits = value.is_number() && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
            } else {
                fits = value.is_string();
            }
            if (!fits) return Str("value of '", key, "' in '", section, "' has the wrong type");
            // values_ holds each key once whatever its type, so with a key in two sections one
            // value would silently replace the other.
            for (const char* other : {kInts, kFloats, kStrings}) {
                if (other != section && root.contains(other) && root[other].is_object() && root[other].contains(key)) {
                    return Str("key '", key, "' appears in both '", section, "' and '", other, "'");
                }
            }
        }
    }
    return {};
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Prefs::~Prefs() {
    std::lock_guard lock(mutex_);
    if (dirty_) FlushLocked();
}

Prefs& Prefs::Instance() {
    static std::mutex instanceMutex;
    static std::unique_ptr<Prefs> instance;
    static std::uint64_t generation = 0;
    std::lock_guard lock(instanceMutex);
    // Read before Path(), so a folder change in between leaves an older number recorded and the
    // next call reopens.
    const std::uint64_t current = DataFolder::Generation();
    if (!instance || generation != current) {
        // Touching the sink list first makes the log outlive this static, so the final flush can report.
        log::RemoveSink(nullptr);
        std::filesystem::path file = DataFolder::Path() / "prefs.json";
        if (instance) {
            // The same object is reused, so references returned earlier stay valid across a folder
            // change.
            instance->Reopen(std::move(file));
        } else {
            instance = std::make_unique<Prefs>(std::move(file));
        }
        generation = current;
    }
    return *instance;
}

void Prefs::Reopen(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    // Pending changes belong to the old file, so they are flushed before file_ changes.
    if (dirty_) FlushLocked();
    file_ = std::move(file);
    values_.clear();
    dirty_ = false;
    writeBlocked_ = false;
    Load();
}

void Prefs::Load() {
    std::error_code error;
    // Without a file there is nothing to load, and writing is not blocked, so the first flush can
    // create it.
    if (!std::filesystem::exists(file_, error)) return;
    const std::optional<std::string> text = ReadFile(file_);
    if (!text) {
        // Unreadable but present: never overwrite what we could not read.
        writeBlocked_ = true;
        return;
    }
    const JsonReadResult read = ParseBoundedJson(*text, file_.string());
    const Json& root = read.value;
    // Covers both text that is not JSON, an empty file included, and JSON of the wrong shape.
    std::string problem = !read ? read.why : ShapeProblem(root);
    if (problem.empty()) {
        for (const auto& [section, entries] : root.items()) {
            for (const auto& [key, value] : entries.items()) {
                if (section == kInts) {
                    // ShapeProblem has already confirmed the range, so the narrowing loses
                    // nothing.
                    values_[key] = static_cast<int>(value.get<std::int64_t>());
                } else if (section == kFloats) {
                    values_[key] = static_cast<float>(value.get<double>());
                } else {
                    values_[key] = value.get<std::string>();
                }
            }
        }
        return;
    }
    std::filesystem::path aside = file_;
    aside += ".bad";
    // Moves prefs.json to prefs.json.bad, replacing an earlier one, so the next flush cannot
    // overwrite the damaged data.
    std::filesystem::rename(file_, aside, error);
    if (error) {
        // The damaged file is still in place and a flush would overwrite it; blocking writes keeps
        // it.
        writeBlocked_ = true;
        TH_LOG_USER_ERROR("Prefs file ", file_.string(), " is damaged (", problem, ") and could not be moved to ",
                     aside.string(), ": ", error.message(), "; preferences will not be saved");
        return;
    }
    TH_LOG_USER_ERROR("Prefs file ", file_.string(), " is damaged (", problem, "); kept it as ", aside.string(),
                 " and started with empty preferences");
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // There is no conversion between types, and a key stored with another type yields the default:
    // after SetFloat("volume", 0.5f), GetInt("volume", 3) returns 3.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void Prefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    auto [it, inserted] = values_.try_emplace(std::string(key), value);
    if (!inserted) {
        // An equal value of the same type leaves dirty_ alone and saves a disk write. A value of
        // another type is replaced, type included.
        if (const int* old = std::get_if<int>(&it->second); old && *old == value) return;
        it->second = value;
    }
    dirty_ = true;
}

void Prefs::SetFloat(std::string_view key, float value) {
    // JSON has no infinity or NaN: the library would write null, and ShapeProblem would reject the
    // whole file on the next load.
    if (!std::isfinite(value)) {
        TH_LOG_ERROR("Prefs: ignored non-finite value for '", key, "'");
        return;
    }
    std::lock_guard lock(mutex_);
    auto [it, inserted] = values_.try_emplace(std::string(key), value);
    if (!inserted) {
        if (const float* old = std::get_if<float>(&it->second); old && *old == value) return;
        it->second = value;
    }
    dirty_ = true;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    auto [it, inserted] = values_.try_emplace(std::string(key), std::string(value));
    if (!inserted) {
        if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) return;
        it->second = std::string(value);
    }
    dirty_ = true;
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
}

void Prefs::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool Prefs::Flush() {
    std::lock_guard lock(mutex_);
    return FlushLocked();
}

bool Prefs::FlushLocked() {
    // Comes before the blocked check, so a blocked file makes the flush fail only when there are
    // changes to save.
    if (!dirty_) return true;
    if (writeBlocked_) {
        TH_LOG_USER_ERROR("Prefs not saved: ", file_.string(), " holds data that could not be read or moved aside");
        return false;
    }
    Json root = {{kInts, Json::object()}, {kFloats, Json::object()}, {kStrings, Json::object()}};
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            root[kInts][key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            // Stored as a double, which holds a float exactly: 0.1f is written as
            // 0.10000000149011612 and narrows back to the same float.
            root[kFloats][key] = *real;
        } else {
            root[kStrings][key] = std::get<std::string>(value);
        }
    }
    // Invalid UTF-8 in a key or string is replaced rather than failing the whole save.
    const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    // On failure dirty_ stays set, so a later flush tries again.
    if (!AtomicWrite(file_, text)) return false;
    dirty_ = false;
    return true;
}

bool Prefs::IsDirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

std::filesystem::path Prefs::FilePath() const {
    std::lock_guard lock(mutex_);
    return file_;
}

}  // namespace engine
