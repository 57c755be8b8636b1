#pragma once
// What the level objects of particular levels write on their level. Each such level derives from the
// interface beside BaseCustomLv; an object whose level lacks it logs and counts nothing.
#include <vector>

#include "engine/scene/Object.h"

class Screw;
class NhoiNhoi;

// The socket level's screw counters: numOfScrewed drops at the screwdriver's touch, numOfScrew when
// the screw's turn is over.
class ScrewCountLevel {
public:
    virtual ~ScrewCountLevel() = default;
    virtual int& NumOfScrewed() = 0;
    virtual int& NumOfScrew() = 0;
};

// The washing-machine level: the screw in hand (curScrew) and one screw done (SubScrew).
class ScrewRepairLevel {
public:
    virtual ~ScrewRepairLevel() = default;
    virtual engine::Ref<Screw>& CurScrew() = 0;
    virtual void SubScrew() = 0;
};

// The fabric-cutting level's pieces still to cut (sumOfActiveFabric).
class FabricCutLevel {
public:
    virtual ~FabricCutLevel() = default;
    virtual int& SumOfActiveFabric() = 0;
};

// The yard level's vacuum pieces still to pick up (numOfActiveVacuum).
class VacuumLevel {
public:
    virtual ~VacuumLevel() = default;
    virtual int& NumOfActiveVacuum() = 0;
};

// The stove level's stuffing bits still to sweep (liNhoi).
class StuffingLevel {
public:
    virtual ~StuffingLevel() = default;
    virtual std::vector<engine::Ref<NhoiNhoi>>& StuffingBits() = 0;
};
