/*
 * Turns command-line words into an AppOptions value, or into nothing plus a reason in `error`. The
 * argc/argv overload only drops the program name and hands views to the span overload, which walks
 * the words once from left to right and stops at the first bad one. Small text checkers decide
 * whether a value is well formed; whether a file or level exists is not looked at here. A rule
 * that spans two options waits until the walk is over.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <set>
#include <vector>

namespace app {

namespace {

// The end pointer has to reach the end of the text, so "12x" fails although 12 was read. A sign, a
// leading space or a number beyond 64 bits fails too; 0 passes.
bool ParseCount(std::string_view text, uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseSeconds(std::string_view text, double& out) {
    // strtod needs a terminated string, which a view does not promise, hence the copy.
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan", so the finite check is what keeps them out. "1e3" passes
    // as 1000.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0;
}

bool IsIdentifier(std::string_view s) {
    // The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte can be.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// "kitchen:3" or "Level_Kitchen_3".
bool ValidLevel(std::string_view s) {
    // Splits at the first colon: "kitchen:3" gives "kitchen" and 3, while "kitchen:0", "kitchen:"
    // and "a:b:3" all fail.
    size_t colon = s.find(':');
    if (colon == std::string_view::npos) return IsIdentifier(s);
    uint64_t n = 0;
    return IsIdentifier(s.substr(0, colon)) && ParseCount(s.substr(colon + 1), n) && n >= 1;
}

}  // namespace

// Written by hand, so an option added to the chain in Parse needs its line here as well.
std::string AppOptions::Usage() {
    return "usage: tidyhome [options]\n"
           "  --headless             no window, audio or GPU; fixed step of 1/60 s, as fast as the CPU allows\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S simulated seconds\n"
           "  --data-dir DIR         saves, prefs and logs go to DIR (default: the XDG data folder)\n"
           "  --level ROOM:N|CLASS   go straight to a level\n"
           "  --autoplay             the built-in player plays\n"
           "  --script FILE          scripted input: a JSON array of steps {\"at\": S, \"down\"|\"move\"|\"up\": [x, y]}\n"
           "                         or {\"at\": S, \"key\": \"Escape\"} (simulated seconds, 1080x1920 points, y down)\n"
           "  --screenshot FILE.png  write a 1080x1920 screenshot ...\n"
           "  --at S                 ... at simulated second S (default: the last frame)\n"
           "  --settings FILE        stand-in and service settings\n"
           "  --verbose              show the whole log in the terminal (else only what needs acting on)\n"
           "  --help                 list the options\n";
}

std::optional<AppOptions> AppOptions::Parse(int argc, const char* const* argv, std::string& error) {
    std::vector<std::string_view> args;
    // The views point into argv; values that are kept get copied into strings and paths, so the
    // result does not depend on argv.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, error);
}

std::optional<AppOptions> AppOptions::Parse(std::span<const std::string_view> args, std::string& error) {
    AppOptions o;
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;  // --frames=600
        // Cuts at the first '=' only, so "--settings=a=b.json" keeps "a=b.json" as its value.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument \"" + std::string(arg) + "\"";
            return std::nullopt;
        }
        const std::string name(arg);
        // The name is stored without its value, so "--frames=5 --frames 6" counts as a repeat.
        if (!seen.insert(name).second) {
            error = name + " is given twice";
            return std::nullopt;
        }
        auto flag = [&](bool& target) {
            // Even "--headless=" is refused, as an empty inline value is still a value.
            if (inlineValue) {
                error = name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        // The option's value, from "--x=v" or the next argument.
        auto value = [&](const char* what) -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            // A following word that starts with "--" counts as the next option, so such a file
            // name must be given as "--script=--name". A single dash gets through: "--seconds -5"
            // fails later, in ParseSeconds.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = name + " needs " + what;
                return std::nullopt;
            }
            // Moves the loop's own index, so the value is not read again as an argument.
            return args[++i];
        };
        auto bad = [&](std::string_view v, const char* what) {
            error = name + " needs " + what + ", not \"" + std::string(v) + "\"";
            return std::nullopt;
        };

        if (name == "--help") {
            // Parsing goes on after --help, so a later mistake still fails the whole line.
            if (!flag(o.help)) return std::nullopt;
        } else if (name == "--headless") {
            if (!flag(o.headless)) return std::nullopt;
        } else if (name == "--autoplay") {
            if (!flag(o.autoplay)) return std::nullopt;
        } else if (name == "--verbose") {
            if (!flag(o.verbose)) return std::nullopt;
        } else if (name == "--frames") {
            auto v = value("a frame count");
            if (!v) return std::nullopt;
            uint64_t n = 0;
            if (!ParseCount(*v, n)) return bad(*v, "a whole number of frames");
            o.frames = n;
        } else if (name == "--seconds" || name == "--at") {
            auto v = value("a number of seconds");
            if (!v) return std::nullopt;
            double s = 0;
            if (!ParseSeconds(*v, s)) return bad(*v, "a number of seconds (0 or more)");
            (name == "--seconds" ? o.seconds : o.screenshotAt) = s;
        } else if (name == "--level") {
            auto v = value("ROOM:N or a level class name");
            if (!v) return std::nullopt;
            if (!ValidLevel(*v)) return bad(*v, "ROOM:N (N from 1) or a level class name");
            o.level = std::string(*v);
        } else if (name == "--data-dir" || name == "--script" || name == "--settings" || name == "--screenshot") {
            auto v = value(name == "--data-dir" ? "a folder" : "a file");
            if (!v) return std::nullopt;
            // Reached by "--data-dir=" or an empty quoted argument.
            if (v->empty()) return bad(*v, name == "--data-dir" ? "a folder" : "a file");
            std::filesystem::path p{std::string(*v)};
            if (name == "--data-dir") o.dataDir = p;
            if (name == "--script") o.script = p;
            if (name == "--settings") o.settings = p;
            if (name == "--screenshot") {
                // The comparison is case-sensitive: "shot.PNG" is refused.
                if (p.extension() != ".png") return bad(*v, "a .png file");
                o.screenshot = p;
            }
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    // Checked after the loop so that --at may come before --screenshot.
    if (o.screenshotAt && !o.screenshot) {
        error = "--at needs --screenshot";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
