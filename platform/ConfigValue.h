#pragma once
// One value of the remote-configuration store: kept as text, read as the type the caller wants.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Remote: fetched and activated; Default: set by the game; Static: the key is unknown (empty text).
enum class ValueSource { Static, Default, Remote };

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    ValueSource source() const { return source_; }
    // Empty when the text is not a value of that type: integers in decimal (surrounding spaces
    // allowed), doubles as JSON numbers, booleans as true/false, 1/0, yes/no, on/off in any case.
    std::optional<int64_t> LongValue() const;
    std::optional<double> DoubleValue() const;
    std::optional<bool> BooleanValue() const;

private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

}  // namespace platform
