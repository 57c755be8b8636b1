#pragma once
// Writes one JSON object member by member into a string, in the order of the calls: the records and
// envelopes are built on the game's main thread for every event, so they skip the tree of a JSON
// library. Strings are escaped as JSON wants (quotes, backslash, control characters).
#include <charconv>
#include <type_traits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Vantor::detail {

class JsonWriter {
public:
    explicit JsonWriter(size_t reserve = 0) { out_.reserve(reserve); }

    void BeginObject() {
        out_ += '{';
        first_ = true;
    }
    void EndObject() { out_ += '}'; }
    void BeginArray() {
        out_ += '[';
        first_ = true;
    }
    void EndArray() { out_ += ']'; }

    void Key(std::string_view name) {
        Separate();
        AppendString(out_, name);
        out_ += ':';
    }
    void String(std::string_view name, std::string_view value) {
        Key(name);
        AppendString(out_, value);
    }
    void OptionalString(std::string_view name, const std::optional<std::string>& value) {
        Key(name);
        if (value)
            AppendString(out_, *value);
        else
            out_ += "null";
    }
    void Null(std::string_view name) {
        Key(name);
        out_ += "null";
    }
    void Bool(std::string_view name, bool value) {
        Key(name);
        out_ += value ? "true" : "false";
    }
    void Int(std::string_view name, int64_t value) {
        Key(name);
        AppendNumber(value);
    }
    // A float in its own shortest form (96.1 stays 96.1, not the digits of the nearest double).
    void Float(std::string_view name, float value) {
        Key(name);
        AppendNumber(value);
    }
    void Double(std::string_view name, double value) {
        Key(name);
        AppendNumber(value);
    }
    void OptionalDouble(std::string_view name, std::optional<double> value) {
        Key(name);
        if (value)
            AppendNumber(*value);
        else
            out_ += "null";
    }
    // An element of an array: a JSON string.
    void StringElement(std::string_view value) {
        Separate();
        AppendString(out_, value);
    }

    const std::string& text() const { return out_; }
    std::string Take() { return std::move(out_); }

    static void AppendString(std::string& out, std::string_view value) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += '"';
        size_t plain = 0;  // start of the run of characters copied as they are
        for (size_t i = 0; i < value.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(value[i]);
            if (c >= 0x20 && c != '"' && c != '\\') continue;
            out.append(value.data() + plain, i - plain);
            plain = i + 1;
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
            }
        }
        out.append(value.data() + plain, value.size() - plain);
        out += '"';
    }

private:
    void Separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    template <class N>
    void AppendNumber(N value) {
        if constexpr (std::is_floating_point_v<N>) {
            if (!(value == value) || value > std::numeric_limits<N>::max() || value < -std::numeric_limits<N>::max()) {  // NaN and infinities are no JSON
                out_ += "null";
                return;
            }
        }
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, result.ptr);
    }

    std::string out_;
    bool first_ = true;
};

}  // namespace Vantor::detail
