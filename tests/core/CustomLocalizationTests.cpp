// CustomLocalization: the string table format, language choice, fonts, bad tables, the shipped table,
// and the label components.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "core/CustomLocalization.h"
#include "core/LanguageFontTable.h"
#include "core/LocalizationText.h"
#include "core/LocalizationTextMesh.h"
#include "engine/log/Log.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"

namespace {

// The order must match LanguageType, because tests use the enum's value as an index here:
// PORTUGUESE is 6 and kAllColumns[6] is "Portuguese".
const std::vector<std::string> kAllColumns = {"English", "Vietnamese", "French",  "Japanese", "Korean", "Italian",
                                              "Portuguese", "Russian", "German", "Spanish",  "Chinese"};

// A row element with one column element per text.
std::string Row(const std::string& key, const std::vector<std::string>& texts) {
    // Texts go in unescaped, so a test can put markup or entities into a column as they would
    // stand in the file.
    std::string row = "<r key=\"" + key + "\">";
    for (const std::string& text : texts) row += "<c>" + text + "</c>";
    return row + "</r>\n";
}

// The declaration on the first line is required: the loader refuses a document without one, as the
// NoDeclaration case shows.
std::string Document(const std::string& rows) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<table>\n" + rows + "</table>\n";
}

// "greeting" in every language of kAllColumns: "hello <Language>".
std::string FullTable() {
    std::vector<std::string> texts;
    for (const std::string& name : kAllColumns) texts.push_back("hello " + name);
    return Document(Row("KEY", kAllColumns) + Row("greeting", texts));
}

// An unreadable file gives an empty string, not an error, so the caller notices only when it uses
// the text.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(TIDYHOME_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets one locale variable for the test and puts every one back afterwards.
class LocaleGuard {
public:
    // Saves and clears all three variables. LC_ALL and LC_MESSAGES take precedence over LANG, so
    // one left over from the machine would override what Set chooses.
    LocaleGuard() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied because the pointer from getenv may stop being valid once the
            // environment changes.
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~LocaleGuard() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            // A variable that was not set before is removed again, not set to an empty string, so
            // the environment ends up as it was found.
            if (saved_[i]) ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else ::unsetenv(kNames[i]);
        }
    }
    void Set(const char* locale) { ::setenv("LANG", locale, 1); }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

