#pragma once
// A button that, after its own click work, may show an interstitial (AdButtonUtility's rules).
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"

class AdButton : public engine::Button {
public:
    TH_COMPONENT(AdButton)

    bool m_ShowAd = true;        // clicking may show an ad
    bool m_ForceShowAd = false;  // skip the throttling rules (not the switch, no-ads and availability)

    void Fields(engine::FieldVisitor& visitor) override;
    void OnUiPointerClick(const engine::UiPointerEvent& e) override;
};
