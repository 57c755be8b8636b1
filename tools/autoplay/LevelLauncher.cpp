/*
 * Turns a level name into a room table entry, records that entry as the player's current level,
 * and can build and start it with no gameplay screen around it. FindLevel copies what it finds
 * into a LevelChoice, and MakeCurrent and OpenStandalone work from that copy alone, without the
 * table. Searching by class name reads the template JSON and instantiates nothing. Failed lookups
 * and loads come back as an empty or null result with the reason in the caller's error string.
 */
#include "tools/autoplay/LevelLauncher.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "core/PlayerData.h"
#include "core/RoomDataTable.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/BoundedJson.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/GameplayComponents.h"

namespace autoplay {

namespace {

void AddMainCamera() {
    if (engine::Camera::Main()) return;
    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
}

LevelChoice ChoiceOf(LevelType room, const LevelData& level) {
    return {room, level.index, level.globalIndex, level.template_};
}

// `problem` (when given) gets why the file could not be read: it names the file and the JSON error.
std::vector<std::string> RootTypes(std::string_view templatePath, int depth, std::string* problem) {
    std::vector<std::string> types;
    // The level's own template is depth 0, so a chain of five files is read at most; a template
    // that names itself adds its types five times and then stops.
    if (depth > 4) return types;  // nested roots this deep are a cycle the loader reports itself
    const std::string file = engine::Template::NormalizePath(templatePath);
    const engine::JsonReadResult read = engine::ReadBoundedJsonFile(engine::Template::Root() / file);
    const nlohmann::json& tree = read.value;
    // An unreadable nested file ends only its own part of the chain: the outer call keeps the
    // types it gathered before, so a match there still counts.
    if (!read) {
        if (problem && problem->empty()) *problem = "templates/" + file + ": " + read.why;
        return types;
    }
    if (!tree.is_object()) return types;
    // Entries of the wrong shape are skipped, since get<std::string>() throws on a value that is
    // not a string.
    if (const auto components = tree.find("components"); components != tree.end() && components->is_array())
        for (const auto& component : *components)
            if (component.is_object() && component.contains("type") && component["type"].is_string())
                types.push_back(component["type"].get<std::string>());
    if (const auto nested = tree.find("template"); nested != tree.end() && nested->is_string()) {
        auto inner = RootTypes(nested->get<std::string>(), depth + 1, problem);
        types.insert(types.end(), inner.begin(), inner.end());
    }
    return types;
}

}  // namespace

std::vector<std::string> RootComponentTypes(std::string_view templatePath) {
    return RootTypes(templatePath, 0, nullptr);
}

std::optional<LevelChoice> FindLevel(const RoomDataTable& table, std::string_view name, std::string& error) {
    // A colon anywhere selects the ROOM:N form, and a bad one fails here without falling through
    // to the class search.
    if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
        const std::string_view roomName = name.substr(0, colon), number = name.substr(colon + 1);
        const std::optional<LevelType> room = ParseLevelType(roomName);
        int index = 0;
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), index);
        // The end pointer must reach the end of the text: "2x" parses as 2 but stops at the x and
        // is refused, as are an empty number and one too large for int.
        if (!room || parsed.ec != std::errc() || parsed.ptr != number.data() + number.size()) {
            error = engine::Str("--level ", name, ": expected ROOM:N with a room name (Kitchen, BathRoom, LivingRoom, ",
                                "Garden, None, HouseWork) and a level number");
            return std::nullopt;
        }
        const LevelSo* so = table.Get(*room);
        const LevelData* level = so ? so->GetLevel(index) : nullptr;
        if (!level) {
            error = engine::Str("--level ", name, ": the room table has no level ", index, " in ", roomName);
            return std::nullopt;
        }
        return ChoiceOf(*room, *level);
    }
    // These are reported only when nothing matches, because the wanted class may sit in one of
    // them.
    std::vector<std::string> unreadable;  // level templates that could not be searched
    for (const RoomInfo& row : table.data) {
        if (!row.room) continue;
        for (const LevelData& level : row.room->levels) {
            std::string problem;
            const std::vector<std::string> types = RootTypes(level.template_, 0, &problem);
            // The first match in table order wins when several levels share a script class.
            if (std::find(types.begin(), types.end(), name) != types.end()) return ChoiceOf(row.room->levelType, level);
            if (!problem.empty()) unreadable.push_back(std::move(problem));
        }
    }
    error = engine::Str("--level ", name, ": no level of the room table has a level script of that class");
    for (const std::string& problem : unreadable) error += "; " + problem;
    return std::nullopt;
}

void MakeCurrent(const LevelChoice& choice) {
    PlayerData* record = PlayerData::current.get();
    if (!record) return;
    record->gameData.currentRoom = choice.room;
    // currentLevel takes the index within the room, while level below takes the global one.
    record->gameData.currentLevel = choice.index;
    record->level = choice.globalIndex;
}

BaseCustomLv* OpenStandalone(const LevelChoice& choice, std::string& error) {
    GameplayComponents::Names();  // links the tools, pieces and masks a level template names
    AddMainCamera();
    auto* holder = engine::SceneObject::Create("Level");
    engine::TemplateResult built = engine::Template::Instantiate(choice.templatePath, holder);
    if (!built) {
        error = engine::Str("level template ", choice.templatePath, " does not load: ", built.ErrorText());
        engine::SceneObject::Destroy(holder);
        return nullptr;
    }
    auto* level = built.object->GetComponent<BaseCustomLv>();
    // Both failure paths destroy the holder, but a camera added above stays in the scene.
    if (!level) {
        error = engine::Str("level template ", choice.templatePath, " has no level script at its root");
        engine::SceneObject::Destroy(holder);
        return nullptr;
    }
    level->Init();
    return level;
}

}  // namespace autoplay
