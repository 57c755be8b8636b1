/*
 * Runs the home screen's cycle of cards, ads and tutorial hints. Active is the hub: it binds the
 * buttons, kills running tweens, refreshes the cards through UpdateUI and then schedules the
 * first-launch tutorial and the idle hand. The timed callbacks are not cancelled when the screen
 * closes, so the two tutorial ones ask IsShownNow before they touch the shared Tutorial overlay.
 * Callbacks that need the screen hold an engine::Ref to it and do nothing once it is gone.
 * Progress is read from the player record each time, not cached here.
 */
#include "meta/HomeScreen.h"

#include <exception>

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/PopupBase.h"
#include "core/PopupSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/Tutorial.h"
#include "meta/detail/MetaAds.h"
#include "meta/detail/MetaNav.h"

namespace {
constexpr engine::Vec3 kZero{0, 0, 0};
}

void HomeScreen::Fields(engine::FieldVisitor& v) {
    v.Field("liRoomItems", liRoomItems);
    v.Field("liNativeAds", liNativeAds);
    v.Field("viewPort", viewPort);
    v.Field("roomView", roomView);
    v.Field("firstLaunch", firstLaunch);
    v.Field("settingButton", settingButton);
    v.Field("catButton", catButton);
}

void HomeScreen::Initialize(UIManager* ui) {
    ScreenUI::Initialize(ui);
    // The hook captures nothing and works on the manager it is handed, so it does not depend on
    // this instance staying alive. A hook that is already set is kept.
    if (!GameManager::showHomeScreen)
        GameManager::showHomeScreen = [](UIManager& manager) { manager.ActiveScreen<HomeScreen>(); };
}

void HomeScreen::OnCreate() { BindButtons(); }

void HomeScreen::OnStart() {
    AudioManager::Instance()->PlaySFX(AudioClipId::MeoKeu1);
    for (const auto& ref : liNativeAds)
        if (engine::SceneObject* placeholder = ref.get()) {
            placeholder->SetActive(true);
            meta::detail::InitNativeAd(placeholder);
        }
}

// Reached from both OnCreate and Active, whichever runs first. The flag keeps a second pass from
// adding the listeners again, which would open the settings popup twice for one tap.
void HomeScreen::BindButtons() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<HomeScreen> self(this);
    if (engine::Button* setting = settingButton.get())
        setting->onClick.AddListener([self] {
            if (HomeScreen* home = self.get()) home->OnBtnSetting();
        });
    if (engine::Button* cat = catButton.get())
        cat->onClick.AddListener([self] {
            if (HomeScreen* home = self.get()) home->PettingCat();
        });
}

bool HomeScreen::IsShownNow() const { return isShowing && gameObject()->activeInHierarchy(); }

void HomeScreen::Active() {
    BindButtons();
    ScreenUI::Active();
    // This must come before UpdateUI and the delayed call below: tweens started later in this
    // method are then out of its reach.
    engine::TweenManager::Get().KillAll();
    UpdateUI();
    Tutorial* tutorial = Tutorial::Instance();
    tutorial->DeActiveHandPoint(true);
    if (!meta::detail::Record().isShowEnterRoomTu) {
        engine::log::Info("FistTuShow");
        tutorial->AppearPanelFocus(kFocusHoleScale);
        firstTutTries_ = 0;
        // A quick return to the screen drops the earlier pending call, so only one tutorial
        // attempt is scheduled, with its try count back at zero.
        CancelInvoke("ShowFirstTut");
        engine::Ref<HomeScreen> self(this);
        Invoke("ShowFirstTut", kFirstTutDelay, [self] {
            if (HomeScreen* home = self.get()) home->ShowFirstTut();
        });
    }
    engine::Ref<HomeScreen> self(this);
    engine::Tween::DelayedCall(
        kIdlePointerDelay,
        [self] {
            if (HomeScreen* home = self.get()) home->IdlePointer();
        },
        true);
}

void HomeScreen::DeActive() {
    ScreenUI::DeActive();
    HideNativeAd();
}

// Cards whose room has no saved record are left as they are. The ad call is cancelled and
// scheduled anew, so repeated refreshes leave one pending; it waits 2 seconds the first time and
// 0.1 seconds afterwards, because firstLaunch is cleared at the end.
void HomeScreen::UpdateUI() {
    PlayerData& data = meta::detail::Record();
    for (size_t i = 0; i < liRoomItems.size(); ++i)
        if (RoomItem* card = liRoomItems[i].get())
            if (const DataRoom* room = data.gameData.GetRoom(card->levelType)) card->Init(*room);
    engine::Ref<HomeScreen> self(this);
    CancelInvoke("ShowNativeAd");
    Invoke("ShowNativeAd", firstLaunch ? kFirstNativeAdDelay : kNativeAdDelay, [self] {
        if (HomeScreen* home = self.get()) home->ShowNativeAd();
    });
    firstLaunch = false;
}

