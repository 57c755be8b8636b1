/*
 * Turns the XML string table into one key-to-text map per language and serves lookups from the map
 * of the current one. LoadXML filters the rows into dictionary, spreads their columns over data by
 * language, then lets SetLanguage choose the current map, fetch its font and tell the listeners.
 * currentLanguageData points into data, so the two have to be reset together. All of this state is
 * static and has no lock, so calls must not overlap on different threads. The pipe-separated table
 * takes a separate path into m_LocalizingData and does not feed the lookups.
 */
#include "core/CustomLocalization.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "core/LanguageFontTable.h"
#include "core/PlayerData.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

namespace {

// Raw output adds no indentation or line breaks. Escaping again would spoil text whose escapes
// were left undecoded: "&amp;" would print as "&amp;amp;".
constexpr unsigned kPrintFlags = pugi::format_raw | pugi::format_no_escapes;
// Far above any real table (declaration, root, row, column, inline markup); a bound on what walks it.
constexpr int kMaxXmlDepth = 128;
// 8 MiB (8,388,608 bytes), tested before the parser sees the text.
constexpr size_t kMaxXmlBytes = 8u << 20;

// Keeps the first `cap` bytes of what is printed and drops the rest unbuilt.
class CappedWriter : public pugi::xml_writer {
public:
    explicit CappedWriter(size_t cap) : cap_(cap) {}
    void write(const void* data, size_t size) override {
        // One byte more than the cap is kept, so a text longer than cap_ shows that something was
        // cut: with a cap of 120, a longer node leaves 121 bytes. This return also keeps the
        // subtraction below from wrapping around.
        if (text.size() >= cap_ + 1) return;
        text.append(static_cast<const char*>(data), std::min(size, cap_ + 1 - text.size()));
    }
    std::string text;

private:
    size_t cap_;
};

// A node's markup for a message, cut to a short length.
std::string Markup(const pugi::xml_node& node) {
    constexpr size_t kCap = 120;
    CappedWriter out(kCap);
    node.print(out, "", kPrintFlags, pugi::encoding_utf8);
    return engine::TextExcerpt(out.text, kCap);
}

// The depth of the deepest node under `document` (walked without recursion), or -1 past `limit`.
int XmlDepth(const pugi::xml_node& document, int limit) {
    // depth counts the steps down from the top level, so a node's own level is depth + 1. A root
    // holding a row, a column and its text gives 4; an empty document gives 0.
    int depth = 0;
    int deepest = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.first_child()) {
            node = node.first_child();
            if (++depth + 1 > deepest) deepest = depth + 1;
            if (deepest > limit) return -1;
            continue;
        }
        if (deepest < depth + 1) deepest = depth + 1;
        // Climbs until an ancestor has a next sibling. Arriving back at the document means every
        // node has been visited.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == document) return deepest;
        }
        if (node) node = node.next_sibling();
    }
    return deepest;
}

// The node's children as written: escapes were not decoded, so printing them unescaped is exact.
std::string InnerMarkup(const pugi::xml_node& node) {
    // For a column written <c>a <b>x</b></c> this gives "a <b>x</b>"; an element without children
    // gives an empty string.
    std::ostringstream out;
    for (const pugi::xml_node& child : node.children()) child.print(out, "", kPrintFlags, pugi::encoding_utf8);
    return out.str();
}

