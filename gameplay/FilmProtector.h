#pragma once
// The new screen protector of the phone level: an assembly part with nothing of its own.
#include "gameplay/AssembleOb.h"

class FilmProtector : public AssembleOb {
    TH_COMPONENT(FilmProtector)
};
