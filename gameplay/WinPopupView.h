#pragma once
// What the gameplay screen's win needs of the opened win popup.
#include "core/LevelType.h"

class WinPopupView {
public:
    virtual ~WinPopupView() = default;
    // The room and level just won, from before the progress moved on.
    virtual void SetLastLevel(LevelType curRoom, int curLevel) = 0;
};
