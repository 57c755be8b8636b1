/*
 * Keeps a map from key to JSON text in memory and mirrors it to one file. Writers lock the key
 * first and the map second, and count their changes; SaveToFile copies that count together with
 * the map, so SaveIfChanged can tell whether the file is behind. The registration at the end lets
 * the host reach the singleton, whose OnPostStop writes the file.
 */
#include "services/vantor/VDataPool.h"

#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "services/vantor/VGenerics.h"
#include "engine/storage/BoundedJson.h"

namespace Vantor {

VDataPool::VDataPool() : file_(kFileName) { Load(); }

void VDataPool::Load() {
    std::map<std::string, std::string> loaded;
    const auto path = file_.Path();
    const auto text = path ? engine::ReadFile(*path) : std::nullopt;
    if (text) {
        const engine::JsonReadResult read = engine::ParseBoundedJson(*text, file_.DisplayName());
        std::string error = read.error;
        if (read && !read.value.is_object()) error = file_.DisplayName() + ": not a JSON object";
        if (read && read.value.is_object()) {
            for (const auto& [key, value] : read.value.items()) {
                if (value.is_null()) continue;
                if (!value.is_string()) {
                    error = file_.DisplayName() + ": the value of \"" + engine::TextExcerpt(key, 60) + "\" is not a string";
                    break;
                }
                loaded[key] = value.get<std::string>();
            }
        }
        if (!error.empty()) {
            // The file is taken whole or not at all: entries read before the bad one go too.
            loaded.clear();
            std::filesystem::path aside = *path;
            aside += ".bad";
            std::error_code ec;
            // Moved aside because the next SaveToFile writes to the same path. The error_code form
            // reports failure without throwing.
            std::filesystem::rename(*path, aside, ec);
            TH_LOG_ERROR("Vantor: ", error, "; kept as ", aside.filename().string(), ", starting empty");
        }
    }
    std::lock_guard lock(mapMutex_);
    cache_ = std::move(loaded);
}

void VDataPool::Reload() {
    {
        std::lock_guard lock(saveMutex_);
        // Marks the present count as saved, so that the map about to be read from the file does
        // not pass for unsaved changes.
        savedChanges_ = changes_.load();
    }
    Load();
}

// Returns the key's mutex unlocked; the caller locks it after mapMutex_ is released, so waiting
// for one key does not hold up the others. Entries are never erased, so callers with the same key
// get the same mutex.
std::shared_ptr<std::mutex> VDataPool::KeyLock(const std::string& key) const {
    std::lock_guard lock(mapMutex_);
    auto& slot = keyLocks_[key];
    if (!slot) slot = std::make_shared<std::mutex>();
    return slot;
}

std::optional<nlohmann::json> VDataPool::ParseValue(const std::string& text) {
    engine::JsonReadResult read = engine::ParseBoundedJson(text, "data/Sdk/Data.txt");
    if (!read) return std::nullopt;
    return std::move(read.value);
}

bool VDataPool::HasKey(const std::string& key) const {
    std::lock_guard lock(mapMutex_);
    return cache_.count(key) != 0;
}

std::optional<std::string> VDataPool::GetText(const std::string& key) const {
    std::lock_guard lock(mapMutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

void VDataPool::PutText(const std::string& key, std::string jsonText) {
    auto keyLock = KeyLock(key);
    // Waits for a ComputeText running on this key, which would otherwise overwrite the new text
    // with a result based on the old one.
    std::lock_guard hold(*keyLock);
    std::lock_guard lock(mapMutex_);
    cache_[key] = std::move(jsonText);
    changes_.fetch_add(1, std::memory_order_acq_rel);
}

void VDataPool::Delete(const std::string& key) {
    auto keyLock = KeyLock(key);
    std::lock_guard hold(*keyLock);
    std::lock_guard lock(mapMutex_);
    if (cache_.erase(key)) changes_.fetch_add(1, std::memory_order_acq_rel);
}

void VDataPool::ComputeText(const std::string& key,
                            const std::function<std::optional<std::string>(const std::optional<std::string>&)>& fn) {
    auto keyLock = KeyLock(key);
    std::lock_guard hold(*keyLock);
    const std::optional<std::string> current = GetText(key);
    // Runs under the key's lock alone, so it may use other keys. If it throws, the map is
    // unchanged.
    std::optional<std::string> next = fn(current);
    // Returning the same text, as GetOrSet does for a value it finds, counts as no change and
    // causes no file write.
    if (next == current) return;
    std::lock_guard lock(mapMutex_);
    if (next)
        cache_[key] = std::move(*next);
    else
        cache_.erase(key);
    changes_.fetch_add(1, std::memory_order_acq_rel);
}

bool VDataPool::SaveToFile() {
    std::lock_guard save(saveMutex_);
    uint64_t changes;
    nlohmann::json object = nlohmann::json::object();
    {
        std::lock_guard lock(mapMutex_);
        changes = changes_.load(std::memory_order_acquire);
        // The text is stored as a JSON string, so the number 5 appears in the file as "5". Load
        // insists on that form.
        for (const auto& [key, text] : cache_) object[key] = text;
    }
    const auto path = file_.Path();
    if (!path || !engine::AtomicWrite(*path, object.dump())) return false;
    // Uses the count taken with the copy. If it was 7 and a change during the write made it 8, the
    // pool still counts as unsaved. A failed write leaves the old count, so SaveIfChanged tries
    // again.
    savedChanges_ = changes;
    return true;
}

bool VDataPool::HasUnsavedChanges() const {
    std::lock_guard save(saveMutex_);
    return savedChanges_ != changes_.load(std::memory_order_acquire);
}

bool VDataPool::SaveIfChanged() {
    if (!HasUnsavedChanges()) return true;
    return SaveToFile();
}

void VDataPool::OnPostStop() { SaveToFile(); }

}  // namespace Vantor

namespace Vantor {
namespace {
// The pool is a singleton; the host's list only points at it.
const bool g_registered = VGenerics::Register<ITerminalService>("Vantor.VDataPool", 0, [] {
    // The empty deleter keeps the shared pointer from destroying the singleton.
    return std::shared_ptr<ITerminalService>(&VDataPool::Instance(), [](ITerminalService*) {});
});
}  // namespace
}  // namespace Vantor
