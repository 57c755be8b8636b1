/*
 * Builds the inside of the current room each time the screen is activated. Active reads
 * currentRoom from the player record: HouseWork fills a scroll list with cards, while other rooms
 * place level spots and layers on the background picture. If the room was just completed,
 * PlayEffect runs first and its callback clears the flag, saves and opens the next-room popup. The
 * item list in levels is refilled on each build and feeds the effect and the tutorial pointers.
 * Delayed callbacks check that the screen still exists and is shown before they touch it.
 */
#include "meta/RoomSelect.h"

#include <any>
#include <exception>

#include "core/AudioManager.h"
#include "core/CustomLocalization.h"
#include "core/Model.h"
#include "core/PlayerData.h"
#include "core/PopupBase.h"
#include "core/PopupSystem.h"
#include "core/RoomDataTable.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/Tutorial.h"
#include "meta/HomeScreen.h"
#include "meta/LayerRoom.h"
#include "meta/RoomCompleteEffect.h"
#include "meta/detail/MetaAds.h"
#include "meta/detail/MetaNav.h"
#include "services/Tracker.h"

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

// An empty path means no picture and gives null without a load attempt.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
    return path.empty() ? nullptr : engine::Sprite::Load(path);
}

constexpr engine::Vec3 kZero{0, 0, 0};

}  // namespace

void RoomSelect::Fields(engine::FieldVisitor& v) {
    v.Field("keyText", keyText);
    v.Field("bgRoomFinish", bgRoomFinish);
    v.Field("bgRoom", bgRoom);
    v.Field("rectBgRoom", rectBgRoom);
    v.Field("pbLevel", pbLevel);
    v.Field("pbSpecialLv", pbSpecialLv);
    v.Field("pbLayer", pbLayer);
    v.Field("pbLevelComingSoon", pbLevelComingSoon);
    v.Field("objTopUI", objTopUI);
    v.Field("viewPort", viewPort);
    v.Field("decorCompleteEffect", decorCompleteEffect);
    v.Field("scrollNormalRoom", scrollNormalRoom);
    v.Field("scrollSpecialRoom", scrollSpecialRoom);
    v.Field("viewPortSpecialLv", viewPortSpecialLv);
    v.Field("backButton", backButton);
    v.Field("settingButton", settingButton);
}

void RoomSelect::OnCreate() { BindButtons(); }

// Reached from OnCreate and from each Active; the flag keeps a button from getting a second
// listener and acting twice on one tap.
void RoomSelect::BindButtons() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<RoomSelect> self(this);
    if (engine::Button* back = backButton.get())
        back->onClick.AddListener([self] {
            if (RoomSelect* screen = self.get()) screen->OnBack();
        });
    if (engine::Button* setting = settingButton.get())
        setting->onClick.AddListener([self] {
            if (RoomSelect* screen = self.get()) screen->OpenSetting();
        });
}

// Needs both the screen's own flag and an active object in the hierarchy. Delayed calls and effect
// callbacks use it to drop work that comes due after the player has left.
bool RoomSelect::IsShownNow() const { return isShowing && gameObject()->activeInHierarchy(); }

// Gives null, with a log entry, when the table or the room is missing. Callers stop or skip their
// building in that case.
const LevelSo* RoomSelect::CurrentRoomSo() const {
    const RoomDataTable* table = RoomDataTable::Instance();
    const LevelType room = meta::detail::Record().gameData.currentRoom;
    const LevelSo* so = table ? table->Get(room) : nullptr;
    if (!so) TH_LOG_ERROR("RoomSelect: the room table has no room ", LevelTypeName(room), "; the screen stays empty");
    return so;
}

// The flag alone is not enough: the current room must also be completed. The answer turns false
// once the flag is cleared, so code that needs it must ask before that.
bool RoomSelect::RoomJustCompleted() const {
    PlayerData& data = meta::detail::Record();
    const DataRoom* room = data.gameData.GetCurrentRoom();
    return data.showUnlockRoomAnim && room && room->completed;
}

// The reference holds a general component, so the cast gives null both when it is unset and when
// it is of another kind; PlayEffect then takes its direct path.
RoomCompleteEffect* RoomSelect::Effect() const { return dynamic_cast<RoomCompleteEffect*>(decorCompleteEffect.get()); }

