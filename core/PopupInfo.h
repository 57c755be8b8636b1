#pragma once
// One open popup on the popup system's stack.
#include <functional>

#include "core/PopupType.h"
#include "engine/scene/Object.h"

class PopupBase;

struct PopupInfo {
    PopupType type = PopupType::None;
    engine::Ref<PopupBase> instance;
    bool enableBackgroundEffect = true;
    // What a tap on the blocker (or the back key) does while this popup is on top; may be empty.
    std::function<void()> backBlockerPressedEvent;
    // A delayed open that has not shown yet; cleared when the popup is hidden or closed meanwhile.
    bool pendingShow = false;
};
