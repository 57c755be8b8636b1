/*
 * Maps a short name to a text file under the data folder and reads or replaces it whole. Each
 * operation that touches the disk first goes through Path, which also makes the parent folder, so
 * no earlier call is required. Saving JSON ends in the text Save, and LoadJson builds on Load, so
 * both forms share one path and one way of failing: false or none.
 */
#include "services/vantor/VFile.h"

#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/BoundedJson.h"

namespace Vantor {

namespace {
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

VFile::VFile(std::string fileName) {
    // The test is case-sensitive: "Sdk/Data" becomes "data/Sdk/Data.txt", "log.txt" keeps its
    // name, and "log.TXT" becomes "log.TXT.txt".
    if (!EndsWith(fileName, ".txt")) fileName += ".txt";
    relative_ = std::string(kFolder) + "/" + fileName;
}

// Computing the path is enough to make data/Sdk; no file is written.
void VFile::OnStart() { (void)VFile("Sdk/Data").Path(); }

std::optional<std::filesystem::path> VFile::Path() const {
    std::optional<std::filesystem::path> path = engine::DataFolder::Resolve(relative_);
    if (!path) return std::nullopt;
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    // The error code decides, not the return value, because create_directories also returns false
    // when the folder already exists.
    if (ec) {
        TH_LOG_ERROR("Vantor: cannot make the folder of ", relative_, ": ", ec.message());
        return std::nullopt;
    }
    return path;
}

std::string VFile::DisplayName() const { return relative_; }

bool VFile::Save(const nlohmann::json& value) const { return Save(value.dump()); }

bool VFile::Save(const std::string& text) const {
    const auto path = Path();
    return path && engine::AtomicWrite(*path, text);
}

// Reads the whole file and writes it back with the text added, so the cost grows with the file's
// size. A missing file starts out empty.
bool VFile::Append(const std::string& text) const {
    const auto path = Path();
    if (!path) return false;
    std::string content = engine::ReadFile(*path).value_or("");
    return engine::AtomicWrite(*path, content + text);
}

std::optional<std::string> VFile::Load() const {
    const auto path = Path();
    if (!path) return std::nullopt;
    return engine::ReadFile(*path);
}

std::optional<nlohmann::json> VFile::LoadJson() const {
    const auto text = Load();
    if (!text) return std::nullopt;
    engine::JsonReadResult read = engine::ParseBoundedJson(*text, relative_);
    if (!read) {
        TH_LOG_ERROR("Vantor: ", read.error);
        return std::nullopt;
    }
    return std::move(read.value);
}

bool VFile::Delete() const {
    const auto path = Path();
    if (!path) return false;
    std::error_code ec;
    // False covers both a file that was not there and one that could not be removed.
    return std::filesystem::remove(*path, ec);
}

}  // namespace Vantor