std::string ReplaceLineBreaks(std::string text) {
    // The search is for two characters, a backslash and an n, which become one line break. It
    // resumes just after the inserted break.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

// A row's columns; nullopt (with *why) when a child is neither an element nor a comment.
std::optional<std::vector<std::string>> ReadColumns(const pugi::xml_node& row, std::string* why) {
    std::vector<std::string> columns;
    // Whitespace between columns makes no node under the parse flags LoadXML uses, so an indented
    // row is not mistaken for one with stray text.
    for (const pugi::xml_node& child : row.children()) {
        if (child.type() == pugi::node_comment) {
            // A comment still takes up a column, which keeps the later ones under their own
            // language: Play, a comment, Jouer gives {"Play", "", "Jouer"}.
            columns.emplace_back();
        } else if (child.type() == pugi::node_element) {
            columns.push_back(InnerMarkup(child));
        } else {
            *why = "text outside a column element";
            return std::nullopt;
        }
    }
    // A row without children gives an empty list, not nullopt: it is kept but adds no texts.
    return columns;
}

// The default value, with a null root and ok false, is what FindRoot returns on each failure.
struct RootFound {
    pugi::xml_node root;
    bool ok = false;
};

// The root is the document's second child node (the first is the XML declaration).
RootFound FindRoot(const pugi::xml_document& document) {
    // Comments are parsed as nodes too, so one placed between the declaration and the root takes
    // the second position and the load is refused.
    std::vector<pugi::xml_node> nodes(document.children().begin(), document.children().end());
    if (nodes.size() <= 1) {
        engine::log::Error("String table: expected an XML declaration followed by the root element; nothing loaded");
        return {};
    }
    const pugi::xml_node root = nodes[1];
    if (root.type() != pugi::node_element) {
        engine::log::Error("String table: the node after the XML declaration is not the root element; nothing loaded");
        return {};
    }
    if (std::distance(root.children().begin(), root.children().end()) <= 1) {
        engine::log::Error("String table: the root holds one row or none; nothing loaded");
        return {};
    }
    return {root, true};
}

// A variable that is set but empty is passed over like an unset one. With none usable the result
// is empty, which ChineseVariant turns into plain "Chinese".
std::string LocaleFromEnvironment() {
    // Same order as the engine's system language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') return value;
    }
    return {};
}