class LocalizationTest : public CoreTest {
protected:
    // The strings, the font table and the resource root are static, so each test starts by
    // clearing them. The root then points at the shipped assets, which is where the font names
    // expected by the tests come from.
    LocalizationTest() {
        CustomLocalization::Reset();
        LanguageFontTable::ResetInstance();
        engine::Resources::SetRoot(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets");
        // Loading a table reads the language from the record and may write it back, so there has
        // to be a record first.
        PlayerData::current = std::make_shared<PlayerData>();
        locale.Set("en_US.UTF-8");
    }
    ~LocalizationTest() override {
        CustomLocalization::Reset();
        LanguageFontTable::ResetInstance();
        engine::Resources::ResetRoot();
    }
    // Built before the constructor body runs, so the locale set there lands in a cleared
    // environment. The old values return after the destructor body has finished.
    LocaleGuard locale;
};

// The doubled backslash in these literals is one backslash in the table, followed by the letter n.
// Only Get without a language turns the pair into a line break; Get with a language returns the
// text as stored.
TEST_F(LocalizationTest, TextsKeepTheirMarkupAndOnlyGetTurnsBackslashNIntoLineBreaks) {
    ASSERT_TRUE(CustomLocalization::LoadXML(Document(Row("KEY", {"English", "French"}) +
                                                     Row("two_lines", {"Line one\\nLine two", "Ligne\\nDeux"}) +
                                                     Row("marked", {"Tom &amp; <b>Jerry</b>", "Tom"}))));
    EXPECT_EQ(CustomLocalization::Get("two_lines"), "Line one\nLine two");
    EXPECT_EQ(CustomLocalization::Get("two_lines", LanguageType::ENGLISH), "Line one\\nLine two");
    EXPECT_EQ(CustomLocalization::Get("two_lines", LanguageType::FRENCH), "Ligne\\nDeux");
    EXPECT_EQ(CustomLocalization::Get("marked"), "Tom &amp; <b>Jerry</b>") << "inner markup stays as written";
    EXPECT_EQ(CustomLocalization::Get("no_such_key"), "");
    // Starts as UNKNOWN so that the language written by GetKey can be told from the initial value.
    LanguageType found = LanguageType::UNKNOWN;
    // The search runs on the stored text, so the backslash pair must be given as it is in the
    // table, not as a line break.
    EXPECT_EQ(CustomLocalization::GetKey("Ligne\\nDeux", found), "two_lines");
    EXPECT_EQ(found, LanguageType::FRENCH);
    EXPECT_EQ(CustomLocalization::GetKey("nowhere", found), "");
    // A failed search still writes the output and sets it to ENGLISH, so only the empty key tells
    // that nothing was found.
    EXPECT_EQ(found, LanguageType::ENGLISH);
}

TEST_F(LocalizationTest, DuplicateKeyLogsOnceAndTheFirstRowWins) {
    engine::log::ScopedCapture log;
    ASSERT_TRUE(CustomLocalization::LoadXML(Document(Row("KEY", {"English", "French"}) + Row("play", {"Play", "Jouer"}) +
                                                     Row("play", {"Again", "Encore"}))));
    // The message quotes the dropped row as raw XML, which lets the test check that the second row
    // was the one rejected.
    EXPECT_EQ(log.sink().Count("Node: <r key=\"play\"><c>Again</c><c>Encore</c></r>ex"), 1u);
    EXPECT_EQ(CustomLocalization::Get("play"), "Play");
    EXPECT_EQ(CustomLocalization::Get("play", LanguageType::FRENCH), "Jouer");
    // The two entries are the KEY row, which is kept in the dictionary like any other, and the
    // first "play" row.
    EXPECT_EQ(CustomLocalization::dictionary.size(), 2u);
}

// The record's -1 follows the system language; the record then holds the choice.
struct SystemCase {
    const char* locale;
    LanguageType expected;
};

TEST_F(LocalizationTest, SystemLanguageChoosesTheLanguageAndTheRecordKeepsIt) {
    // Chinese with a region falls back to English, and only the bare "zh" gives Chinese. A
    // language without a column, such as Polish, and the "C" locale fall back to English too.
    const SystemCase cases[] = {
        {"pt_BR.UTF-8", LanguageType::PORTUGUESE}, {"zh_CN.UTF-8", LanguageType::ENGLISH},
        {"zh_TW.UTF-8", LanguageType::ENGLISH},    {"zh", LanguageType::CHINESE},
        {"vi_VN.UTF-8", LanguageType::VIETNAMESE}, {"ja_JP.UTF-8", LanguageType::JAPANESE},
        {"de_DE@euro", LanguageType::GERMAN},      {"pl_PL.UTF-8", LanguageType::ENGLISH},
        {"C", LanguageType::ENGLISH},
    };
    for (const SystemCase& c : cases) {
        SCOPED_TRACE(c.locale);
        CustomLocalization::Reset();
        locale.Set(c.locale);
        // The previous pass stored its choice in the record, and a stored choice beats the device.
        // Without -1 here, each later case would repeat the first answer.
        PlayerData::current->languageType = -1;
        ASSERT_TRUE(CustomLocalization::LoadXML(FullTable()));
        EXPECT_EQ(PlayerData::current->languageType, static_cast<int>(c.expected));
        // For pt_BR the expected value is 6, so the lookup must give "hello " followed by
        // kAllColumns[6], "hello Portuguese".
        EXPECT_EQ(CustomLocalization::Get("greeting"), "hello " + kAllColumns[static_cast<size_t>(c.expected)]);
    }
    // A Portuguese device stores 6 in the saved record.
    EXPECT_EQ(CustomLocalization::LanguageFromSystem("Portuguese"), LanguageType::PORTUGUESE);
    EXPECT_EQ(static_cast<int>(LanguageType::PORTUGUESE), 6);
    EXPECT_EQ(CustomLocalization::LanguageFromSystem("ChineseSimplified"), LanguageType::ENGLISH);

    // A saved choice wins over the device.
    locale.Set("de_DE.UTF-8");
    PlayerData::current->languageType = static_cast<int>(LanguageType::FRENCH);
    ASSERT_TRUE(CustomLocalization::LoadXML(FullTable()));
    EXPECT_EQ(CustomLocalization::Get("greeting"), "hello French");
}

// Switches to a language with a column, then to one without, then back, and watches the record,
// the texts, the font and the listeners separately, because they do not all react alike.
TEST_F(LocalizationTest, LanguageTheTableLacksEmptiesTextsKeepsTheFontAndRaisesNothing) {
    ASSERT_TRUE(CustomLocalization::LoadXML(
        Document(Row("KEY", {"English", "Chinese"}) + Row("play", {"Play", "开始"}))));
    std::vector<LanguageType> raised;
    // The token is the handle for taking the listener off again at the end of the test.
    const int token = CustomLocalization::AddUpdateLanguageListener([&](LanguageType t) { raised.push_back(t); });
    CustomLocalization::SetLanguage(LanguageType::CHINESE);
    EXPECT_EQ(CustomLocalization::Get("play"), "开始");
    EXPECT_EQ(CustomLocalization::currentFont, "WenQuanYi Micro Hei");

    CustomLocalization::SetLanguage(LanguageType::GERMAN);
    EXPECT_EQ(PlayerData::current->languageType, 8) << "the record takes the choice even so";
    // German has no column here, so lookups in the current language give nothing, while asking for
    // English by name still works.
    EXPECT_EQ(CustomLocalization::Get("play"), "");
    EXPECT_EQ(CustomLocalization::currentFont, "WenQuanYi Micro Hei");
    EXPECT_EQ(CustomLocalization::Get("play", LanguageType::ENGLISH), "Play");

    CustomLocalization::SetLanguage(LanguageType::ENGLISH);
    EXPECT_EQ(CustomLocalization::currentFont, "DejaVu Sans");
    // The German switch is absent from the list: listeners hear only of languages that the table
    // holds.
    EXPECT_EQ(raised, (std::vector<LanguageType>{LanguageType::CHINESE, LanguageType::ENGLISH}));

    CustomLocalization::RemoveUpdateLanguageListener(token);
    CustomLocalization::SetLanguage(LanguageType::CHINESE);
    // The count is still two after another valid switch, which shows that the removed listener is
    // no longer called.
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(LocalizationTest, FontTableGivesEachScriptItsFontAndFallsBackToTheFirstRow) {
    const std::pair<LanguageType, const char*> expected[] = {
        {LanguageType::ENGLISH, "DejaVu Sans"},         {LanguageType::VIETNAMESE, "DejaVu Sans"},
        {LanguageType::RUSSIAN, "DejaVu Sans"},         {LanguageType::JAPANESE, "WenQuanYi Micro Hei"},
        {LanguageType::KOREAN, "WenQuanYi Micro Hei"},  {LanguageType::CHINESE, "WenQuanYi Micro Hei"},
    };
    // These names come from the shipped font table, so a change to that asset can fail this check.
    for (const auto& [type, font] : expected) EXPECT_EQ(CustomLocalization::GetFont(type), font) << LanguageTypeName(type);

    engine::log::ScopedCapture log;
    // Rows count from zero. Row 1 names an unknown language and row 3 repeats CHINESE, so both are
    // dropped and two rows remain. French has no row and gets the font of row 0.
    const auto partial = LanguageFontTable::FromJson(
        R"({"data": [{"key": "CHINESE", "font": "WenQuanYi Micro Hei"}, {"key": "KLINGON", "font": "x"},
                     {"key": "ENGLISH", "font": "DejaVu Sans"}, {"key": "CHINESE", "font": "Other"}]})", "test");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->GetFont(LanguageType::FRENCH), "WenQuanYi Micro Hei") << "first row is the fallback";
    EXPECT_EQ(partial->GetFont(LanguageType::CHINESE), "WenQuanYi Micro Hei");
    EXPECT_EQ(partial->data.size(), 2u);
    EXPECT_TRUE(log.Contains("row 1"));
    EXPECT_TRUE(log.Contains("repeats CHINESE"));

