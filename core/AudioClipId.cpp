/*
 * Converts sound ids to and from text and lists them, working from the name table in the header,
 * which each lookup searches from its start.
 */
#include "core/AudioClipId.h"

#include <array>
#include <charconv>

namespace {

const std::array<AudioClipId, 79>& Ids() {
    static const std::array<AudioClipId, 79> ids = [] {
        // Entries not filled below stay 0, which is Scraper, and names past the 79th are left out,
        // so the size must equal the number of names.
        std::array<AudioClipId, 79> all{};
        const auto names = EnumNames(AudioClipId{});
        for (size_t i = 0; i < all.size() && i < names.size(); ++i) all[i] = static_cast<AudioClipId>(names[i].value);
        return all;
    }();
    return ids;
}

}  // namespace

std::span<const AudioClipId> AllAudioClipIds() { return Ids(); }

std::string AudioClipIdName(AudioClipId id) {
    for (const engine::EnumName& entry : EnumNames(AudioClipId{})) {
        if (entry.value == static_cast<int>(id)) return std::string(entry.name);
    }
    return std::to_string(static_cast<int32_t>(id));
}

std::optional<AudioClipId> AudioClipIdFromName(std::string_view name) {
    const auto names = EnumNames(AudioClipId{});
    for (const engine::EnumName& entry : names) {
        if (entry.name == name) return static_cast<AudioClipId>(entry.value);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The number must take up the whole text: "14" gives ClickBtn, "14x" is refused. The loop
    // below then refuses 49, which has no name.
    if (name.empty() || error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    for (const engine::EnumName& entry : names) {
        if (entry.value == value) return static_cast<AudioClipId>(value);
    }
    return std::nullopt;
}
