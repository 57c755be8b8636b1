#pragma once
// Kinds of level steps. The step-list base handles 1 to 4; the others only the levels that add a
// builder for them; None, Stuffing, ScrubSofa and VacuumCleaner have no handler anywhere.
#include <cstdint>

#include "engine/scene/FieldVisitor.h"

enum class StepType : int32_t {
    None = 0,
    Clean = 1,
    Spawn = 2,
    Throw = 3,
    Arrange = 4,
    TurnOffGas = 5,
    DisAssemble = 6,
    Assemble = 7,
    UnPlug = 8,
    Plug = 9,
    ChangeBg = 10,
    Drop = 11,
    TurnOnGas = 12,
    Drainage = 13,
    CutFabric = 14,
    Stuffing = 15,
    ScrubSofa = 16,
    SprayWater = 17,
    UnScrew = 18,
    Screw = 19,
    unLock = 20,
    MoveChair = 21,
    VacuumCleaner = 22,
    TapeClean = 23,
    RemoveFilm = 24,
    TurnOffPhone = 25,
};
TH_ENUM_NAMES(StepType, {0, "None"}, {1, "Clean"}, {2, "Spawn"}, {3, "Throw"}, {4, "Arrange"}, {5, "TurnOffGas"},
              {6, "DisAssemble"}, {7, "Assemble"}, {8, "UnPlug"}, {9, "Plug"}, {10, "ChangeBg"}, {11, "Drop"},
              {12, "TurnOnGas"}, {13, "Drainage"}, {14, "CutFabric"}, {15, "Stuffing"}, {16, "ScrubSofa"},
              {17, "SprayWater"}, {18, "UnScrew"}, {19, "Screw"}, {20, "unLock"}, {21, "MoveChair"},
              {22, "VacuumCleaner"}, {23, "TapeClean"}, {24, "RemoveFilm"}, {25, "TurnOffPhone"})
