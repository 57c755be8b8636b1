/*
 * Passes messages to the engine log while enableLog is set, and fills numbered placeholders in one
 * pass from left to right. Inserted arguments are not scanned again, so braces inside them stay as
 * they are.
 */
#include "core/Logger.h"

#include "engine/log/Log.h"

void Logger::Info(std::string_view message) {
    if (enableLog) engine::log::Info(message);
}

void Logger::Error(std::string_view message) {
    if (enableLog) engine::log::Error(message);
}

std::string Logger::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Tested before placeholders, so a doubled brace gives a single one: "{{0}}" becomes
        // "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            // Without a closing brace the digits are empty, which counts as not numeric, just like
            // "{}".
            std::string_view digits = close == std::string_view::npos ? std::string_view{} : format.substr(i + 1, close - i - 1);
            size_t index = 0;
            bool numeric = !digits.empty();
            for (char d : digits) {
                if (d < '0' || d > '9') {
                    numeric = false;
                    break;
                }
                index = index * 10 + static_cast<size_t>(d - '0');
            }
            // With two arguments "{1}" gives the second, while "{2}" and "{x}" stay as written.
            if (numeric && index < args.size()) {
                out += args[index];
                // Moves to the closing brace; the loop's own step then passes it.
                i = close;
                continue;
            }
        }
        out += c;  // anything that is not a known placeholder stays as written
    }
    return out;
}
