#pragma once
// What a demo ad shows: a full-screen test ad over every screen and popup, with the seconds left and
// a close button. It swallows the presses under it, counts down in real time and closes itself when
// the countdown ends; closed early, a rewarded ad earns nothing. It lives in the kept scene, so a
// scene load under it does not take it away.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace platform {

class DemoAdView : public engine::Behaviour {
public:
    TH_COMPONENT(DemoAdView)

    // Draw order of the ad's canvas: above the game's screens, popups and loading overlay.
    static constexpr int kSortingOrder = 5000;

    // Opens the view; `onEnd(finished)` runs once, on the frame the ad goes away (finished: the
    // countdown ran out). Needs a World.
    static DemoAdView* Open(bool rewarded, const std::string& placement, double seconds,
                            std::function<void(bool finished)> onEnd);
    // The same with the kind of ad named on the card ("App open", "Rewarded interstitial", ...).
    static DemoAdView* Open(const std::string& kind, bool rewarded, const std::string& caption, double seconds,
                            std::function<void(bool finished)> onEnd);

    // Whole seconds still to count, as shown.
    int secondsShown() const { return shown_; }
    // The close button: ends the ad now.
    void Close();

protected:
    void OnUpdate() override;

private:
    void End(bool finished);
    void ShowCountdown();

    bool rewarded_ = false;
    double endsAt_ = 0;  // real time
    int shown_ = -1;
    bool ended_ = false;
    engine::Ref<engine::Text> countdown_;
    std::function<void(bool)> onEnd_;
};

}  // namespace platform
