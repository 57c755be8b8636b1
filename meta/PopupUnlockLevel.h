#pragma once
// Offers to unlock a locked level or room for rewarded ads; opened under PopupUnlockLevelByAd by a
// level card and under PopupUnlockRoomByAd by a room card. Its buttons raise AcceptEvent with false
// ("this one") or true ("all") for the opener, which starts the rewarded ad, and close it; its close
// button goes through the home interstitial. The medium-rectangle ad shows while it is open.
//
// A tap outside closes it through the popup system: the medium rectangle hides, but no DenyEvent is
// raised and the game state stays.
#include <memory>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/ScalePopup.h"
#include "meta/UnlockPopupView.h"

class PopupUnlockLevel : public ScalePopup, public UnlockPopupView {
public:
    TH_COMPONENT(PopupUnlockLevel)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr const char* kClosePlacement = "UnlockLevel_Close";

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> txtMessage;
    engine::Ref<engine::Text> txtButtonShow;  // may be absent
    engine::Ref<engine::Text> txtAdCount;     // may be absent
    // The template's click bindings (the all button may be absent).
    engine::Ref<engine::Button> unlockButton;     // BtnUnlockByAd
    engine::Ref<engine::Button> unlockAllButton;  // BtnUnlockAllByAd
    engine::Ref<engine::Button> closeButton;      // BtnClose

    void SetMessage(const std::shared_ptr<engine::Sprite>& bgRoom, const std::string& message, int adCount) override;
    void SetMessage(const std::shared_ptr<engine::Sprite>& bgRoom, const std::string& message,
                    const std::string& adCount) override;
    void SetMessage(const std::shared_ptr<engine::Sprite>& bgRoom, const std::string& message,
                    const std::string& btnShow, const std::string& adCount);

    void Close(bool forceDestroying) override;
    void BtnUnlockByAd();
    void BtnUnlockAllByAd();
    void BtnClose();
    // Closes the top popup (when it can close), raises DenyEvent (false) when set, resumes play.
    void CloseInternal() override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Accept(bool all);
    void SetPictureAndMessage(const std::shared_ptr<engine::Sprite>& bgRoom, const std::string& message);
};
