/*
 * Ties each sound to a fixed number and a text name. Code uses the enumeration, while data and log
 * lines use the name table: AudioClipIdFromName turns authored text into an id, AudioClipIdName
 * does the reverse, and AllAudioClipIds hands out the whole list. The three functions read only
 * the table, so an enumerator without a row there could not be reached by name.
 */
#pragma once
// Ids of every sound the game plays, in two ranges: 0..48 and 2220..2249.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

// An enumerator without a number takes the one before it plus 1, while the name table writes the
// numbers out. A new id in the middle would therefore shift the later ones away from their names.
// One added at the end of a range shifts nothing, but needs a row in the table and a larger array
// in AudioClipId.cpp, which is sized for 49 + 30 = 79 ids.
enum class AudioClipId : int32_t {
    Scraper = 0,
    KhanLau,
    BanChai,
    BinhXit,
    ThrowTrash,
    ArrangeItem,
    VoiNuoc,
    TurnOffStove,
    BanChaiLv4,
    KhanLauLv4,
    FireGasStove,
    ClickTrash,
    Blink1,
    Blink2,
    ClickBtn,  // 14
    BotBien,
    Vim,
    // Not the zero value: a zeroed id is Scraper, so a field that should start as None must be set
    // to it, as AudioClipWithKey does. The text "None" parses to this id, not to an empty result.
    None,  // 17
    MayHutMui,
    MayHutBui,
    MaySay,
    Keo,
    BotGiat,
    LauGuong,
    NuocOcOc,
    FlushToilet,
    Maygiathong,
    BamNutMaygiat,
    MocuaMaygiat,
    DongcuaMaygiat,
    UnScrewing,
    FanSpinning,
    MoveChair,
    Car,
    BGMusic,  // 34
    MeoKeu1,
    MeoKeu2,
    MeoKeu3,
    BomHoi,
    NuocChay,
    Transition,  // 40
    XaNuocMayGiat,
    PutInSound,
    GiatNapBonTam,
    Scraper2,
    HotWater,
    ChienRan,
    XaNuocBonTam,
    MayGiatChay,  // 48

    // The explicit number starts the second range; 49 to 2219 have no names, so
    // AudioClipIdFromName("100") is empty.
    DecorComplete = 2220,
    BrightStart,
    ItemApply,
    EndStep,
    Brick,
    WaterRemove,
    ToolCorrect,
    ToolWrong,
    FastClock,  // 2228
    Win,        // 2229
    Confetti,
    ConfettiYay,
    ThrowClothes,
    Lose,  // 2233
    TimeUp,
    Notice,
    ChaXoong,
    MayCha,
    MayCha1,
    ChaBonRua,
    ChaXoaBot,
    ChaCaoNuocTham,
    ChaCaoNuocSan,
    ChaDa,
    TapeClean,
    ScreenClean,
    CallPhone,  // 2246
    Tearing,
    AirPodConnect,
    OpenAirpod,  // 2249
};

// Template fields hold ids by name ("audioId": "Scraper").
TH_ENUM_NAMES(AudioClipId,
              {0, "Scraper"}, {1, "KhanLau"}, {2, "BanChai"}, {3, "BinhXit"}, {4, "ThrowTrash"},
              {5, "ArrangeItem"}, {6, "VoiNuoc"}, {7, "TurnOffStove"}, {8, "BanChaiLv4"}, {9, "KhanLauLv4"},
              {10, "FireGasStove"}, {11, "ClickTrash"}, {12, "Blink1"}, {13, "Blink2"}, {14, "ClickBtn"},
              {15, "BotBien"}, {16, "Vim"}, {17, "None"}, {18, "MayHutMui"}, {19, "MayHutBui"}, {20, "MaySay"},
              {21, "Keo"}, {22, "BotGiat"}, {23, "LauGuong"}, {24, "NuocOcOc"}, {25, "FlushToilet"},
              {26, "Maygiathong"}, {27, "BamNutMaygiat"}, {28, "MocuaMaygiat"}, {29, "DongcuaMaygiat"},
              {30, "UnScrewing"}, {31, "FanSpinning"}, {32, "MoveChair"}, {33, "Car"}, {34, "BGMusic"},
              {35, "MeoKeu1"}, {36, "MeoKeu2"}, {37, "MeoKeu3"}, {38, "BomHoi"}, {39, "NuocChay"},
              {40, "Transition"}, {41, "XaNuocMayGiat"}, {42, "PutInSound"}, {43, "GiatNapBonTam"},
              {44, "Scraper2"}, {45, "HotWater"}, {46, "ChienRan"}, {47, "XaNuocBonTam"}, {48, "MayGiatChay"},
              {2220, "DecorComplete"}, {2221, "BrightStart"}, {2222, "ItemApply"}, {2223, "EndStep"},
              {2224, "Brick"}, {2225, "WaterRemove"}, {2226, "ToolCorrect"}, {2227, "ToolWrong"},
              {2228, "FastClock"}, {2229, "Win"}, {2230, "Confetti"}, {2231, "ConfettiYay"},
              {2232, "ThrowClothes"}, {2233, "Lose"}, {2234, "TimeUp"}, {2235, "Notice"}, {2236, "ChaXoong"},
              {2237, "MayCha"}, {2238, "MayCha1"}, {2239, "ChaBonRua"}, {2240, "ChaXoaBot"},
              {2241, "ChaCaoNuocTham"}, {2242, "ChaCaoNuocSan"}, {2243, "ChaDa"}, {2244, "TapeClean"},
              {2245, "ScreenClean"}, {2246, "CallPhone"}, {2247, "Tearing"}, {2248, "AirPodConnect"},
              {2249, "OpenAirpod"})

// Every id, in value order.
std::span<const AudioClipId> AllAudioClipIds();
// The id's name as written above ("ClickBtn"); the number as text for a value outside the enumeration.
std::string AudioClipIdName(AudioClipId id);
// By name, or by its number written as text ("14"); empty for anything else.
std::optional<AudioClipId> AudioClipIdFromName(std::string_view name);