void RoomSelect::DestroyChildren(engine::SceneObject* parent) {
    if (!parent) return;
    // Works on a copy of the list, since destroying a child can change the parent's own list
    // during the loop.
    const std::vector<engine::SceneObject*> children = parent->children();
    for (engine::SceneObject* child : children) engine::SceneObject::Destroy(child);
}

// The order matters. KillAll comes before the building and the tutorial, because it would
// otherwise kill the tweens and delayed calls they start; it also stops tweens that belong to
// other objects. The top bar is shown first because InitLevel hides it again for a room just
// completed.
void RoomSelect::Active() {
    BindButtons();
    leaving_ = false;
    ScreenUI::Active();
    engine::TweenManager::Get().KillAll();
    SetShown(objTopUI, true);
    if (meta::detail::Record().gameData.currentRoom == LevelType::HouseWork) {
        SetShown(scrollNormalRoom, false);
        SetShown(scrollSpecialRoom, true);
        InitLvHouseWork();
        ShowTuSpecialLv();
    } else {
        SetShown(scrollSpecialRoom, false);
        SetShown(scrollNormalRoom, true);
        SetBgRoom();
        InitLevel();
        ShowTu();
    }
}

void RoomSelect::SetBgRoom() {
    const LevelSo* so = CurrentRoomSo();
    if (!so) return;
    const DataRoom* saved = meta::detail::Record().gameData.GetCurrentRoom();
    const bool completed = saved && saved->completed;
    // A room just completed still starts with the unclean picture, as the effect has to lead from
    // it to the clean one. Unfinished gives unclean, just completed gives unclean, completed
    // earlier gives cleaned.
    if (engine::SpriteRenderer* picture = bgRoom.get())
        picture->SetSprite(LoadSprite(!completed || RoomJustCompleted() ? so->imgRoomUnclean : so->imgRoomCleaned));
    if (engine::SpriteRenderer* finish = bgRoomFinish.get()) {
        finish->SetSprite(LoadSprite(so->imgRoomCleaned));
        // Kept hidden over the background until an effect needs it.
        finish->gameObject()->SetActive(false);
    }
}

// Spots and layers are children of the background picture, so the old ones are destroyed before
// new ones are added. Afterwards there are three endings: an unfinished room stops there, one
// completed earlier gets its music and animation, and one just completed plays the effect.
void RoomSelect::InitLevel() {
    engine::SceneObject* picture = bgRoom ? bgRoom->gameObject() : nullptr;
    DestroyChildren(picture);
    PlayerData& data = meta::detail::Record();
    const LevelType roomType = data.gameData.currentRoom;
    if (const RoomDataTable* table = RoomDataTable::Instance(); table && keyText)
        keyText->ApplyTextWithKey(table->GetRoomInfo(roomType).key);
    levels.clear();
    const LevelSo* so = CurrentRoomSo();
    if (!so || !picture) return;
    const bool justCompleted = RoomJustCompleted();
    for (const LevelData& lv : so->levels) {
        engine::TemplateResult built = pbLevel.Instantiate(picture);
        LevelItem* item = built.object ? built.object->GetComponent<LevelItem>() : nullptr;
        if (!item) {
            TH_LOG_ERROR("RoomSelect: the level spot template ", pbLevel.path(), " gave no LevelItem for level ",
                         lv.index, " ", built.ErrorText());
            // A spot that fails to build is logged and skipped, so the rest of the room still
            // appears. levels can therefore be shorter than the table's list, and cards are looked
            // up by index value, not by position.
            continue;
        }
        levels.push_back(item);
        item->Init(lv, justCompleted);
    }
    const DataRoom* saved = data.gameData.GetRoom(roomType);
    const bool completed = saved && saved->completed;
    for (const LayerDecor& layer : so->layers) {
        engine::TemplateResult built = pbLayer.Instantiate(picture);
        if (LayerRoom* view = built.object ? built.object->GetComponent<LayerRoom>() : nullptr)
            view->InitLayer(layer, completed);
        else
            TH_LOG_ERROR("RoomSelect: the layer template ", pbLayer.path(), " gave no LayerRoom ", built.ErrorText());
    }
    if (!completed) return;
    if (!justCompleted) {
        AudioManager::Instance()->PlayMusic(AudioClipId::Blink2, false);
        CreateRoomAnim();
        return;
    }
    // The top bar stays away during the effect and the popup that follows; it returns with the
    // next Active, or at once if the popup does not open.
    SetShown(objTopUI, false);
    // Must come before the list is made, because it adds the BaseItemView that is fetched from
    // bgRoomFinish below. The finished background goes last here, after the level items.
    PrepareFinishView();
    std::vector<engine::Ref<BaseItemView>> items(levels.begin(), levels.end());
    if (bgRoomFinish) items.push_back(bgRoomFinish->gameObject()->GetComponent<BaseItemView>());
    engine::Ref<RoomSelect> self(this);
    PlayEffect(items, [self] {
        if (RoomSelect* screen = self.get()) screen->OnRoomCompleteShown();
    });
}

