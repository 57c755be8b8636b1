#pragma once
// The one place where the SDK reads JSON it did not write itself in this run (its data file, stored
// values, network answers): bounded in size and nesting, errors naming the source.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Vantor::detail {

inline constexpr size_t kMaxJsonBytes = 8 * 1024 * 1024;
inline constexpr int kMaxJsonDepth = 64;

// The parsed value, or none with `error` set to "<source>: <reason>".
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, std::string_view source, std::string& error);

// At most `maxChars` of an outside text, for a message.
std::string Cut(std::string_view text, size_t maxChars = 120);

}  // namespace Vantor::detail