// "zh_CN.UTF-8" -> ChineseSimplified, "zh_TW" / "zh-Hant" -> ChineseTraditional, "zh" -> Chinese.
std::string ChineseVariant(std::string locale) {
    for (char& c : locale) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Drops the encoding and modifier, so "zh_cn.utf-8" becomes "zh_cn"; without either mark the
    // whole name stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    std::string part;
    for (const char c : locale) {
        if (c == '_' || c == '-') {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    // The last part has no separator after it. Adding it here also means parts is never empty,
    // which the begin() + 1 below relies on.
    parts.push_back(part);
    auto has = [&](std::initializer_list<std::string_view> tags) {
        // The first part is the language itself, so only script and region tags are compared.
        return std::any_of(parts.begin() + 1, parts.end(), [&](const std::string& p) {
            return std::find(tags.begin(), tags.end(), p) != tags.end();
        });
    };
    if (has({"hant", "tw", "hk", "mo"})) return "ChineseTraditional";
    if (has({"hans", "cn", "sg"})) return "ChineseSimplified";
    return "Chinese";
}

}  // namespace

// Names must match exactly, including case; LoadXML drops a column whose name is not listed here.
// The table is built on the first call, so it doesn't depend on the order in which statics are
// initialized.
const std::map<std::string, LanguageType, std::less<>>& CustomLocalization::languageTypeTable() {
    static const std::map<std::string, LanguageType, std::less<>> table = {
        {"English", LanguageType::ENGLISH},   {"Vietnamese", LanguageType::VIETNAMESE},
        {"French", LanguageType::FRENCH},     {"Japanese", LanguageType::JAPANESE},
        {"Korean", LanguageType::KOREAN},     {"Italian", LanguageType::ITALIAN},
        {"Portuguese", LanguageType::PORTUGUESE}, {"Russian", LanguageType::RUSSIAN},
        {"German", LanguageType::GERMAN},     {"Spanish", LanguageType::SPANISH},
        {"Chinese", LanguageType::CHINESE},
    };
    return table;
}

bool CustomLocalization::Load() {
    const std::optional<std::string> text = engine::Resources::ReadText(kAssetPath);
    // A missing asset becomes an empty view, which LoadXML refuses before it changes anything. The
    // view borrows from the local text, which outlives the call.
    return LoadXML(text ? std::string_view(*text) : std::string_view());
}

bool CustomLocalization::LoadXML(std::string_view text) {
    // Each refusal from here to the root check leaves the tables of an earlier load in place,
    // since nothing is cleared until the rows have been collected.
    if (text.empty()) return false;
    if (text.size() > kMaxXmlBytes) {
        TH_LOG_ERROR("String table ", kAssetPath, ": ", text.size(), " bytes, more than the ", kMaxXmlBytes,
                     " allowed; nothing loaded");
        return false;
    }

    pugi::xml_document document;
    // Escapes stay undecoded so every column keeps its markup exactly as written.
    const unsigned flags = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_declaration | pugi::parse_comments;
    // A failed parse still leaves the nodes read before the error, so the result is not tested at
    // once: the rows ahead of the error can be used.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (XmlDepth(document, kMaxXmlDepth) < 0) {
        TH_LOG_ERROR("String table ", kAssetPath, ": elements nest deeper than ", kMaxXmlDepth,
                     " levels; nothing loaded");
        return false;
    }
    const RootFound found = FindRoot(document);
    // Comes before the test of found.ok so that the syntax error is logged even when it cost the
    // document its root.
    if (!parsed) {
        TH_LOG_ERROR("String table ", kAssetPath, ": XML error at byte ", parsed.offset, ": ", parsed.description());
    }
    if (!found.ok) return false;

    // Comments between rows are skipped here, so they aren't logged as bad rows and rows.back()
    // below is the last real entry.
    std::vector<pugi::xml_node> rows;
    for (const pugi::xml_node& node : found.root.children()) {
        if (node.type() != pugi::node_comment) rows.push_back(node);
    }
    // With an error inside the third row, the first two are still loaded. The test for empty
    // guards back() and pop_back().
    if (!parsed && !rows.empty()) {
        // The parser stopped inside or after the last row it kept: that row may be cut short.
        TH_LOG_ERROR("String table: row '", rows.back().attribute("key").value(),
                     "' is dropped, it may be cut off by the XML error; later rows are lost");
        rows.pop_back();
    }

    dictionary.clear();
    // Holds positions in dictionary, not pointers, because the vector moves its rows as it grows.
    std::unordered_map<std::string, size_t> rowOf;
    for (const pugi::xml_node& node : rows) {
        if (node.type() != pugi::node_element) {
            TH_LOG_ERROR("String table: dropped '", Markup(node), "', which is not a row element");
            continue;
        }
        // A missing attribute reads as an empty value, so a row with no key and one with key=""
        // are dropped alike.
        const std::string key = node.attribute("key").value();
        if (key.empty()) {
            TH_LOG_ERROR("String table: dropped a row without a \"key\": ", Markup(node));
            continue;
        }
        std::string why;
        // Runs before the duplicate test, so a malformed row does not claim its key and a later
        // sound row with that key can still be taken.
        std::optional<std::vector<std::string>> columns = ReadColumns(node, &why);
        if (!columns) {
            TH_LOG_ERROR("String table: dropped row '", key, "' (", why, ")");
            continue;
        }
        // The first row wins: if btn_play appears with "Play" and later with "Start", lookups give
        // "Play".
        if (rowOf.count(key)) {
            engine::log::Error("Node: " + Markup(node) + "ex" +
                               "An item with the same key has already been added. Key: " + key);
            continue;
        }
        // The size before push_back is the index the new row is about to get, so these two lines
        // must keep their order.
        rowOf.emplace(key, dictionary.size());
        dictionary.push_back(Row{key, std::move(*columns)});
    }

    // Clearing data frees the map that currentLanguageData may point to, so the pointer goes with
    // it. A table without a KEY row therefore ends with its rows in dictionary but no texts to
    // look up.
    data.clear();
    currentLanguageData = nullptr;
    const auto header = rowOf.find("KEY");
    if (header == rowOf.end()) {
        engine::log::Error("String table: no \"KEY\" row names the language columns; no language loaded");
        return false;
    }
    // This reference stays valid because dictionary does not change while the columns are being
    // handed out.
    const std::vector<std::string>& names = dictionary[header->second].columns;
    // One slot per column; an empty slot marks a column whose texts are dropped.
    std::vector<std::optional<LanguageType>> languageOf(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const auto language = languageTypeTable().find(names[i]);
        if (language == languageTypeTable().end()) {
            TH_LOG_ERROR("String table: column ", i, " is named '", names[i], "', not a language; its texts are dropped");
            continue;
        }
        // Empty slots never equal a language, so only columns already accepted can match, and the
        // first column of a language wins.
        if (std::find(languageOf.begin(), languageOf.end(), language->second) != languageOf.end()) {
            TH_LOG_ERROR("String table: column ", i, " repeats '", names[i], "'; its texts are dropped");
            continue;
        }
        languageOf[i] = language->second;
    }
    // The KEY row is spread like the others, so each accepted language gets a map even if no other
    // row has a text for it, and looking up "KEY" gives the language's column name.
    for (const Row& row : dictionary) {
        if (row.columns.size() > names.size()) {
            TH_LOG_ERROR("String table: row '", row.key, "' has ", row.columns.size(), " columns but the KEY row names ",
                         names.size(), "; the extra ones are dropped");
        }
        // A short row is allowed: with three languages named and two columns given, the third
        // language has no entry for that key and its lookups come back empty.
        const size_t count = std::min(row.columns.size(), names.size());
        for (size_t i = 0; i < count; ++i) {
            if (languageOf[i]) data[*languageOf[i]].emplace(row.key, row.columns[i]);
        }
    }

    LanguageType choice = LanguageType::UNKNOWN;
    if (PlayerData::current) choice = static_cast<LanguageType>(PlayerData::current->languageType);
    if (choice == LanguageType::UNKNOWN) choice = LanguageFromSystem(SystemLanguage());
    // This also writes the choice into the live record, so a language taken from the system counts
    // as the record's own at the next load.
    SetLanguage(choice);
    // True means the tables were built, even if they lack the chosen language.
    return true;
}

