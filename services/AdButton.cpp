#include "services/AdButton.h"

#include "engine/scene/FieldVisitor.h"
#include "services/AdButtonUtility.h"

void AdButton::Fields(engine::FieldVisitor& visitor) {
    Button::Fields(visitor);
    visitor.Field("m_ShowAd", m_ShowAd);
    visitor.Field("m_ForceShowAd", m_ForceShowAd);
}

void AdButton::OnUiPointerClick(const engine::UiPointerEvent& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Read first: a click listener may close the screen that holds the button.
    const bool showAd = m_ShowAd, force = m_ForceShowAd;
    Button::OnUiPointerClick(e);
    if (showAd) AdButtonUtility::ShowAds(force);
}
