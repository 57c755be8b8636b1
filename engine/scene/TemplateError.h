#pragma once
// One problem found while loading a template: where (file, object path, field) and what.
#include <string>
#include <vector>

namespace engine {

struct TemplateError {
    std::string file;     // relative to the template folder ("rooms/kitchen.json")
    std::string object;   // object path from the template root ("Level/Tools/Sponge"); empty for the file
    std::string field;    // "SpriteRenderer.color", "Mover.points[2]"; empty for object-level problems
    std::string message;

    // "rooms/kitchen.json: Level/Tools/Sponge: SpriteRenderer.color: expected ..."
    std::string ToString() const;
};

// Every error, one per line.
std::string ToString(const std::vector<TemplateError>& errors);

}  // namespace engine
