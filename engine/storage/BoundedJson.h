#pragma once
// The one reader of JSON that comes from outside the program: files in the data folder, settings,
// scripts, templates and tables, network answers. It refuses text larger than a size cap or nested
// deeper than a fixed depth before anything walks the value, so no later recursion (dumping, copying,
// building objects) can run out of stack. Errors name the source and are cut to a short length.
//
// Messages quote outside values only through JsonExcerpt / TextExcerpt, which stop at a few dozen
// characters instead of turning the whole value into text first.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
    // Far above any real file (templates nest a few dozen levels); far below what recursion survives.
    static constexpr int kMaxDepth = 128;
    static constexpr std::size_t kMaxBytes = 8u << 20;

    int maxDepth = kMaxDepth;
    std::size_t maxBytes = kMaxBytes;
};

struct JsonReadResult {
    nlohmann::json value;  // null unless ok
    std::string why;       // what is wrong, without the source; empty when ok
    std::string error;     // "<source>: <why>"; empty when ok
    bool missing = false;  // ReadBoundedJsonFile only: there is no such file

    bool ok() const { return why.empty(); }
    explicit operator bool() const { return ok(); }
};

// Parses `text`; `source` names it in the error (a file path, "--settings FILE", a URL).
JsonReadResult ParseBoundedJson(std::string_view text, std::string_view source, const JsonLimits& limits = {});

// Reads and parses a regular file. A missing file, a FIFO, device or folder, or a file over the size
// cap is refused without reading it (and without blocking on it). Nothing is logged: the caller
// decides how loud a failure is.
JsonReadResult ReadBoundedJsonFile(const std::filesystem::path& file, const JsonLimits& limits = {});

// The depth of the deepest array or object in `text` (0 for a scalar), or -1 once it passes `limit`.
// Strings are skipped, so brackets inside them do not count.
int JsonNestingDepth(std::string_view text, int limit);

// At most `maxChars` characters of a value's JSON text, ending in "..." when cut; it never builds
// more text than that, whatever the size or depth of the value.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxChars = 60);

// At most `maxChars` bytes of `text` (not splitting a UTF-8 sequence), ending in "..." when cut.
std::string TextExcerpt(std::string_view text, std::size_t maxChars = 60);

}  // namespace engine
