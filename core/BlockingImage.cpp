#include "core/BlockingImage.h"

void BlockingImage::OnUiPointerDown(const engine::UiPointerEvent& /*event*/) {
    if (!PointerDownAction) return;
    // Copied: the action usually closes the popup, which re-arms this blocker.
    std::function<void()> action = PointerDownAction;
    action();
}
