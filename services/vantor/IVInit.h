#pragma once
// One init step of the SDK: a routine that VantorMain runs to its end before the next step starts.
// Steps register with VGenerics::Register<IVInit>(name, order, factory).
#include "engine/runtime/Routine.h"

namespace Vantor {

class IVInit {
public:
    virtual ~IVInit() = default;
    virtual engine::Routine Init() = 0;
};

}  // namespace Vantor
