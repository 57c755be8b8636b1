#pragma once
// What opening a popup does to the popup on top of the stack.
#include <cstdint>

#include "engine/scene/FieldVisitor.h"

enum class CurrentPopupBehaviour : int32_t {
    KeepShowing = 0,    // stays visible under the new one
    HideTemporary = 1,  // hidden but kept on the stack; comes back when the popups above it close
    Close = 2,          // taken off the stack and closed for good
};
TH_ENUM_NAMES(CurrentPopupBehaviour, {0, "KeepShowing"}, {1, "HideTemporary"}, {2, "Close"})
