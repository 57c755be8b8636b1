/*
 * Turns the saved state of a room into the look and behaviour of its card. Init works out the lock
 * state, then either draws the card still or starts one of two overlay animations, depending on
 * flags in the player record. A tap goes to EnterRoom or, on a locked card, to the ad popup, whose
 * answer leads to OnUnlockAd; that method counts the ads, unlocks in the record and sets the flags
 * that Init reads. Later callbacks hold a Ref to the card and look it up again, because the card
 * can be gone by the time they run.
 */
#include "meta/RoomItem.h"

#include <algorithm>
#include <any>
#include <string>

#include "core/AudioManager.h"
#include "core/CustomLocalization.h"
#include "core/PlayerData.h"
#include "core/PopupBase.h"
#include "core/PopupSystem.h"
#include "core/RoomDataTable.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "meta/HomeScreen.h"
#include "meta/RoomSelect.h"
#include "meta/UnlockPopupView.h"
#include "meta/detail/MetaAds.h"
#include "meta/detail/MetaNav.h"
#include "services/Tracker.h"

namespace {

// Switches the component's whole scene object, not just the component; an unset reference is
// skipped, so a card may lack the part.
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (T* c = component.get()) c->gameObject()->SetActive(shown);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The eases that overshoot (out-back) must not push a colour or an alpha out of range.
engine::Color Clamp01(engine::Color c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)}; }

engine::TweenHandle FadeImage(engine::Image* image, float alpha, float seconds) {
    return engine::Tween::To<float>(
        engine::Ref<engine::Object>(image), [image] { return image->alpha(); },
        [image](float a) { image->SetAlpha(Clamp01(a)); }, alpha, seconds);
}

// Both card animations use this on the overlay: at 1 it covers the picture beneath, and draining
// it to 0 uncovers that picture.
engine::TweenHandle FillImage(engine::Image* image, float amount, float seconds) {
    return engine::Tween::To<float>(
        engine::Ref<engine::Object>(image), [image] { return image->fillAmount; },
        [image](float a) { image->fillAmount = Clamp01(a); }, amount, seconds);
}

engine::TweenHandle TextColor(engine::Text* text, engine::Color color, float seconds) {
    return engine::Tween::To<engine::Color>(
        engine::Ref<engine::Object>(text), [text] { return text->color; },
        [text](engine::Color c) { text->color = Clamp01(c); }, color, seconds);
}

}  // namespace

void RoomItem::Fields(engine::FieldVisitor& v) {
    v.Field("levelType", levelType);
    v.Field("lockImg", lockImg);
    v.Field("btn", btn);
    v.Field("txtRoomName", txtRoomName);
    v.Field("imgRoom", imgRoom);
    v.Field("imgRoomAnim", imgRoomAnim);
    v.Field("unlockAnim", unlockAnim);
    v.Field("bgRoom", bgRoom);
    v.Field("isActive", isActive);
    v.Field("adCount", adCount);
}

// Called from OnCreate and again from each Init. The flag keeps the listener single, since a
// second one would run OnChooseLvType twice per tap. It is set even without a button, so btn has
// to be assigned before the first call.
void RoomItem::BindButton() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<RoomItem> self(this);
    if (engine::Button* button = btn.get())
        button->onClick.AddListener([self] {
            if (RoomItem* card = self.get()) card->OnChooseLvType();
        });
}

// Asks the UI manager first and falls back to an active home screen in the world. The result can
// be null, so callers check it.
HomeScreen* RoomItem::Home() {
    if (UIManager* ui = UIManager::Instance())
        if (HomeScreen* home = ui->GetScreen<HomeScreen>()) return home;
    return engine::World::Current().FindFirstActive<HomeScreen>();
}

// An index past the end gives null instead of reading outside the list, so a card may be authored
// with fewer than three pictures.
std::shared_ptr<engine::Sprite> RoomItem::Picture(size_t index) const {
    return index < bgRoom.size() ? bgRoom[index].Shared() : nullptr;
}

// May run again on the same card, so it first undoes what an earlier unlock animation left on the
// lock: scale 3.5, alpha 0 or a tilt. The button starts disabled; SetPlainLook turns it on at
// once, an animation at its end.
void RoomItem::Init(const DataRoom& room) {
    BindButton();
    dataRoom = room;
    animating_ = false;
    if (engine::Button* button = btn.get()) button->interactable = false;
    if (engine::Image* lock = lockImg.get()) {
        lock->color = engine::Color::White();
        lock->gameObject()->SetLocalScale({1, 1, 1});
        lock->gameObject()->SetLocalRotation(0);
    }
    SetShown(imgRoomAnim, false);
    if (engine::SceneObject* sparkle = unlockAnim.get()) sparkle->SetActive(false);
    // Locked wins over completed: a room with unlocked false gives 1 even if completed is true.
    isActive = !room.unlocked ? 1 : room.completed ? -1 : 0;

    const PlayerData& data = meta::detail::Record();
    // One flag serves two cards, the room just unlocked and the room just completed, so both can
    // animate at the same time. A card that is neither falls through to the plain look.
    if (data.showUnlockHomeRoomAnim && room.unlocked) {
        if (room.type == data.unlockNextRoomType) {
            StartUnlockAnimation();
            return;
        }
        if (room.type == data.unlockRoomType && room.completed) {
            StartCompletionAnimation();
            return;
        }
    }
    SetPlainLook();
}