    engine::Resources::SetRoot(folder_.Path());  // no font table here
    // The table loaded earlier is kept as an instance, so it must be dropped or the new root would
    // never be looked at.
    LanguageFontTable::ResetInstance();
    EXPECT_EQ(LanguageFontTable::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("No LanguageFontTable found in the specified path."));
}

// Bad tables load what they can, say what they dropped, and never read past a row.
struct BadTableCase {
    const char* name;
    std::string xml;
    // The expected result of LoadXML. It is true even when rows or columns were dropped, and false
    // only when no usable table is left.
    bool loaded;
    std::vector<std::pair<std::string, std::string>> english;  // key -> expected Get(key, ENGLISH)
    std::vector<std::pair<std::string, std::string>> french;
    // Fragments that must appear in the log. An empty list means that nothing may be logged at
    // error level.
    std::vector<std::string> logged;
};

TEST_F(LocalizationTest, BadTablesLoadWhatTheyCanAndLogWhatTheyDropped) {
    const std::string header = Row("KEY", {"English", "French"});
    // Opens 100000 elements and closes them all, so the document is well formed and only its depth
    // can be the reason for refusing it.
    std::string deepMarkup;
    for (int i = 0; i < 100000; ++i) deepMarkup += "<b>";
    for (int i = 0; i < 100000; ++i) deepMarkup += "</b>";
    // Column numbers in the messages count from zero. Skipping an unknown column does not shift
    // the others: with English, Klingon, French, the French text is still read from the third
    // column. A row with too few columns gives an empty text without an error, and a document cut
    // off midway keeps the rows before the cut.
    const BadTableCase cases[] = {
        {"MissingKeyRow", Document(Row("play", {"Play", "Jouer"}) + Row("quit", {"Quit", "Quitter"})), false,
         {{"play", ""}}, {}, {"no \"KEY\" row"}},
        {"UnknownColumnName", Document(Row("KEY", {"English", "Klingon", "French"}) + Row("play", {"Play", "Qapla", "Jouer"})),
         true, {{"play", "Play"}}, {{"play", "Jouer"}}, {"column 1 is named 'Klingon'"}},
        {"RepeatedColumnName", Document(Row("KEY", {"English", "English"}) + Row("play", {"Play", "Again"})), true,
         {{"play", "Play"}}, {}, {"column 1 repeats 'English'"}},
        {"ExtraColumns", Document(header + Row("play", {"Play", "Jouer", "Spielen", "Jugar"}) + Row("quit", {"Quit", "Quitter"})),
         true, {{"play", "Play"}, {"quit", "Quit"}}, {{"play", "Jouer"}, {"quit", "Quitter"}},
         {"row 'play' has 4 columns but the KEY row names 2"}},
        {"ShortRow", Document(header + Row("play", {"Play"})), true, {{"play", "Play"}}, {{"play", ""}}, {}},
        {"RowWithoutKey", Document(header + "<r><c>Lost</c><c>Perdu</c></r>\n" + Row("quit", {"Quit", "Quitter"})), true,
         {{"quit", "Quit"}}, {{"quit", "Quitter"}}, {"dropped a row without a \"key\""}},
        {"TextOutsideColumns", Document(header + "<r key=\"play\">Play<c>Jouer</c></r>\n" + Row("quit", {"Quit", "Q"})), true,
         {{"play", ""}, {"quit", "Quit"}}, {{"quit", "Q"}}, {"dropped row 'play' (text outside a column element)"}},
        {"TextBetweenRows", Document(header + "stray words\n" + Row("quit", {"Quit", "Quitter"})), true,
         {{"quit", "Quit"}}, {}, {"which is not a row element"}},
        {"CommentColumnAndRow", Document(header + "<!-- a note -->\n<r key=\"play\"><!-- todo --><c>Jouer</c></r>\n"), true,
         {{"play", ""}}, {{"play", "Jouer"}}, {}},
        {"CutOffDocument",
         "<?xml version=\"1.0\"?>\n<table>\n" + header + Row("play", {"Play", "Jouer"}) + "<r key=\"quit\"><c>Qu", true,
         {{"play", "Play"}, {"quit", ""}}, {{"play", "Jouer"}}, {"XML error", "row 'quit' is dropped"}},
        {"NoDeclaration", "<table>" + header + Row("play", {"Play", "Jouer"}) + "</table>", false, {{"play", ""}}, {},
         {"expected an XML declaration"}},
        {"RootWithOneRow", Document(header), false, {{"KEY", ""}}, {}, {"the root holds one row or none"}},
        {"NotXml", "just some text", false, {}, {}, {"expected an XML declaration"}},
        {"NestedTooDeep", Document(header + "<r key=\"play\"><c>" + deepMarkup + "</c><c>Jouer</c></r>\n"), false,
         {{"play", ""}}, {}, {"strings/language.xml: elements nest deeper than 128 levels"}},
        {"Empty", "", false, {}, {}, {}},
    };
    for (const BadTableCase& c : cases) {
        SCOPED_TRACE(c.name);
        CustomLocalization::Reset();
        // None of these tables has an Italian column, so the value is easy to recognise afterwards
        // if a failed load leaves the record alone.
        PlayerData::current->languageType = static_cast<int>(LanguageType::ITALIAN);
        engine::log::ScopedCapture log;
        EXPECT_EQ(CustomLocalization::LoadXML(c.xml), c.loaded);
        for (const auto& [key, text] : c.english) EXPECT_EQ(CustomLocalization::Get(key, LanguageType::ENGLISH), text) << key;
        for (const auto& [key, text] : c.french) EXPECT_EQ(CustomLocalization::Get(key, LanguageType::FRENCH), text) << key;
        for (const std::string& fragment : c.logged) EXPECT_TRUE(log.Contains(fragment)) << fragment;
        // Lines below error level are tolerated, so a case without fragments may still log a
        // notice or a warning.
        if (c.logged.empty()) {
            for (const auto& line : log.sink().Lines()) {
                EXPECT_NE(line.level, engine::log::Level::Error) << line.text;
            }
        }
        if (!c.loaded) {
            // With the earlier table removed by Reset, null here shows that the refused table left
            // no language data behind.
            EXPECT_EQ(CustomLocalization::currentLanguageData, nullptr);
            EXPECT_EQ(PlayerData::current->languageType, static_cast<int>(LanguageType::ITALIAN))
                << "a table that did not load leaves the record's language";
        }
    }
}

