/*
 * Input stays held until OnStart, which skips Init once isFinish is set.
 */
#include "levels/Lv2Custom.h"

void Lv2Custom::OnCreate() { inputHold_.emplace(); }

void Lv2Custom::OnStart() {
    if (!isFinish) BaseLvType1::Init();
    inputHold_.reset();
}
