#include "tools/autoplay/AutoplayHints.h"

#include <string>

#include "tools/autoplay/DropHint.h"
#include "tools/autoplay/HoldAreaHint.h"
#include "tools/autoplay/LevelButtonsHint.h"

namespace autoplay {

namespace {

const std::map<std::string, LevelHint, std::less<>>& Table() {
    static const std::map<std::string, LevelHint, std::less<>> table = {  // class name -> hint
        {"Level6", LevelHint{{{StepType::Drop, PlayDropIntoArea}}}},
        {"Lv12LivingRoom", LevelHint{{{StepType::SprayWater, PlayHoldOverArea}}}},
        {"Lv4KitChen", LevelHint{{{StepType::TurnOffGas, PressLevelButtons}, {StepType::TurnOnGas, PressLevelButtons}}}},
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