TEST_F(LocalizationTest, MissingAssetLoadsNothing) {
    engine::Resources::SetRoot(folder_.Path());
    // Asks for the system language. It must still be -1 at the end, because the device's language
    // is chosen only once a table has loaded.
    PlayerData::current->languageType = -1;
    EXPECT_FALSE(CustomLocalization::Load());
    EXPECT_EQ(CustomLocalization::Get("KEY"), "");
    EXPECT_EQ(PlayerData::current->languageType, -1);
}

TEST_F(LocalizationTest, PipeTableReadsRowsUntilAnEmptyLineAndStopsAtABadOne) {
    // Each row has eleven fields, from the index to pl. Reading ends at the empty line, so the
    // short row "9|x" is never looked at and the call still succeeds.
    EXPECT_TRUE(CustomLocalization::LoadLocalizingText("1|k1|e1|j1|tw1|cn1|d1|f1|r1|h1|p1\n2|k2|e2|j2|tw2|cn2|d2|f2|r2|h2|p2\n\n9|x"));
    ASSERT_EQ(CustomLocalization::m_LocalizingData.size(), 2u);
    EXPECT_EQ(CustomLocalization::m_LocalizingData[1].index, 2);
    EXPECT_EQ(CustomLocalization::m_LocalizingData[1].eng, "e2");
    EXPECT_EQ(CustomLocalization::m_LocalizingData[1].pl, "p2");
    // No field of the row maps to this member, so it stays empty.
    EXPECT_EQ(CustomLocalization::m_LocalizingData[1].ar, "");

    // Emptied by hand so that the count below can only come from the second text.
    CustomLocalization::m_LocalizingData.clear();
    engine::log::ScopedCapture log;
    // The second row's index is "x", not a number. The call fails there, but the good row read
    // before it is kept.
    EXPECT_FALSE(CustomLocalization::LoadLocalizingText("1|k|e|j|tw|cn|d|f|r|h|p\nx|k|e|j|tw|cn|d|f|r|h|p\n"));
    EXPECT_EQ(CustomLocalization::m_LocalizingData.size(), 1u);
    EXPECT_TRUE(log.Contains("Error :1  Load_LocalizingTable"));
}

