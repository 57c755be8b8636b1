#pragma once
// A native ad placement as a screen could describe it (kept for the record; nothing fills it).
#include "ads/NativeAdUI.h"
#include "ads/NativeAdUIType.h"

struct NativeAdPlacement {
    engine::Ref<engine::SceneObject> adParent;
    NativeAdUIType adType = NativeAdUIType::Big;
    engine::Ref<NativeAdUI> adView;
};
