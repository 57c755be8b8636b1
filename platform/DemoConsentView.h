#pragma once
// The demo consent form: a card over every screen asking whether ads may be personalised, with two
// buttons. It swallows the presses under it; either button closes it and reports the answer once.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace platform {

class DemoConsentView : public engine::Behaviour {
public:
    TH_COMPONENT(DemoConsentView)

    // Above the game's screens and popups, under a demo ad.
    static constexpr int kSortingOrder = 4900;

    // Opens the form; `onAnswer(granted)` runs once. Needs a World.
    static DemoConsentView* Open(std::function<void(bool granted)> onAnswer);
    // The open form, or null.
    static DemoConsentView* Current();

    void Choose(bool granted);

private:
    std::function<void(bool)> onAnswer_;
    bool answered_ = false;
};

}  // namespace platform
