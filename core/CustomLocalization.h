#pragma once
// Every text the player reads, looked up by key in the string table "language"
// (assets/strings/language.xml) in the current language. The table is XML:
//   <?xml version="1.0" encoding="utf-8"?>
//   <root>
//     <row key="KEY"><c>English</c><c>Vietnamese</c>...</row>
//     <row key="btn_play"><c>Play</c><c>Chơi</c>...</row>
//   </root>
// Each row's child i is column i (its inner markup, kept as written; a line break is written as
// backslash n); the "KEY" row names the column languages. Element names are not used.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/LanguageType.h"
#include "core/LocalizingT.h"

class CustomLocalization {
public:
    static constexpr std::string_view kAssetPath = "strings/language.xml";
    static constexpr std::string_view kLocalizingTablePath = "table/Text.txt";

    using TextMap = std::unordered_map<std::string, std::string>;
    struct Row {
        std::string key;
        std::vector<std::string> columns;  // a comment column is empty
    };

    // Column name of the "KEY" row -> language.
    static const std::map<std::string, LanguageType, std::less<>>& languageTypeTable();

    // Every row, in table order (the first of a repeated key only).
    static inline std::vector<Row> dictionary;
    static inline std::map<LanguageType, TextMap> data;
    // The current language's texts; null before a language is set or when the table lacks it.
    static inline const TextMap* currentLanguageData = nullptr;
    // Font family of the current language.
    static inline std::string currentFont;
    static inline std::vector<LocalizingT> m_LocalizingData;

    // Reads the "language" text asset and runs LoadXML on it (on nothing when it is missing).
    static bool Load();
    // Builds the tables and chooses the language (the record's, else the system language's).
    // Returns whether a table was loaded. Bad parts of the table are logged and left out.
    static bool LoadXML(std::string_view text);
    // Writes the language into the live record (not saved) and makes it current; a language the
    // table lacks leaves no current texts, keeps the font and raises no event.
    static void SetLanguage(LanguageType type);

    // The current language's text with each backslash-n turned into a line break; empty when
    // there is no current language or no such key.
    static std::string Get(std::string_view key);
    // The text in the given language as written (backslash-n kept); empty when missing.
    static std::string Get(std::string_view key, LanguageType type);
    // The key whose text in some language equals `text`, with that language; else empty and ENGLISH.
    static std::string GetKey(std::string_view text, LanguageType& type);
    static std::string GetFont();
    static std::string GetFont(LanguageType type);

    // UpdateLanguageEvent: listeners get the new language after each successful SetLanguage.
    // Listeners may subscribe or unsubscribe while it is raised; that applies from the next raise.
    static int AddUpdateLanguageListener(std::function<void(LanguageType)> listener);
    static void RemoveUpdateLanguageListener(int token);

    // Reads the pipe-separated table "table/Text" into m_LocalizingData; stops at an empty line or
    // at the first bad line (logged). Returns whether it read to the end without error.
    static bool Load_LocalizingTable();
    static bool LoadLocalizingText(std::string_view text);

    // The device's system language by name ("English", "Portuguese", "ChineseSimplified", ...).
    static std::string SystemLanguage();
    // Chinese, French, German, Italian, Japanese, Korean, Portuguese, Russian, Spanish and
    // Vietnamese map to their language; everything else (the Chinese variants too) to ENGLISH.
    static LanguageType LanguageFromSystem(std::string_view systemLanguage);

    // Back to the state before the first load: no tables, no language, no font, no listeners.
    static void Reset();

private:
    static inline std::vector<std::pair<int, std::function<void(LanguageType)>>> updateLanguageListeners;
    static inline int nextListenerToken = 1;
};