// Makes the finished background usable as an effect item, with the unclean picture as its before
// and the cleaned one as its after. An existing view is reused, so replays do not add further
// components.
void RoomSelect::PrepareFinishView() {
    engine::SpriteRenderer* finish = bgRoomFinish.get();
    const LevelSo* so = CurrentRoomSo();
    if (!finish || !so) return;
    BaseItemView* view = finish->gameObject()->GetComponent<BaseItemView>();
    if (!view) view = finish->gameObject()->AddComponent<BaseItemView>();
    view->imageItem = finish;
    view->Init(LoadSprite(so->imgRoomUnclean), LoadSprite(so->imgRoomCleaned));
}

void RoomSelect::PlayEffect(const std::vector<engine::Ref<BaseItemView>>& items, std::function<void()> completeEvent) {
    // Setup has to precede Play, since it hands over the items that the sequence runs through.
    if (RoomCompleteEffect* effect = Effect()) {
        effect->Setup(items);
        effect->Play(kEffectDelay, DesignItemEffectType::HorizontalBlendWithParticle, std::move(completeEvent));
        return;
    }
    // Without an effect the items jump to their end state. Empty references and items without an
    // image are passed over.
    for (const auto& ref : items) {
        BaseItemView* item = ref.get();
        engine::SpriteRenderer* image = item ? item->imageItem.get() : nullptr;
        if (!image) continue;
        item->gameObject()->SetActive(true);
        image->gameObject()->SetActive(true);
        if (item->normalSprite) image->SetSprite(item->normalSprite);
    }
    // Runs before PlayEffect returns, and after the loop, because the replay callback activates
    // the screen again and destroys the level items.
    if (completeEvent) completeEvent();
}

// A room without an animation path is a normal case and returns quietly; a path that does not load
// is logged and leaves _animRoom empty.
void RoomSelect::CreateRoomAnim() {
    const LevelSo* so = CurrentRoomSo();
    engine::SceneObject* parent = rectBgRoom.get();
    if (!so || so->anim.empty() || !parent) return;
    // Only the last one is kept: a replay does not stack a second animation over the first.
    if (engine::SceneObject* earlier = _animRoom.get()) engine::SceneObject::Destroy(earlier);
    engine::TemplateResult built = engine::Template::Instantiate(so->anim, parent);
    if (!built) TH_LOG_ERROR("RoomSelect: the room animation ", so->anim, " did not load ", built.ErrorText());
    _animRoom = built.object;
}

void RoomSelect::OnRoomCompleteShown() {
    // If the player has left, nothing is cleared or saved here, so the completion still counts as
    // unshown.
    if (!IsShownNow()) return;
    PlayerData& data = meta::detail::Record();
    // Cleared before Save, so the stored record does not bring the effect back.
    data.showUnlockRoomAnim = false;
    AudioManager::Instance()->PlayMusic(AudioClipId::Blink2, false);
    CreateRoomAnim();
    Model::Instance().Save();
    PopupBase* popup = PopupSystem::GetOpenBuilder()
                           .SetType(PopupType::PopupNextRoom)
                           .SetCurrentPopupBehaviour(CurrentPopupBehaviour::Close)
                           .SetDelayTime(kNextRoomPopupDelay)
                           .Open<PopupBase>(false);
    if (!popup) {
        // Without the announcement the player still needs the way back.
        SetShown(objTopUI, true);
        return;
    }
    // Going home is handed to the ad call as a callback instead of being started here, and the
    // tracking is a separate callback.
    popup->AcceptEvent = [](const std::any&) {
        meta::detail::ShowInterstitialAdInHome(
            "RoomMenu_NextRoom", [] { meta::detail::PlayTransition([] { meta::detail::ShowScreen<HomeScreen>(); }); },
            [] { Tracker::TrackAdInterstitial("RoomMenu_NextRoom"); });
        AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
    };
}

