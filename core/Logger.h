#pragma once
// Switchable diagnostics: every call does nothing while enableLog is off.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

class Logger {
public:
    static inline bool enableLog = true;

    static void Info(std::string_view message);
    static void Error(std::string_view message);
    // "{0}", "{1}", ... in format are replaced by the arguments in order; "{{" and "}}" are braces.
    template <class... Args>
    static void ErrorFormat(std::string_view format, const Args&... args) {
        if (!enableLog) return;
        std::vector<std::string> texts;
        (texts.push_back(ToText(args)), ...);
        Error(Format(format, texts));
    }

    static std::string Format(std::string_view format, const std::vector<std::string>& args);

private:
    template <class A>
    static std::string ToText(const A& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};