// The label components show their key's text and follow language changes.
TEST_F(LocalizationTest, LabelsShowTheirKeyAndFollowTheLanguage) {
    ASSERT_TRUE(CustomLocalization::LoadXML(Document(Row("KEY", {"English", "Chinese"}) + Row("play", {"Play", "开始"}) +
                                                     Row("tip", {"Tap (here) now", "点击(这里)"}))));
    // Creation hooks are held back until the keys are set, since the components fill their labels
    // from the key when they are created.
    world_.SuspendLifecycle();
    engine::SceneObject* plainObject = engine::SceneObject::Create("plain");
    auto* label = plainObject->AddComponent<engine::Text>();
    label->text = "before";
    label->font = "Some Font";
    auto* localized = plainObject->AddComponent<LocalizationText>();
    localized->key = "play";
    engine::SceneObject* meshObject = engine::SceneObject::Create("mesh");
    auto* meshLabel = meshObject->AddComponent<engine::TextMeshLabel>();
    meshLabel->font = "Some Font";
    auto* localizedMesh = meshObject->AddComponent<LocalizationTextMesh>();
    localizedMesh->key = "missing_key";
    world_.ResumeLifecycle();
    world_.RunCreateHooks(plainObject);
    world_.RunCreateHooks(meshObject);

    EXPECT_EQ(label->text, "Play");
    // The plain label takes over the font of the language. The mesh label keeps its own, which is
    // checked again after the language change below.
    EXPECT_EQ(label->font, "DejaVu Sans");
    EXPECT_EQ(meshLabel->text, "missing_key") << "a text-mesh label shows the key it cannot find";

    localized->ApplyTextColorWithKey("tip", "FF0000");
    // The parentheses mark the part to colour and are replaced by the tags: "(here)" becomes
    // "here" inside a colour tag.
    EXPECT_EQ(label->text, "Tap <color=#FF0000>here</color> now");
    localized->ApplyTextWithKey("missing_key");
    EXPECT_EQ(label->text, "Tap <color=#FF0000>here</color> now") << "a plain label keeps its text";

    // Sets the key directly, so the language change below looks up "tip" whatever the calls above
    // left in the component.
    localized->key = "tip";
    // The call also changes the key that the component follows: after the language change the
    // label shows the Chinese text of "play", not "missing_key".
    localizedMesh->ApplyTextWithKey("play");
    CustomLocalization::SetLanguage(LanguageType::CHINESE);
    EXPECT_EQ(label->text, "点击(这里)") << "a language change shows the plain text";
    EXPECT_EQ(label->font, "WenQuanYi Micro Hei");
    EXPECT_EQ(meshLabel->text, "开始");
    EXPECT_EQ(meshLabel->font, "Some Font");

    // Destroyed labels stop listening.
    engine::SceneObject::Destroy(plainObject);
    engine::SceneObject::Destroy(meshObject);
    // The language is switched only after the pending destroys have run, so the components are
    // really gone by then.
    world_.FlushDestroys();
    // No expectation follows. A listener left behind would be called here and write to a destroyed
    // label.
    CustomLocalization::SetLanguage(LanguageType::ENGLISH);
}