void RoomSelect::DeActive() {
    // True while a replay's HideAnimAfter is waiting. Stopping that routine means its remaining
    // steps never run, so the save and the removal of the animation are done here instead.
    if (_animRoom && IsRoutineRunning(hideAnim)) {
        StopRoutine(hideAnim);
        meta::detail::Record().showUnlockRoomAnim = false;
        Model::Instance().Save();
        engine::SceneObject::Destroy(_animRoom.get());
    }
    // The effect is stopped before the children go, as its items include the level spots about to
    // be destroyed.
    if (RoomCompleteEffect* effect = Effect()) effect->Stop();
    DestroyChildren(bgRoom ? bgRoom->gameObject() : nullptr);
    ScreenUI::DeActive();
}

// The list version of InitLevel: cards go into the scroll view, and there are no layers, no
// background picture and no completion effect.
void RoomSelect::InitLvHouseWork() {
    PlayerData& data = meta::detail::Record();
    if (const RoomDataTable* table = RoomDataTable::Instance(); table && keyText)
        keyText->ApplyTextWithKey(table->GetRoomInfo(LevelType::HouseWork).key);
    levels.clear();
    engine::SceneObject* list = viewPortSpecialLv.get();
    DestroyChildren(list);
    const LevelSo* so = CurrentRoomSo();
    if (so && list) {
        const bool justCompleted = RoomJustCompleted();
        for (const LevelData& lv : so->levels) {
            engine::TemplateResult built = pbSpecialLv.Instantiate(list);
            LevelItem* item = built.object ? built.object->GetComponent<LevelItem>() : nullptr;
            if (!item) {
                TH_LOG_ERROR("RoomSelect: the special card template ", pbSpecialLv.path(), " gave no LevelItem ",
                             built.ErrorText());
                continue;
            }
            levels.push_back(item);
            item->InitSpecialLv(lv, justCompleted);
        }
        // Two placeholders follow the level cards. They are not put in levels, so CardWithIndex
        // cannot return one.
        for (int i = 0; i < 2; ++i)
            if (engine::TemplateResult built = pbLevelComingSoon.Instantiate(list); !built)
                TH_LOG_ERROR("RoomSelect: the coming-soon template did not load ", built.ErrorText());
    }
    if (engine::SceneObject* scroll = scrollSpecialRoom.get())
        if (auto* view = scroll->GetComponent<engine::ScrollRect>()) view->SetVerticalNormalizedPosition(1);
    // This path has no effect whose end would clear the flag, so it is cleared here. It has to
    // happen after the cards are built, since they were given justCompleted.
    if (const DataRoom* saved = data.gameData.GetRoom(LevelType::HouseWork);
        saved && saved->type == LevelType::HouseWork && saved->completed)
        data.showUnlockRoomAnim = false;
}

// Takes the highest id, not the number of unlocked levels: ids 1 and 2 unlocked with 3 locked
// gives 2. No saved room or nothing unlocked gives 0. ShowTu compares the result with 1 and 3.
int RoomSelect::MaxUnlockedLevelId() const {
    const DataRoom* room = meta::detail::Record().gameData.GetCurrentRoom();
    int maxId = 0;
    if (room)
        for (const DataLevel& level : room->levels)
            if (level.unlocked && level.id > maxId) maxId = level.id;
    return maxId;
}

// Gives null when no card has the index, for example after its template failed, so callers must
// check. The tutorials pass saved level ids as the index.
LevelItem* RoomSelect::CardWithIndex(int index) const {
    for (const auto& ref : levels)
        if (LevelItem* item = ref.get(); item && item->levelData.index == index) return item;
    return nullptr;
}