void RoomItem::SetPlainLook() {
    // Maps the state to the order of bgRoom: 1 gives picture 2, 0 gives picture 1, -1 gives
    // picture 0.
    const size_t picture = isActive == 1 ? 2 : isActive == 0 ? 1 : 0;
    SetShown(lockImg, isActive == 1);
    if (engine::Text* name = txtRoomName.get()) name->color = isActive == 1 ? kNameLocked : kNameOpen;
    if (engine::Image* image = imgRoom.get()) image->sprite = Picture(picture);
    if (engine::Button* button = btn.get()) button->interactable = true;
}

// The open picture goes underneath and the locked one on the full overlay, so the card still looks
// locked until the overlay drains.
void RoomItem::StartUnlockAnimation() {
    animating_ = true;
    SetShown(lockImg, true);
    SetShown(imgRoomAnim, true);
    if (engine::Text* name = txtRoomName.get()) name->color = kNameLocked;
    if (engine::Image* image = imgRoom.get()) image->sprite = Picture(1);
    if (engine::Image* overlay = imgRoomAnim.get()) {
        overlay->sprite = Picture(2);
        overlay->fillAmount = 1;
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::Blink1);

    engine::Ref<RoomItem> self(this);
    // The steps are chained through callbacks: 0.5 s wait, 5 swings of 0.075 s (0.375 s), then
    // 0.75 s of draining, about 1.6 s in all. That is shorter than kEnterRoomDelay, 2.3 s.
    engine::Tween::DelayedCall(kShakeDelay, [self] {
        RoomItem* card = self.get();
        engine::Image* lock = card ? card->lockImg.get() : nullptr;
        if (!lock) return;
        engine::SceneObject* lockObject = lock->gameObject();
        // Swings -20, +20, -20, +20, -20, +20.
        lockObject->SetLocalRotation(-kShakeAngle);
        engine::Tween::LocalRotateZ(lockObject, kShakeAngle, kShakeSeconds)
            .SetLoops(kShakeLoops, engine::LoopType::Yoyo)
            .OnComplete([self] {
                RoomItem* c = self.get();
                engine::Image* l = c ? c->lockImg.get() : nullptr;
                if (!l) return;
                // An odd number of yoyo passes from -20 ends at +20, so the lock is set upright
                // before it grows.
                l->gameObject()->SetLocalRotation(0);
                // Scale, fade and name colour run side by side with the overlay. The fade ends
                // last of the three, at 0.1 + 0.25 = 0.35 s, well before the 0.75 s drain whose
                // completion closes the animation.
                engine::Tween::Scale(l->gameObject(), kLockScaleTo, kLockOutSeconds).SetEase(engine::Ease::OutBack);
                FadeImage(l, 0, kLockOutSeconds).SetEase(engine::Ease::OutBack).SetDelay(kLockFadeDelay);
                if (engine::Text* name = c->txtRoomName.get())
                    TextColor(name, kNameOpen, kLockOutSeconds).SetEase(engine::Ease::OutBack);
                engine::Image* overlay = c->imgRoomAnim.get();
                if (!overlay) return;
                FillImage(overlay, 0, kUnlockFillSeconds).OnComplete([self] {
                    RoomItem* done = self.get();
                    if (!done) return;
                    SetShown(done->imgRoomAnim, false);
                    if (engine::Button* button = done->btn.get()) button->interactable = true;
                    PlayerData& data = meta::detail::Record();
                    // The record is cleared at the end rather than at the start, so an Init that
                    // interrupts the animation begins it again.
                    data.showUnlockHomeRoomAnim = false;
                    data.unlockNextRoomType = LevelType::None;
                    done->animating_ = false;
                });
            });
    });
}

// Same overlay method as the unlock: completed picture beneath, open picture draining away on top.
// The sparkle runs on its own for 0.9 s, so the card takes taps after 0.5 s while the burst is
// still fading.
void RoomItem::StartCompletionAnimation() {
    animating_ = true;
    SetShown(lockImg, false);
    SetShown(imgRoomAnim, true);
    if (engine::Text* name = txtRoomName.get()) name->color = kNameOpen;
    if (engine::Image* image = imgRoom.get()) image->sprite = Picture(0);
    engine::Image* overlay = imgRoomAnim.get();
    if (overlay) {
        overlay->sprite = Picture(1);
        overlay->fillAmount = 1;
    }
    if (engine::SceneObject* sparkle = unlockAnim.get()) {
        sparkle->SetActive(true);
        // The burst grows and fades out once, as a one-shot particle burst would.
        sparkle->SetLocalScale({0.6f, 0.6f, 1});
        engine::Tween::Scale(sparkle, 1.15f, kSparkleSeconds);
        if (auto* glow = sparkle->GetComponent<engine::Image>()) {
            // An earlier run left the alpha at 0, so it is restored before fading again.
            glow->SetAlpha(1);
            FadeImage(glow, 0, kSparkleSeconds).SetEase(engine::Ease::InQuad);
        }
    }
    engine::Ref<RoomItem> self(this);
    // Clears just the completed room's entry. showUnlockHomeRoomAnim stays set because the card of
    // the newly unlocked room may still be using it.
    auto finish = [self] {
        RoomItem* card = self.get();
        if (!card) return;
        SetShown(card->imgRoomAnim, false);
        if (engine::Button* button = card->btn.get()) button->interactable = true;
        meta::detail::Record().unlockRoomType = LevelType::None;
        card->animating_ = false;
    };
    // Without an overlay there is no tween to wait for, so the end is run directly; otherwise the
    // button would stay disabled.
    if (overlay)
        FillImage(overlay, 0, kCompleteFillSeconds).OnComplete(finish);
    else
        finish();
}

