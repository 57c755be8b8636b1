/*
 * Turns a level's table row and saved progress into what its card shows and what a tap on it does.
 * Init and InitSpecialLv store the row and load both pictures, then SetLevelOpened or
 * SetOpenLvSpecial calls ComputeState and dresses the card by the resulting flags. The same two
 * flags steer the tap later: the click listener passes them to OpenLevel, which goes to PlayLevel
 * directly, after an ad, or through the unlock popup. The pictures must be loaded before the state
 * is applied, because the state picks one of them.
 */
#include "meta/LevelItem.h"

#include <any>
#include <memory>

#include "core/AudioManager.h"
#include "core/CustomLocalization.h"
#include "core/Model.h"
#include "core/PlayerData.h"
#include "core/PopupBase.h"
#include "core/PopupSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/GamePlayScreen.h"
#include "meta/UnlockPopupView.h"
#include "meta/detail/MetaAds.h"
#include "meta/detail/MetaNav.h"
#include "services/Tracker.h"

namespace {

// An empty path gives null without asking the loader, which lets callers test for "no picture of
// its own".
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
    return path.empty() ? nullptr : engine::Sprite::Load(path);
}


template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (T* c = component.get()) c->gameObject()->SetActive(shown);
}

}  // namespace

void LevelItem::Fields(engine::FieldVisitor& v) {
    ItemViewFields(v);
    v.Field("transformLevel", transformLevel);
    v.Field("imageCircle", imageCircle);
    v.Field("itemBtn", itemBtn);
    v.Field("itemBtn2", itemBtn2);
    v.Field("animBtnUnlockLv", animBtnUnlockLv);
    v.Field("itemImg", itemImg);
    v.Field("lockImg", lockImg);
    v.Field("playImg", playImg);
    v.Field("txtLevel", txtLevel);
    v.Field("icOpenDefault", icOpenDefault);
    v.Field("icCloseDefault", icCloseDefault);
}

void LevelItem::Init(const LevelData& lv, bool finishRoom) {
    levelData = lv;
    // The qualified name is needed: this class's own Init hides the base one. It has to run before
    // SetLevelOpened, which chooses between the two sprites.
    BaseItemView::Init(LoadSprite(lv.imageUnclean), LoadSprite(lv.imageCleaned));
    _indexLevel = lv.index;
    SetLevelOpened(finishRoom);
    gameObject()->SetLocalPosition(lv.offsetImg);
}

void LevelItem::InitSpecialLv(const LevelData& lv, bool /*finishRoom*/) {
    levelData = lv;
    BaseItemView::Init(LoadSprite(lv.imageUnclean), LoadSprite(lv.imageCleaned));
    _indexLevel = lv.index;
    if (engine::Text* title = txtLevel.get())
        title->text = CustomLocalization::Get("level_title") + " " + std::to_string(lv.index);
    SetOpenLvSpecial(false);
}

// Looks the level up in the current room of the record, so currentRoom must already be the room
// these cards belong to. A completed room makes each of its levels clean, even one with no record
// of its own; otherwise a level without a record is locked. A clean level also gets canInteract,
// so code that wants "playable" must test isClean too.
void LevelItem::ComputeState() {
    PlayerData& data = meta::detail::Record();
    const LevelType room = data.gameData.currentRoom;
    const DataRoom* savedRoom = data.gameData.GetRoom(room);
    const DataLevel* saved = data.gameData.GetLevel(room, levelData.index);
    isClean = (savedRoom && savedRoom->completed) || (saved && saved->completed);
    canInteract = isClean || (saved && saved->unlocked);
}

// Converts picture pixels to world units: an offset of (150, -50, 0) becomes (1.5, -0.5, 0).
engine::Vec3 LevelItem::MarkerPlace(engine::Vec3 pixels) const {
    return {pixels.x / kPixelsPerUnit, pixels.y / kPixelsPerUnit, pixels.z / kPixelsPerUnit};
}

