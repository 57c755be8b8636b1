#pragma once
// The font of each language, from a JSON asset:
//   {"data": [{"key": "ENGLISH", "font": "DejaVu Sans"}, ...]}
// Fonts are family names found through fontconfig (or font files). The first row is the fallback.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/LanguageType.h"

struct LanguageWithFont {
    LanguageType key = LanguageType::ENGLISH;
    std::string font;
};

class LanguageFontTable {
public:
    static constexpr std::string_view kAssetPath = "tables/font_table.json";

    std::vector<LanguageWithFont> data;
    std::map<LanguageType, std::string> dict;

    // The table asset, loaded on first use; while there is none, each call logs an error and
    // returns nullptr.
    static std::shared_ptr<LanguageFontTable> Instance();
    static void ResetInstance();

    // Rows without a known language or a font name are logged and dropped; a repeated language
    // keeps its first row. nullptr (logged) when the text is not a table.
    static std::shared_ptr<LanguageFontTable> FromJson(std::string_view text, std::string_view source);

    // The language's font, else the first row's; empty for a table without rows.
    std::string GetFont(LanguageType type) const;

private:
    static inline std::shared_ptr<LanguageFontTable> instance;
};
