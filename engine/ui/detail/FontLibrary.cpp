/*
 * Turns a family name or a file path into an opened SDL_ttf font and caches both steps. Font
 * clamps the size and asks Resolve for a file; Resolve checks its table before Lookup goes to the
 * disk or to fontconfig. Failures are remembered as well as successes, so a font added while the
 * program runs is not noticed under a name already asked for. The library owns the fonts it
 * returns and closes them in its destructor, so callers must not close them.
 */
#include "engine/ui/detail/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/log/Log.h"

namespace engine::detail {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool LooksLikePath(const std::string& name) {
    if (name.find('/') != std::string::npos) return true;
    std::string l = Lower(name);
    for (const char* ext : {".ttf", ".otf", ".ttc"})
        if (l.size() > 4 && l.compare(l.size() - 4, 4, ext) == 0) return true;
    return false;
}

}  // namespace

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    if (TTF_Init() == 0)  // counted: our TTF_Quit leaves other users' start-up alone
        ready_ = true;
    else
        TH_LOG_ERROR("text: SDL_ttf failed to start: ", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit, because SDL_ttf must still be running when they are freed.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (ready_) TTF_Quit();
    if (usedFontconfig_) FcFini();  // its caches would otherwise outlive the process's leak check
}

FontLibrary::FontFile FontLibrary::Lookup(const std::string& family) const {
    FontFile out;
    if (LooksLikePath(family)) {
        std::error_code ec;
        if (std::filesystem::exists(family, ec)) out = {family, 0, true};
        return out;
    }
    usedFontconfig_ = true;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return out;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // FcFontMatch expects a pattern that has been through both substitutions.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return out;
    FcChar8* file = nullptr;
    int index = 0;
    // The string belongs to match, so it is copied into out before match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        out.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        const std::string wanted = Lower(family);
        FcChar8* name = nullptr;
        // FcFontMatch gives the nearest font even for an unknown family, so only a name comparison
        // shows a real hit. A font may list several names; "dejavu sans" matches "DejaVu Sans"
        // because case is ignored.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            if (name && Lower(reinterpret_cast<const char*>(name)) == wanted) out.exact = true;
    }
    FcPatternDestroy(match);
    return out;
}

FontLibrary::FontFile FontLibrary::Resolve(const std::string& familyIn) {
    std::string family = familyIn.rfind("font:", 0) == 0 ? familyIn.substr(5) : familyIn;  // template form
    if (family.empty()) family = kDefaultFamily;
    if (auto it = files_.find(family); it != files_.end()) return it->second;
    FontFile file = Lookup(family);
    if (!file.exact) {
        // The recursion is one level deep: the default family takes its own lookup result here.
        FontFile fallback = family == kDefaultFamily ? file : Resolve(kDefaultFamily);
        TH_LOG_ERROR("text: font \"", family, "\" was not found; using \"", kDefaultFamily, "\" instead");
        fallback.exact = false;
        file = fallback.path.empty() ? file : fallback;
    }
    files_[family] = file;
    return file;
}

TTF_Font* FontLibrary::Font(const std::string& family, int pixelSize) {
    if (!ready_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    FontFile file = Resolve(family);
    if (file.path.empty()) {
        if (failedFiles_.insert(family).second) TH_LOG_ERROR("text: no font file at all for \"", family, "\"");
        return nullptr;
    }
    // Families that resolve to the same file and face share one font per size.
    auto key = std::make_pair(file.path + "#" + std::to_string(file.index), pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (!font && failedFiles_.insert(file.path).second)
        TH_LOG_ERROR("text: cannot open font file ", file.path, ": ", TTF_GetError());
    // A null is stored too, so a file that failed at this size is not opened again.
    fonts_[key] = font;
    return font;
}

}  // namespace engine::detail
