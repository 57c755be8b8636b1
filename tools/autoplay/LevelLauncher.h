#pragma once
// Going straight to a level of the room table: by "ROOM:N" (the room's LevelType name and the level's
// index, "Kitchen:2") or by the class name of its level script ("Lv2Custom", the type of a component
// at its template's root).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelType.h"

class BaseCustomLv;
class RoomDataTable;
namespace autoplay {

struct LevelChoice {
    LevelType room = LevelType::Kitchen;
    int index = 0;        // within the room
    int globalIndex = 0;
    std::string templatePath;
};

// The level NAME names; empty with a reason when the table has no such level.
std::optional<LevelChoice> FindLevel(const RoomDataTable& table, std::string_view name, std::string& error);

// Types of the components at a template's root; empty when the file cannot be read.
std::vector<std::string> RootComponentTypes(std::string_view templatePath);

// Makes the level the saved current one (room, level and global index), as choosing it in the room
// screen does; nothing when no record is loaded.
void MakeCurrent(const LevelChoice& choice);

// Plays the level without the gameplay screen: instantiates its template under a plain object named
// "Level", adds a main camera when none exists, and calls the level's Init. Null with a reason when the
// template does not load or carries no level script at its root.
BaseCustomLv* OpenStandalone(const LevelChoice& choice, std::string& error);

}  // namespace autoplay
