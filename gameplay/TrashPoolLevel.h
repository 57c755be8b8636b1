#pragma once
// What the trash net needs of the yard level: its list of floating trash still in the pool
// (liTrashObs). The yard level derives from this beside BaseCustomLv.
#include <vector>

#include "engine/scene/Object.h"

class TrashOb;

class TrashPoolLevel {
public:
    virtual ~TrashPoolLevel() = default;
    virtual std::vector<engine::Ref<TrashOb>>& FloatingTrash() = 0;
};