// The scale is reset only on objects that have an Animator; others keep their authored size.
void LevelItem::SetAnimatorEnabled(engine::SceneObject* object, bool enabled) {
    if (!object) return;
    if (auto* animator = object->GetComponent<engine::Animator>()) {
        animator->SetEnabled(enabled);
        if (!enabled) object->SetLocalScale({1, 1, 1});  // a stopped pulse leaves no odd size behind
    }
}

// The level's own icon wins over the default. With neither, the marker keeps the sprite it already
// has.
void LevelItem::SetMarkerSprite(const std::string& path, const engine::AssetRef<engine::Sprite>& fallback) {
    engine::SpriteRenderer* marker = imageCircle.get();
    if (!marker) return;
    if (!path.empty())
        marker->SetSprite(path);
    else if (fallback)
        marker->SetSprite(fallback.Shared());
}

// Listeners are cleared first, so applying the state again does not make one tap open the level
// twice. With bind false the button is left without a listener. The flags are read at the tap, not
// at binding, so a later ComputeState takes effect without binding again.
void LevelItem::BindClick(engine::Button* button, bool bind) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (!bind) return;
    engine::Ref<LevelItem> self(this);
    button->onClick.AddListener([self] {
        if (LevelItem* item = self.get()) item->OpenLevel(item->canInteract, item->isClean);
    });
}

// Can be run again on the same card: clicks are rebound and the old marker tween is killed before
// the new state is applied. A true finishRoom leaves the spot without click listeners and keeps
// the sparkle of a clean level hidden.
void LevelItem::SetLevelOpened(bool finishRoom) {
    ComputeState();
    const LevelData& lv = levelData;
    engine::SpriteRenderer* picture = imageItem.get();
    if (picture) {
        picture->SetSprite(isClean ? normalSprite : defSprite);
        picture->sortingOrder = lv.orderLayer;
    }
    if (engine::Button* marker = itemBtn2.get()) SetAnimatorEnabled(marker->gameObject(), false);
    if (engine::BoxCollider2D* area = transformLevel.get()) {
        // Each side is raised to the minimum separately: a 0.8 x 2 picture gets a 1.4 x 2 area,
        // and a missing one 1.4 x 1.4.
        engine::Vec2 size = picture && picture->sprite ? picture->sprite->size() : engine::Vec2{};
        size = {std::max(size.x, kMinTapSize), std::max(size.y, kMinTapSize)};
        area->SetSize(size);
    }
    BindClick(itemBtn.get(), !finishRoom);
    BindClick(itemBtn2.get(), !finishRoom);

    engine::SceneObject* markerObject = imageCircle ? imageCircle->gameObject() : nullptr;
    engine::SceneObject* pictureObject = picture ? picture->gameObject() : nullptr;
    // The bob loops without end, so one left from an earlier call would go on moving the marker
    // away from the place set below.
    if (markerObject) engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(markerObject));
    // Clean is tested before canInteract because a clean level has both flags set.
    if (isClean) {
        if (markerObject) {
            markerObject->SetLocalPosition(MarkerPlace(lv.offsetBtn));
            markerObject->SetActive(false);
        }
        if (engine::ParticleEmitter* sparkle = animBtnUnlockLv.get()) {
            sparkle->gameObject()->SetLocalPosition(MarkerPlace(lv.offsetBtn));
            sparkle->gameObject()->SetActive(!finishRoom);
        }
        SetAnimatorEnabled(pictureObject, false);
    } else if (canInteract) {
        if (markerObject) {
            markerObject->SetActive(true);
            // The marker starts at the top of its path and the tween takes it to the bottom and
            // back. With offsetBtn.y at 50 it moves between 0.6 and 0.4 units, 0.5 seconds each
            // way.
            markerObject->SetLocalPosition(MarkerPlace(lv.offsetBtn + engine::Vec3{0, kMarkerBob, 0}));
            engine::Tween::LocalMove(markerObject, MarkerPlace(lv.offsetBtn + engine::Vec3{0, -kMarkerBob, 0}),
                                     kMarkerBobSeconds)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        SetAnimatorEnabled(pictureObject, true);
        SetMarkerSprite(lv.imgIcOpen, icOpenDefault);
        SetShown(animBtnUnlockLv, false);
    } else {
        if (markerObject) {
            markerObject->SetActive(true);
            markerObject->SetLocalPosition(MarkerPlace(lv.offsetBtn));
        }
        SetAnimatorEnabled(pictureObject, false);
        SetMarkerSprite(lv.imgIcClose, icCloseDefault);
        SetShown(animBtnUnlockLv, false);
    }
}

