#pragma once
// The first screen of the game scene: one card per room in a scrolling list, native-ad placeholders,
// a settings button and a cat that meows when tapped. On the first launch a tutorial frames the first
// unlocked card; on every visit a pointing hand shows over the next room to clean after 10 idle
// seconds (the first scroll hides it).
#include <vector>

#include "core/ScreenUI.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "meta/RoomItem.h"

class HomeScreen : public ScreenUI {
public:
    TH_COMPONENT(HomeScreen)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr engine::Vec3 kFocusHoleScale{30, 42, 1};
    // Frames the whole landscape card (900 x 420) with the overlay's 100-unit hole.
    static constexpr engine::Vec3 kCardHoleScale{9.6f, 5.4f, 1};
    // The hand's fingertip from a card's centre (world units): on the room picture, right of the
    // middle and high enough that the hand stays clear of the name plate at the card's foot.
    static constexpr engine::Vec3 kCardHandOffset{0.6f, 1.3f, 0};
    static constexpr float kFirstTutDelay = 1.5f;
    static constexpr float kIdlePointerDelay = 10.0f;
    static constexpr float kFirstNativeAdDelay = 2.0f;
    static constexpr float kNativeAdDelay = 0.1f;
    static constexpr float kNativeAdShowDelay = 0.1f;
    // While the card the tutorial frames plays an animation, it tries again this often, this many times.
    static constexpr float kFirstTutRetrySeconds = 0.5f;
    static constexpr int kFirstTutRetries = 10;

    std::vector<engine::Ref<RoomItem>> liRoomItems;       // in list order
    std::vector<engine::Ref<engine::SceneObject>> liNativeAds;
    engine::Ref<engine::SceneObject> viewPort;            // the card list's viewport
    engine::Ref<engine::ScrollRect> roomView;
    bool firstLaunch = true;
    // The scene's click bindings.
    engine::Ref<engine::Button> settingButton;  // OnBtnSetting
    engine::Ref<engine::Button> catButton;      // PettingCat

    // Also installs this screen as the game's first screen when nothing else did.
    void Initialize(UIManager* ui) override;
    void Active() override;
    void DeActive() override;
    void UpdateUI();
    void ShowFirstTut();
    void ShowNativeAd();
    void HideNativeAd();
    void OnBtnSetting();
    void PettingCat();

    bool IsShownNow() const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void BindButtons();
    void IdlePointer();
    RoomItem* FirstCard(bool (*matches)(const DataRoom&)) const;

    bool bound_ = false;
    int firstTutTries_ = 0;
};