// The shipped string table.
class ShippedStringTable : public LocalizationTest {
protected:
    // Loading is done in SetUp because a fatal assertion cannot be used in a constructor, and a
    // failure here skips the test body.
    void SetUp() override {
        // Language 0 is English. With a fixed choice the results do not depend on the locale of
        // the machine.
        PlayerData::current->languageType = 0;
        ASSERT_TRUE(CustomLocalization::Load());
    }
};

TEST_F(ShippedStringTable, NamesTheElevenLanguagesInOrderAndFillsEveryColumn) {
    const auto header = std::find_if(CustomLocalization::dictionary.begin(), CustomLocalization::dictionary.end(),
                                     [](const auto& row) { return row.key == "KEY"; });
    ASSERT_NE(header, CustomLocalization::dictionary.end());
    EXPECT_EQ(header->columns, kAllColumns);
    for (const auto& row : CustomLocalization::dictionary) {
        // Stops at a row of the wrong length, because the loop below uses the same index for
        // kAllColumns.
        ASSERT_EQ(row.columns.size(), kAllColumns.size()) << row.key;
        for (size_t i = 0; i < row.columns.size(); ++i) {
            EXPECT_FALSE(row.columns[i].empty()) << row.key << " has no " << kAllColumns[i] << " text";
            // Texts keep their markup as written, so an entity such as "&amp;" would reach the
            // player letter by letter.
            EXPECT_EQ(row.columns[i].find('&'), std::string::npos) << row.key << ": escapes would show as written";
        }
    }
    EXPECT_EQ(CustomLocalization::data.size(), kAllColumns.size());
}

