#pragma once
// Base of the popups that scale in and out: the show scales from showFrom to 1 in 0.25 s (out-back),
// killing earlier tweens of the popup, and lets the popup close when it ends (unless the popup keeps
// canClose itself); the close scales to 0.8 in 0.25 s, then the base close runs. A close asked for
// while one runs ends with the strongest close asked for.
#include "core/PopupBase.h"

class ScalePopup : public PopupBase {
public:
    static constexpr float kShowFrom = 0.85f;
    static constexpr float kHideTo = 0.8f;
    static constexpr float kAnimationSeconds = 0.25f;

    void Show() override;
    void Close(bool forceDestroying) override;
    // Closes the top popup, unless this one is already closing (a second tap on its button during
    // the hide must not close the popup below).
    void CloseInternal() override;
    bool IsHiding() const { return hiding_; }

protected:
    // The common show from `from`; with `allowCloseAtEnd` canClose becomes true when it ends.
    void ShowScale(float from, bool allowCloseAtEnd);

private:
    bool hiding_ = false;
    bool hideForDestroy_ = false;
};