void LevelItem::SetOpenLvSpecial(bool /*finishRoom*/) {
    ComputeState();
    // A level without pictures of its own keeps the card's authored one.
    if (engine::Image* picture = itemImg.get())
        if (const auto& sprite = isClean ? normalSprite : defSprite) picture->sprite = sprite;
    const bool locked = !isClean && !canInteract;
    SetShown(playImg, !isClean && canInteract);
    SetShown(lockImg, locked);
    // A locked special card gets no listener, so a tap on it does not reach OpenLevel, while a
    // locked spot of an ordinary room keeps its listener and leads to the unlock popup.
    BindClick(itemBtn.get(), !locked);
}

// Three outcomes in order: playable starts at once, clean starts after the interstitial, and
// whatever remains is locked and gets the popup.
void LevelItem::OpenLevel(bool canInteractNow, bool isCleanNow) {
    engine::Ref<LevelItem> self(this);
    if (canInteractNow && !isCleanNow) {
        PlayLevel();
        return;
    }
    if (isCleanNow) {
        meta::detail::ShowInterstitialAdInHome(
            "RoomMenu_PlayLevel",
            [self] {
                if (LevelItem* item = self.get()) item->PlayLevel();
            },
            [] { Tracker::TrackAdInterstitial("RoomMenu_PlayLevel"); });
        return;
    }
    PopupBase* popup =
        PopupSystem::GetOpenBuilder().SetType(PopupType::PopupUnlockLevelByAd).Open<PopupBase>();
    if (!popup) return;
    if (auto* view = dynamic_cast<UnlockPopupView*>(popup))
        view->SetMessage(LoadSprite(levelData.thumb), CustomLocalization::Get("unlock_level_by_ad"), 0);
    else
        engine::log::Error("LevelItem: the PopupUnlockLevelByAd template is no unlock popup; its texts stay as authored");
    // Copied out of the card so that the reward can still unlock the level if the card is
    // destroyed while the ad runs.
    const int index = _indexLevel;
    // Both buttons of the popup ("this one" and "all") unlock only this level.
    auto unlock = [self, index](const std::any&) {
        meta::detail::ShowRewardedAd("RoomMenu_UnlockLevel", [self, index] {
            PlayerData& data = meta::detail::Record();
            // Set before PlayLevel, so the unlock is already in the record when PlayLevel calls
            // Save.
            if (DataLevel* saved = data.gameData.GetLevel(data.gameData.currentRoom, index)) saved->unlocked = true;
            if (LevelItem* item = self.get()) item->PlayLevel();
            Tracker::TrackAdReward("RoomMenu_UnlockLevel");
        });
    };
    // The popup's existing accept handler is wrapped, not replaced: it runs first, then the
    // unlock.
    auto previous = std::move(popup->AcceptEvent);
    popup->AcceptEvent = [previous = std::move(previous), unlock](const std::any& value) {
        if (previous) previous(value);
        unlock(value);
    };
}

// Does not check the lock itself; callers decide that. The level index is stored before the save
// and the transition, so it is in place by the time the gameplay screen is shown. The transition
// callback captures nothing and does not need this card to survive.
void LevelItem::PlayLevel() {
    PlayerData& data = meta::detail::Record();
    data.gameData.currentLevel = _indexLevel;
    Model::Instance().Save();
    meta::detail::PlayTransition([] {
        meta::detail::ShowScreen<GamePlayScreen>();
        PopupSystem::Instance()->CloseAllPopups();
    });
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

// SetLevelOpened hides the marker only for clean levels, so playable and locked spots are pointed
// at by their pin.
engine::SceneObject* LevelItem::PointTarget() const {
    if (engine::SpriteRenderer* marker = imageCircle.get(); marker && marker->gameObject()->activeSelf())
        return marker->gameObject();
    return gameObject();
}