// Walks the cards in list order, so "first" means the order of liRoomItems, not of the saved
// rooms. Unset references and rooms without a saved record are skipped; the result is null when
// nothing matches.
RoomItem* HomeScreen::FirstCard(bool (*matches)(const DataRoom&)) const {
    PlayerData& data = meta::detail::Record();
    for (const auto& ref : liRoomItems) {
        RoomItem* card = ref.get();
        if (!card) continue;
        const DataRoom* room = data.gameData.GetRoom(card->levelType);
        if (room && matches(*room)) return card;
    }
    return nullptr;
}

// Does nothing if the player left the screen during the wait. With no unlocked, uncompleted room
// the hand stays away, but the scroll listener is still installed.
void HomeScreen::IdlePointer() {
    if (!IsShownNow()) return;
    Tutorial* tutorial = Tutorial::Instance();
    if (RoomItem* card = FirstCard([](const DataRoom& r) { return r.unlocked && !r.completed; }))
        tutorial->OnAnimPoint(card->gameObject(), viewPort.get(), kCardHandOffset);
    if (engine::ScrollRect* scroll = roomView.get()) {
        // Clearing first keeps one listener however many visits there are. It also removes
        // listeners that other code put on this scroll view.
        scroll->onValueChanged.RemoveAllListeners();
        scroll->onValueChanged.AddListener([](engine::Vec2) { Tutorial::Instance()->DeActiveHandPoint(false); });
    }
}

void HomeScreen::ShowFirstTut() {
    // Returning before the flag is set means a player who left before the first attempt gets the
    // tutorial on the next visit.
    if (!IsShownNow()) return;
    meta::detail::Record().isShowEnterRoomTu = true;
    Tutorial* tutorial = Tutorial::Instance();
    try {
        RoomItem* card = FirstCard([](const DataRoom& r) { return r.unlocked; });
        engine::Button* button = card ? card->btn.get() : nullptr;
        if (!button) {
            tutorial->DeActiveHandPoint(false);  // nothing to frame: the panel must not stay up
            return;
        }
        // A card that never becomes interactable is looked at 11 times: once after the 1.5 second
        // start delay, then 10 retries 0.5 seconds apart. The last look is about 6.5 seconds after
        // Active, and then the overlay is taken down.
        if (!button->interactable) {
            // The card still plays its unlock animation: look again shortly, without blocking the frame.
            if (++firstTutTries_ > kFirstTutRetries) {
                tutorial->DeActiveHandPoint(false);
                return;
            }
            engine::Ref<HomeScreen> self(this);
            Invoke("ShowFirstTut", kFirstTutRetrySeconds, [self] {
                if (HomeScreen* home = self.get()) home->ShowFirstTut();
            });
            return;
        }
        // The hold callback may run after the cards are gone, so it keeps references instead of
        // raw pointers and copies viewPort so as not to need this screen.
        engine::Ref<RoomItem> cardRef(card);
        engine::Ref<engine::SceneObject> parent = viewPort;
        tutorial->SetHoldBtn(card->gameObject(), kCardHoleScale, button, kZero, [cardRef, parent] {
            if (RoomItem* c = cardRef.get())
                Tutorial::Instance()->OnAnimPoint(c->gameObject(), parent.get(), kCardHandOffset);
        });
    } catch (const std::exception& e) {
        TH_LOG_ERROR("HomeScreen: the first-launch tutorial stopped: ", e.what());
    }
}

void HomeScreen::ShowNativeAd() {
    for (const auto& ref : liNativeAds)
        if (engine::SceneObject* placeholder = ref.get()) {
            placeholder->SetActive(true);
            meta::detail::ShowNativeAd(placeholder, kNativeAdShowDelay);
        }
}

void HomeScreen::HideNativeAd() {
    for (const auto& ref : liNativeAds) meta::detail::HideNativeAd(ref.get());
}

void HomeScreen::OnBtnSetting() {
    PopupSystem::GetOpenBuilder()
        .SetType(PopupType::PopupSettingGame)
        .SetCurrentPopupBehaviour(CurrentPopupBehaviour::Close)
        .SetDelayTime(0)
        .Open<PopupBase>();
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void HomeScreen::PettingCat() { AudioManager::Instance()->PlaySFXOneShot(AudioClipId::MeoKeu1); }