// Chooses one of three hints from two flags and the highest unlocked level. Enter hint not shown:
// the first block. Enter shown, replay not shown, maxId 3: the replay hint. Enter shown and maxId
// 2: just the idle pointer. The flags are copied first, so the choice stays the same throughout
// the method.
void RoomSelect::ShowTu() {
    Tutorial* tutorial = Tutorial::Instance();
    tutorial->DeActiveHandPoint(true);
    const PlayerData& data = meta::detail::Record();
    const int maxId = MaxUnlockedLevelId();
    const bool enterShown = data.isShowEnterLvTu;
    const bool replayShown = data.isShowPlayAgainTu;
    engine::Ref<RoomSelect> self(this);

    if (!enterShown) {
        // The panel goes up at once, while the card is framed after the delay; each path in the
        // callback that finds no card has to take it down again.
        if (maxId == 1) tutorial->AppearPanelFocus(kZero);
        engine::Tween::DelayedCall(
            kTutorialDelay,
            [self, maxId] {
                RoomSelect* screen = self.get();
                if (!screen || !screen->IsShownNow()) return;
                // Set even when maxId is not 1, so a player already past the first level skips
                // this hint and later visits move on to the other cases.
                meta::detail::Record().isShowEnterLvTu = true;
                if (maxId != 1) return;
                Tutorial* tu = Tutorial::Instance();
                try {
                    LevelItem* card = screen->CardWithIndex(1);
                    if (!card) {
                        tu->DeActiveHandPoint(false);  // nothing to frame: the panel must not stay up
                        return;
                    }
                    // The hold callback runs later, when a rebuild may have destroyed the card, so
                    // it keeps references and checks the card again.
                    engine::Ref<LevelItem> cardRef(card);
                    engine::Ref<engine::SceneObject> parent = screen->viewPort;
                    tu->SetHoldBtn(card->gameObject(), {3.5f, 3.5f, 1}, card->itemBtn.get(), {0, 0.2f, 0},
                                   [cardRef, parent] {
                                       if (LevelItem* c = cardRef.get())
                                           Tutorial::Instance()->OnAnimPoint(
                                               c->imageCircle ? c->imageCircle->gameObject() : c->gameObject(),
                                               parent.get(), kZero);
                                   });
                } catch (const std::exception& e) {
                    TH_LOG_ERROR("RoomSelect: the first-level tutorial stopped: ", e.what());
                }
            },
            true);
    }
    if (enterShown && !replayShown) {
        if (maxId == 3) tutorial->AppearPanelFocus(kZero);
        engine::Tween::DelayedCall(
            kTutorialDelay,
            [self, maxId] {
                RoomSelect* screen = self.get();
                // Here maxId is tested before the flag is set, unlike in the enter hint: at maxId
                // 2 the replay hint stays pending for a later visit.
                if (!screen || !screen->IsShownNow() || maxId != 3) return;
                meta::detail::Record().isShowPlayAgainTu = true;
                try {
                    // maxId is 3 at this point, so this is the card of level 2, an earlier level
                    // to play again rather than the newest one.
                    LevelItem* card = screen->CardWithIndex(maxId - 1);
                    Tutorial* tu = Tutorial::Instance();
                    if (!card) {
                        tu->DeActiveHandPoint(false);
                        return;
                    }
                    engine::Ref<LevelItem> cardRef(card);
                    engine::Ref<engine::SceneObject> parent = screen->viewPort;
                    tu->SetHoldBtn(card->gameObject(), {5, 2.5f, 1}, nullptr, {-0.3f, 0, 0}, [cardRef, parent] {
                        LevelItem* c = cardRef.get();
                        if (!c) return;
                        Tutorial::Instance()->OnAnimPoint(c->gameObject(), parent.get(), {0.2f, -0.3f, 0});
                        Tutorial::Instance()->ShowMessage(CustomLocalization::Get("replay_guide"));
                    });
                } catch (const std::exception& e) {
                    TH_LOG_ERROR("RoomSelect: the replay tutorial stopped: ", e.what());
                }
            },
            true);
    }
    // Covers what the replay hint leaves over: with replayShown false, maxId 3 is excluded so that
    // two pointers do not compete, while maxId 2 or 4 still gets this one.
    if (enterShown && (replayShown || maxId != 3)) {
        engine::Tween::DelayedCall(
            kIdlePointerDelay,
            [self] {
                RoomSelect* screen = self.get();
                if (!screen || !screen->IsShownNow()) return;
                const DataRoom* room = meta::detail::Record().gameData.GetCurrentRoom();
                if (!room) return;
                // Points at the first level in saved order that is unlocked but not completed:
                // with 1 and 2 completed and 3 open, it is 3. The search ends there even if that
                // level has no card.
                for (const DataLevel& level : room->levels) {
                    if (!level.unlocked || level.completed) continue;
                    if (LevelItem* card = screen->CardWithIndex(level.id))
                        Tutorial::Instance()->OnAnimPoint(card->PointTarget(), screen->viewPort.get(), kZero);
                    return;
                }
            },
            true);
    }
}