// Runs on a tap and also from OnUnlockAd, which reopens the popup while more ads are needed.
void RoomItem::OnChooseLvType() {
    if (isActive == 0 || isActive == -1) {
        EnterRoom();
    } else if (isActive == 1) {
        PopupBase* popup = PopupSystem::GetOpenBuilder().SetType(PopupType::PopupUnlockRoomByAd).Open<PopupBase>();
        if (popup) {
            const RoomDataTable* table = RoomDataTable::Instance();
            const LevelSo* so = table ? table->Get(levelType) : nullptr;
            std::shared_ptr<engine::Sprite> picture =
                so && !so->imgRoomSemiClean.empty() ? engine::Sprite::Load(so->imgRoomSemiClean) : nullptr;
            if (auto* view = dynamic_cast<UnlockPopupView*>(popup))
                view->SetMessage(picture, CustomLocalization::Get("unlock_room_by_ad"),
                                 std::to_string(adCount) + "/" + std::to_string(kAdsForAllRooms));
            else
                engine::log::Error("RoomItem: the PopupUnlockRoomByAd template is no unlock popup; its texts stay as authored");
            engine::Ref<RoomItem> self(this);
            // The popup's own handler is kept and runs first. The answer is a bool, true for all
            // rooms; the pointer form of any_cast gives null for another type instead of throwing,
            // and that counts as this room alone.
            auto previous = std::move(popup->AcceptEvent);
            popup->AcceptEvent = [previous = std::move(previous), self](const std::any& value) {
                if (previous) previous(value);
                const bool* all = std::any_cast<bool>(&value);
                if (RoomItem* card = self.get()) card->OnUnlockAd(all && *all);
            };
        }
    } else {
        return;
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void RoomItem::OnUnlockAd(bool all) {
    engine::Ref<RoomItem> self(this);
    // The count rises only after the reward, hence the + 1 here: with adCount 1 the placement ends
    // in _2, and the tracking below, after the increment, also reports _2.
    const std::string placement =
        all ? "HomeMenu_UnlockAllRooms_" + std::to_string(adCount + 1) : std::string("HomeMenu_UnlockRoom");
    meta::detail::ShowRewardedAd(placement, [self, all] {
        RoomItem* card = self.get();
        if (!card) return;
        ++card->adCount;
        Tracker::TrackAdReward(all ? "HomeMenu_UnlockAllRooms_" + std::to_string(card->adCount)
                                   : std::string("HomeMenu_UnlockRoom"));
        // The count is shared by both offers. For all rooms, the first ad brings the popup back
        // with 1/3 and the third unlocks; for one room a single ad is enough.
        if (card->adCount < (all ? kAdsForAllRooms : 1)) {
            card->OnChooseLvType();  // the popup again, with the new count
            return;
        }
        PlayerData& data = meta::detail::Record();
        if (all) {
            if (const RoomDataTable* table = RoomDataTable::Instance())
                for (const RoomInfo& row : table->data) data.gameData.UnlockRoom(row.type);
        } else {
            data.gameData.UnlockRoom(card->levelType);
        }
        data.gameData.currentRoom = card->levelType;
        // Written before the home screen is activated, so that an Init during that refresh finds
        // this card marked for its unlock animation.
        data.unlockNextRoomType = card->levelType;
        data.showUnlockHomeRoomAnim = true;
        if (HomeScreen* home = Home()) home->Active();
        if (all) return;
        card->Invoke("EnterRoom", kEnterRoomDelay, [self] {
            RoomItem* due = self.get();
            HomeScreen* home = Home();
            // The player may have left the home screen meanwhile: then the room is not entered.
            if (due && home && home->IsShownNow()) due->EnterRoom();
        });
    });
}

// Dropping the flag keeps an unfinished unlock animation from starting again later. currentRoom
// has to be set before the transition, because RoomSelect reads it to decide what to build.
void RoomItem::EnterRoom() {
    PlayerData& data = meta::detail::Record();
    data.showUnlockHomeRoomAnim = false;
    data.gameData.currentRoom = levelType;
    meta::detail::PlayTransition([] { meta::detail::ShowScreen<RoomSelect>(); });
}
