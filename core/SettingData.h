#pragma once
// The player's switches.
struct SettingData {
    bool musicState = true;
    bool soundState = true;
    bool vibrateState = true;
};
