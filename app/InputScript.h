#pragma once
// Scripted input (--script FILE): a JSON array of steps in simulated seconds and points of the
// 1080x1920 logical screen, y down:
//   [{"at": 1.0, "down": [540, 900]}, {"at": 1.2, "move": [600, 900]}, {"at": 1.4, "up": [600, 900]},
//    {"at": 2, "key": "Escape"}]
// Each step goes into engine::Input on the first frame whose simulated time reaches it, before the
// frame's input is read; steps of one time keep their order. Keys: "Escape", "Space".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"

namespace app {

class InputScript {
public:
    enum class Kind { Down, Move, Up, Key };
    struct Step {
        double at = 0;
        Kind kind = Kind::Down;
        engine::Vec2 point;
        engine::Key key = engine::Key::Escape;
    };

    // A script from JSON text; empty with a reason naming `source` and the step on bad input.
    static std::optional<InputScript> Parse(std::string_view text, const std::string& source, std::string& error);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<InputScript> FromJson(const nlohmann::json& doc, const std::string& source, std::string& error);

    const std::vector<Step>& steps() const { return steps_; }
    bool finished() const { return next_ >= steps_.size(); }

    // Injects the steps that came due at `now` (simulated seconds).
    void InjectDue(double now, engine::Input& input);
    // Runs InjectDue at the start of every frame of `world` while this object lives.
    void Install(engine::World& world);

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
};

}  // namespace app