void CustomLocalization::SetLanguage(LanguageType type) {
    // Written before the table is consulted, so the record keeps the choice even when there are no
    // texts for it.
    if (PlayerData::current) PlayerData::current->languageType = static_cast<int>(type);
    const auto texts = data.find(type);
    if (texts == data.end()) {
        currentLanguageData = nullptr;
        return;
    }
    // Entries of a std::map do not move, so the address holds until data is cleared.
    currentLanguageData = &texts->second;
    // The font is set before the listeners run, so one that calls GetFont() gets the new one.
    // Without a font table the earlier name stays.
    if (const std::shared_ptr<LanguageFontTable> fonts = LanguageFontTable::Instance()) {
        currentFont = fonts->GetFont(type);
    }
    // A copy: listeners may subscribe or unsubscribe while they are told.
    const auto listeners = updateLanguageListeners;
    for (const auto& [token, listener] : listeners) listener(type);
}

std::string CustomLocalization::Get(std::string_view key) {
    if (!currentLanguageData) return {};
    // TextMap has no lookup by string_view, hence the temporary string.
    const auto found = currentLanguageData->find(std::string(key));
    return found == currentLanguageData->end() ? std::string() : ReplaceLineBreaks(found->second);
}

std::string CustomLocalization::Get(std::string_view key, LanguageType type) {
    const auto texts = data.find(type);
    if (texts == data.end()) return {};
    const auto found = texts->second.find(std::string(key));
    return found == texts->second.end() ? std::string() : found->second;
}

// Scans every text and compares it as stored, so a text from the one-argument Get no longer
// matches if it held a line break. If several languages share the text, the lowest LanguageType
// wins; among keys of one language the order is unspecified.
std::string CustomLocalization::GetKey(std::string_view text, LanguageType& type) {
    for (const auto& [language, texts] : data) {
        for (const auto& [key, value] : texts) {
            if (value == text) {
                type = language;
                return key;
            }
        }
    }
    // ENGLISH is also a valid answer, so callers should recognize a miss by the empty key.
    type = LanguageType::ENGLISH;
    return {};
}

std::string CustomLocalization::GetFont() { return currentFont; }

std::string CustomLocalization::GetFont(LanguageType type) {
    const std::shared_ptr<LanguageFontTable> fonts = LanguageFontTable::Instance();
    return fonts ? fonts->GetFont(type) : std::string();
}

