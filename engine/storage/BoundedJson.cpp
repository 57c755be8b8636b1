/*
 * Reads JSON under a size cap and a nesting cap, and shortens values for messages.
 * ReadBoundedJsonFile checks the file's type and size, reads the text and hands it to
 * ParseBoundedJson, which checks the size again and then the depth before the parser builds a
 * value. Failures pass through Fail, which fills both error strings; success leaves why empty, and
 * ok() depends on that.
 */
#include "engine/storage/BoundedJson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

using nlohmann::json;

constexpr int kExcerptDepth = 16;

JsonReadResult Fail(std::string_view source, std::string why) {
    JsonReadResult result;
    // Built before why is moved from on the next line.
    result.error = std::string(source) + ": " + why;
    result.why = std::move(why);
    return result;
}

// Bytes of `text` up to `maxBytes`, backed off to a UTF-8 sequence boundary.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
    // Past this check text[maxBytes] exists and can be inspected. Cutting "aé" (three bytes) to
    // two finds the second byte of é there and backs off to "a".
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// Collects JSON text up to budget_ bytes. out_ never grows past budget_, so the subtraction that
// gives the remaining room cannot wrap; once full_ is set, later writes do nothing.
class Excerpt {
public:
    explicit Excerpt(std::size_t budget) : budget_(budget) {}

    void Put(std::string_view s) {
        if (full_) return;
        const std::size_t room = budget_ - out_.size();
        if (s.size() > room) {
            out_.append(s.substr(0, room));
            full_ = true;
        } else {
            out_.append(s);
        }
    }
    void PutString(std::string_view s) {
        if (full_) return;
        // Cut before escaping: only what can still show is ever quoted.
        const std::string_view cut = CutUtf8(s, budget_ - out_.size() + 1);
        // The cut keeps one byte more than the room left, so an oversized string still overflows
        // Put and sets full_. Invalid UTF-8 is replaced, as the default handler would throw in the
        // middle of building a message.
        Put(json(std::string(cut)).dump(-1, ' ', false, json::error_handler_t::replace));
        if (cut.size() < s.size()) full_ = true;
    }
    void Write(const json& v, int depth) {
        if (full_) return;
        // Nesting beyond kExcerptDepth counts as cut, which bounds the recursion even for a value
        // that did not come through ParseBoundedJson.
        if (depth > kExcerptDepth) {
            full_ = true;
            return;
        }
        if (v.is_object()) {
            Put("{");
            bool first = true;
            for (auto it = v.begin(); it != v.end() && !full_; ++it) {
                if (!first) Put(",");
                first = false;
                PutString(it.key());
                Put(":");
                Write(it.value(), depth + 1);
            }
            Put("}");
        } else if (v.is_array()) {
            Put("[");
            bool first = true;
            for (auto it = v.begin(); it != v.end() && !full_; ++it) {
                if (!first) Put(",");
                first = false;
                Write(*it, depth + 1);
            }
            Put("]");
        } else if (v.is_string()) {
            PutString(v.get_ref<const std::string&>());
        } else {
            Put(v.dump());  // numbers, booleans, null: short
        }
    }
    std::string Text(std::size_t maxChars) {
        if (!full_) return std::move(out_);
        // Three bytes are given up for the dots: a limit of 60 keeps at most 57 bytes of text.
        return std::string(CutUtf8(out_, maxChars >= 3 ? maxChars - 3 : 0)) + "...";
    }

private:
    std::string out_;
    std::size_t budget_;
    bool full_ = false;
};

}  // namespace

// Scans the bytes once without recursion, so deep text costs no stack. {"a":[1,"[["]} gives 2;
// with a limit of 1 the first [ already returns -1. Whether bracket kinds match is left to the
// parser.
int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) return -1;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

JsonReadResult ParseBoundedJson(std::string_view text, std::string_view source, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return Fail(source, "is " + std::to_string(text.size()) + " bytes, more than the " +
                                std::to_string(limits.maxBytes) + " allowed");
    if (JsonNestingDepth(text, limits.maxDepth) < 0)
        return Fail(source, "nests arrays and objects deeper than " + std::to_string(limits.maxDepth) + " levels");
    JsonReadResult result;
    try {
        result.value = json::parse(text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // Drops the library's leading "[json.exception...] " tag so the message starts with the
        // readable part.
        if (const std::size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        return Fail(source, "not valid JSON: " + TextExcerpt(what, 160));
    }
    return result;
}

JsonReadResult ReadBoundedJsonFile(const std::filesystem::path& file, const JsonLimits& limits) {
    const std::string source = file.string();
    // Non-blocking, so a FIFO in the file's place cannot hang the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved before the string work below can change it.
        const int error = errno;
        JsonReadResult result = Fail(source, std::generic_category().message(error));
        result.missing = error == ENOENT;
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail(source, "is not a regular file");
    }
    if (static_cast<std::size_t>(info.st_size) > limits.maxBytes) {
        ::close(fd);
        return Fail(source, "is " + std::to_string(info.st_size) + " bytes, more than the " +
                                std::to_string(limits.maxBytes) + " allowed");
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    // The file may have grown since fstat, so the loop stops once the text passes the cap, at most
    // one buffer over, and ParseBoundedJson then refuses it.
    while (text.size() <= limits.maxBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return Fail(source, "cannot be read: " + std::generic_category().message(error));
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ParseBoundedJson(text, source, limits);
}

std::string JsonExcerpt(const json& value, std::size_t maxChars) {
    Excerpt excerpt(maxChars);
    excerpt.Write(value, 0);
    return excerpt.Text(maxChars);
}

std::string TextExcerpt(std::string_view text, std::size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    return std::string(CutUtf8(text, maxChars >= 3 ? maxChars - 3 : 0)) + "...";
}

}  // namespace engine
