#pragma once
// What a demo banner or medium rectangle looks like: a labelled test-ad box drawn over the game at
// its place on the screen, in the kept scene so scene loads leave it. Clicks on it go nowhere.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Math.h"

namespace platform::ads {

// The screen's density as the ad networks use it: dots per inch / 160; a non-positive or missing
// dpi counts as 160 (density 1), so no position becomes infinite.
float ScreenDensity();

class DemoPlacedAdView : public engine::Behaviour {
public:
    TH_COMPONENT(DemoPlacedAdView)

    // Above the game's screens and popups, below the full-screen test ad.
    static constexpr int kSortingOrder = 4900;

    // A hidden view; `Place` puts it on the screen. Needs a World.
    static DemoPlacedAdView* Create(const std::string& label);

    // The box in logical screen pixels from the top-left corner, y down.
    void Place(engine::Rect screenRect);
    void SetVisible(bool visible);
    bool visible() const;
    engine::Rect screenRect() const { return rect_; }
    // Removes the view (at the end of the frame).
    void Close();

private:
    engine::Rect rect_;
};

}  // namespace platform::ads
