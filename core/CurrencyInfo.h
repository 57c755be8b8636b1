#pragma once
// Which currency bars a popup would like around it; authored, not read by the game.
#include "engine/scene/FieldVisitor.h"

struct CurrencyInfo {
    bool showCurrency = false;
    bool showSetting = false;
    bool showMoreGem = false;
    bool showMoreCoin = false;

    void Fields(engine::FieldVisitor& v) {
        v.Field("showCurrency", showCurrency);
        v.Field("showSetting", showSetting);
        v.Field("showMoreGem", showMoreGem);
        v.Field("showMoreCoin", showMoreCoin);
    }
};
