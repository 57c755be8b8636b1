/*
 * Creates a uniquely named temporary folder, makes it the data folder, and on destruction resets
 * that setting and deletes the folder with its contents.
 */
#include "engine/storage/ScopedDataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/log/Assert.h"
#include "engine/storage/DataFolder.h"

namespace engine {

ScopedDataFolder::ScopedDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tidyhome-data-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs this writable buffer, and the
    // pointer it returns points into it.
    const char* made = ::mkdtemp(pattern.data());
    TH_ASSERT(made != nullptr, "ScopedDataFolder: mkdtemp failed; check that TMPDIR is writable");
    path_ = made ? made : pattern;
    DataFolder::Set(path_);
}

ScopedDataFolder::~ScopedDataFolder() {
    DataFolder::Reset();
    std::error_code error;
    // The error_code overload drops file system errors, because an exception leaving a destructor
    // would end the program.
    std::filesystem::remove_all(path_, error);
}

}  // namespace engine