TEST_F(ShippedStringTable, OtherLanguagesAreTranslationsNotCopiesOfEnglish) {
    for (size_t column = 1; column < kAllColumns.size(); ++column) {
        int copies = 0;
        for (const auto& row : CustomLocalization::dictionary) {
            // Column 0 is English. The header row, rows too short for this column and texts that
            // differ from the English are passed over, so only real copies are counted.
            if (row.key == "KEY" || row.columns.size() <= column || row.columns[column] != row.columns[0]) continue;
            ++copies;
            // Short words may be the same in two languages. The limit counts bytes: a copied text
            // of 12 passes and one of 13 fails.
            EXPECT_LE(row.columns[0].size(), 12u) << kAllColumns[column] << " copies the English of " << row.key;
        }
        // Even short copies are limited to three per language, so a column filled with English
        // words would still fail.
        EXPECT_LE(copies, 3) << kAllColumns[column] << " copies English too often";
    }
}

TEST_F(ShippedStringTable, HoldsEveryKeyTheGameLooksUp) {
    std::set<std::string> needed = {"load_ads_fail", "progress_guide",    "heart_guide",       "replay_guide",
                                    "revive",        "rate_14star_message", "unlock_room_by_ad", "unlock_level_by_ad"};
    // Room titles come from the room table.
    const nlohmann::json rooms = nlohmann::json::parse(ReadSource("assets/tables/room_table.json"));
    // Adding a room to the room table makes its title key required here without a change to this
    // test. The set merges keys that occur more than once.
    for (const auto& row : rooms.at("data")) needed.insert(row.at("key").get<std::string>());
    for (const std::string& key : needed) {
        for (size_t i = 0; i < kAllColumns.size(); ++i) {
            // Get returns an empty string both for an unknown key and for an empty column, so this
            // one check covers both. The cast relies on kAllColumns having the order of the enum.
            EXPECT_FALSE(CustomLocalization::Get(key, static_cast<LanguageType>(i)).empty())
                << key << " in " << kAllColumns[i];
        }
    }
    // The literal is a backslash followed by n. Finding none shows that the lookup in the current
    // language has turned the pairs into line breaks.
    EXPECT_EQ(CustomLocalization::Get("progress_guide").find("\\n"), std::string::npos);
}

}  // namespace