// Stays silent until the enter hint has been marked as shown in a normal room. The search is the
// same as for the idle pointer there, but it points at the card itself and passes no parent.
void RoomSelect::ShowTuSpecialLv() {
    if (!meta::detail::Record().isShowEnterLvTu) return;
    engine::Ref<RoomSelect> self(this);
    engine::Tween::DelayedCall(
        kIdlePointerDelay,
        [self] {
            RoomSelect* screen = self.get();
            if (!screen || !screen->IsShownNow()) return;
            const DataRoom* room = meta::detail::Record().gameData.GetRoom(LevelType::HouseWork);
            if (!room) return;
            for (const DataLevel& level : room->levels) {
                if (!level.unlocked || level.completed) continue;
                if (LevelItem* card = screen->CardWithIndex(level.id))
                    Tutorial::Instance()->OnAnimPoint(card->gameObject(), nullptr, kZero);
                return;
            }
        },
        true);
}

// Shared by the back button and the back key. The change of screen is passed to the ad call, while
// the click sound is played right after that call.
void RoomSelect::OnBack() {
    meta::detail::ShowInterstitialAdInHome(
        "RoomMenu_Back", [] { meta::detail::PlayTransition([] { meta::detail::ShowScreen<HomeScreen>(); }); },
        [] { Tracker::TrackAdInterstitial("RoomMenu_Back"); });
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void RoomSelect::OpenSetting() {
    PopupSystem::GetOpenBuilder()
        .SetType(PopupType::PopupSettingGame)
        .SetCurrentPopupBehaviour(CurrentPopupBehaviour::KeepShowing)
        .SetDelayTime(0)
        .Open<PopupBase>();
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void RoomSelect::OnUpdate() {
    if (!IsShownNow()) return;
    engine::Input& input = engine::Input::Get();
    // The back key is the back button while no popup is open (an open popup takes it) and only once
    // until the screen shows again.
    if (input.GetKeyDown(engine::Key::Escape) && !leaving_) {
        const PopupSystem* popups = PopupSystem::Instance();
        if (!popups || !popups->IsShowingPopup()) {
            // The key is used up before leaving, so code that checks it later in the same frame
            // does not act on it too.
            input.UseKey(engine::Key::Escape);
            leaving_ = true;
            OnBack();
        }
    }
    if (!input.GetKeyDown(engine::Key::Space)) return;
    // The list of HouseWork has no background effect to replay.
    if (meta::detail::Record().gameData.currentRoom == LevelType::HouseWork) return;
    ReplayRoomEffect();
}

// Plays the completion effect again on request. SetBgRoom left the finished background hidden, so
// it is switched on first; it also leads the list here, whereas InitLevel puts it last.
void RoomSelect::ReplayRoomEffect() {
    if (engine::SpriteRenderer* finish = bgRoomFinish.get()) finish->gameObject()->SetActive(true);
    PrepareFinishView();
    std::vector<engine::Ref<BaseItemView>> items;
    if (bgRoomFinish) items.push_back(bgRoomFinish->gameObject()->GetComponent<BaseItemView>());
    items.insert(items.end(), levels.begin(), levels.end());
    engine::Ref<RoomSelect> self(this);
    PlayEffect(items, [self] {
        RoomSelect* screen = self.get();
        if (!screen) return;
        // Active comes first because it kills running tweens and rebuilds the room. CreateRoomAnim
        // then replaces an animation that Active may have made, and the routine's handle is kept
        // so that DeActive can stop it and finish its work.
        screen->Active();
        screen->CreateRoomAnim();
        screen->hideAnim = screen->StartRoutine(screen->HideAnimAfter(kHideAnimSeconds));
    });
}

// Clears the flag before the wait but saves after it. If the screen closes in between, DeActive
// stops this routine and does the save and the removal itself. _animRoom is read after the wait,
// so the animation removed is the one current at that time.
engine::Routine RoomSelect::HideAnimAfter(float seconds) {
    AudioManager::Instance()->PlayMusic(AudioClipId::Blink2, false);
    meta::detail::Record().showUnlockRoomAnim = false;
    co_await engine::Seconds(seconds);
    Model::Instance().Save();
    if (engine::SceneObject* anim = _animRoom.get()) engine::SceneObject::Destroy(anim);
}
