#include "levels/Lv2Custom.h"

void Lv2Custom::OnStart() { BaseLvType1::Init(); }