int CustomLocalization::AddUpdateLanguageListener(std::function<void(LanguageType)> listener) {
    // Tokens count upward and Reset leaves the counter alone, so an old token cannot remove a
    // listener added later.
    const int token = nextListenerToken++;
    updateLanguageListeners.emplace_back(token, std::move(listener));
    return token;
}

void CustomLocalization::RemoveUpdateLanguageListener(int token) {
    std::erase_if(updateLanguageListeners, [token](const auto& entry) { return entry.first == token; });
}

bool CustomLocalization::Load_LocalizingTable() {
    const std::optional<std::string> text = engine::Resources::ReadText(kLocalizingTablePath);
    if (!text) return false;
    return LoadLocalizingText(*text);
}

// Rows are appended as they are read, and those ahead of a bad line stay in m_LocalizingData when
// this returns false.
bool CustomLocalization::LoadLocalizingText(std::string_view text) {
    size_t lineNumber = 0;
    size_t at = 0;
    // at may equal the size: after a final line break this gives one more, empty line, which ends
    // the read successfully. Without a final break at ends up past the size and the loop stops.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty()) return true;
        std::vector<std::string_view> fields;
        // Empty fields are kept, so "7|a||c" gives four fields, the third empty. Even a line
        // without a bar gives one, which makes fields[0] valid.
        for (size_t from = 0;;) {
            const size_t bar = line.find('|', from);
            fields.push_back(line.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
            if (bar == std::string_view::npos) break;
            from = bar + 1;
        }
        LocalizingT row;
        const std::string_view index = fields[0];
        const auto [next, error] = std::from_chars(index.data(), index.data() + index.size(), row.index);
        // A row needs its index and ten texts; further fields are ignored. The index must fill its
        // whole field: "12" passes, while "12x", " 12" and an empty field fail.
        if (fields.size() < 11 || error != std::errc() || next != index.data() + index.size()) {
            // Lines are counted from 0, so a bad third line is reported as 2.
            engine::log::Error("Error :" + std::to_string(lineNumber) + "  Load_LocalizingTable");
            return false;
        }
        // The order is that of the file's columns: field 1 goes to kor, field 2 to eng, and so on
        // up to field 10 for pl.
        std::string* texts[] = {&row.kor, &row.eng, &row.ja, &row.zh_TW, &row.zh_CN,
                                &row.de,  &row.fr,  &row.ru, &row.hi,    &row.pl};
        for (size_t i = 0; i < std::size(texts); ++i) *texts[i] = std::string(fields[i + 1]);
        m_LocalizingData.push_back(std::move(row));
        ++lineNumber;
    }
    return true;
}

std::string CustomLocalization::SystemLanguage() {
    const std::string name = engine::Device::SystemLanguage();
    // Only the general name "Chinese" is refined from the environment; other names pass unchanged.
    return name == "Chinese" ? ChineseVariant(LocaleFromEnvironment()) : name;
}

LanguageType CustomLocalization::LanguageFromSystem(std::string_view systemLanguage) {
    static const std::pair<std::string_view, LanguageType> kTable[] = {
        {"Chinese", LanguageType::CHINESE},       {"French", LanguageType::FRENCH},
        {"German", LanguageType::GERMAN},         {"Italian", LanguageType::ITALIAN},
        {"Japanese", LanguageType::JAPANESE},     {"Korean", LanguageType::KOREAN},
        {"Portuguese", LanguageType::PORTUGUESE}, {"Russian", LanguageType::RUSSIAN},
        {"Spanish", LanguageType::SPANISH},       {"Vietnamese", LanguageType::VIETNAMESE},
    };
    for (const auto& [name, type] : kTable) {
        if (name == systemLanguage) return type;
    }
    return LanguageType::ENGLISH;
}

// nextListenerToken is left as it is, so tokens handed out before the reset stay distinct from
// later ones.
void CustomLocalization::Reset() {
    dictionary.clear();
    data.clear();
    currentLanguageData = nullptr;
    currentFont.clear();
    m_LocalizingData.clear();
    updateLanguageListeners.clear();
}
