#pragma once
// Fonts by family name through fontconfig (or by file path), opened with SDL_ttf and cached per size.
// Main thread only.
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <SDL2/SDL_ttf.h>

namespace engine::detail {

class FontLibrary {
public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";

    static FontLibrary& Get();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    struct FontFile {
        std::string path;
        int index = 0;  // face in a collection (.ttc)
        bool exact = false;  // the family asked for was found (not a fallback)
    };
    // An unknown family logs one error naming it and gives the default family's file.
    FontFile Resolve(const std::string& family);
    // Null only when not even the default font opens (logged).
    TTF_Font* Font(const std::string& family, int pixelSize);

private:
    FontLibrary();
    FontFile Lookup(const std::string& family) const;

    bool ready_ = false;
    mutable bool usedFontconfig_ = false;
    std::unordered_map<std::string, FontFile> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_set<std::string> failedFiles_;
};

}  // namespace engine::detail
