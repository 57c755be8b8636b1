#pragma once
// The tidyhome command line: every option of the game, parsed and checked before anything starts.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<uint64_t> frames;                // stop after N frames
    std::optional<double> seconds;                 // stop after S simulated seconds
    std::optional<std::filesystem::path> dataDir;  // else the default data folder
    std::optional<std::string> level;              // "ROOM:N" or a level class name
    bool autoplay = false;
    bool verbose = false;                          // the terminal mirrors the whole log
    std::optional<std::filesystem::path> script;   // scripted input (InputScript)
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> screenshotAt;            // simulated second of the screenshot
    std::optional<std::filesystem::path> settings;

    // Parses the arguments after the program name. Empty with a reason in `error` on a bad command
    // line (unknown option, missing or malformed value, an option given twice).
    static std::optional<AppOptions> Parse(std::span<const std::string_view> args, std::string& error);
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string& error);

    // The option list printed by --help.
    static std::string Usage();
};

}  // namespace app
