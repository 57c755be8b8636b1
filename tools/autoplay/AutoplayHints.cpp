#include "tools/autoplay/AutoplayHints.h"

#include <optional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "gameplay/BaseTool.h"
#include "tools/autoplay/Autoplayer.h"
#include "tools/autoplay/DropHint.h"
#include "tools/autoplay/HoldAreaHint.h"
#include "tools/autoplay/ItemsInViewHint.h"
#include "tools/autoplay/LevelButtonsHint.h"
#include "tools/autoplay/PumpHint.h"

namespace autoplay {

namespace {

// Carries the step tool so that its own position reaches each thing the level lists (the screws).
bool PlayTouchByPosition(Autoplayer& player, const LevelProbe& probe) {
    const std::optional<LevelProbe::Tool> tool = probe.StepTool();
    return player.PlayTouch(probe, probe.LevelTouchTargets(),
                            tool ? std::optional<engine::Vec2>(tool->position) : std::nullopt);
}

// A wipe whose surface has stuffing bits on it: the step tool's sweeper (its child "Clean") is carried
// onto each bit first; the wipe itself is then played generically.
bool SweepBitsFirst(Autoplayer& player, const LevelProbe& probe) {
    const std::vector<LevelProbe::Target> bits = probe.LevelTouchTargets();
    const std::optional<LevelProbe::Tool> tool = probe.StepTool();
    if (bits.empty() || !tool) return false;
    const engine::SceneObject* sweeper = nullptr;
    for (const engine::SceneObject* child : tool->tool->sceneObject()->children())
        if (child->name() == "Clean") sweeper = child;
    if (!sweeper) return false;
    return player.PlayTouch(probe, bits, sweeper->position().xy());
}

// A wipe with vacuum pieces about: the step tool's nozzle is carried onto each piece first; what is
// left to wipe is then played generically.
bool VacuumPiecesFirst(Autoplayer& player, const LevelProbe& probe) {
    const std::vector<LevelProbe::Target> pieces = probe.VacuumPieces();
    if (pieces.empty()) return false;
    return player.PlayTouch(probe, pieces);
}

// Taps the first of the level's buttons that has a listener now (the chair arrows while their step
// waits, the tool box once the last step starts).
bool TapListeningButton(Autoplayer& player, const LevelProbe& probe) {
    const std::vector<engine::Vec2> buttons = probe.ListeningButtons();
    if (buttons.empty()) return false;
    if (player.holding())
        player.Release();
    else
        player.TapAt(buttons.front());
    return true;
}

const std::map<std::string, LevelHint, std::less<>>& Table() {
    static const std::map<std::string, LevelHint, std::less<>> table = {  // class name -> hint
        {"Level6", LevelHint{{{StepType::Drop, PlayDropIntoArea}}}},
        {"Level17", LevelHint{{{StepType::Arrange, PlayReleaseOnTargets}}}},
        {"Level10", LevelHint{{{StepType::None, PressLevelButtons},
                               {StepType::UnPlug, PlayTouchByPosition},
                               {StepType::Assemble, PlayTouchByPosition},
                               {StepType::Plug, [](Autoplayer& player, const LevelProbe& probe) { return player.PlayPieces(probe.LooseScrews()); }},
                               {StepType::Arrange, [](Autoplayer& player, const LevelProbe& probe) { return player.PlayThrowPieces(probe); }}}}},
        {"Level20", LevelHint{{{StepType::Arrange, [](Autoplayer& player, const LevelProbe& probe) { return player.PlayPieces(probe.Parts()); }}}}},
        {"Lv12LivingRoom", LevelHint{{{StepType::SprayWater, PlayHoldOverArea}}}},
        // The arrange steps keep their own item lists (the clothes, then the bag and the cushions).
        {"Lv15LivingRoom", LevelHint{{{StepType::Arrange, [](Autoplayer& player, const LevelProbe& probe) { return player.PlayPieces(probe.Parts()); }}}}},
        {"Lv16Yard", LevelHint{{{StepType::Clean, VacuumPiecesFirst},
                                 {StepType::MoveChair, [](Autoplayer& player, const LevelProbe& probe) {
                                      if (!TapListeningButton(player, probe) && player.holding()) player.Release();
                                      return true;  // with no button left the chairs are moving
                                  }},
                                 {StepType::Arrange, [](Autoplayer& player, const LevelProbe& probe) {
                                      return TapListeningButton(player, probe) || player.PlayPieces(probe.Items());
                                  }}}}},
        {"Lv19Garden", LevelHint{{{StepType::SprayWater, PlaySprayOverArea}, {StepType::Arrange, PlayItemsInView}}}},
        {"Lv4KitChen", LevelHint{{{StepType::TurnOffGas, PressLevelButtons}, {StepType::TurnOnGas, PressLevelButtons}}}},
        {"LvDemo3", LevelHint{{{StepType::Clean, SweepBitsFirst}}}},
        {"Lv7Wc", LevelHint{{{StepType::Drainage, PressLevelButtons}}}},
    };
    return table;
}

}  // namespace

const LevelHint* FindHint(std::string_view className) {
    const auto& table = Table();
    const auto found = table.find(className);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace autoplay
