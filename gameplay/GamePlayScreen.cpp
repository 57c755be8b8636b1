/*
 * Runs one play session: it looks up the player's current level, instantiates it, counts its clock
 * down and handles its end. Active loads the level and sets the clock; OnLateUpdate then drives
 * the clock and the keys while the game state is Playing. Level results arrive as dispatcher
 * events and lead to Win or Lose. The shared outcome_ decides which endings are still accepted,
 * and loadSerial_ lets late ad callbacks see that their level has been replaced. Leaving or
 * skipping silences the level before progress or screens change.
 */
#include "gameplay/GamePlayScreen.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>

#include "core/AudioManager.h"
#include "core/DateTimeUtility.h"
#include "core/GameManager.h"
#include "core/LocalizationText.h"  // the screen template's button labels
#include "core/PlayerData.h"
#include "core/PopupBase.h"
#include "core/PopupSystem.h"
#include "core/RoomDataTable.h"
#include "core/TransitionManager.h"
#include "core/UIManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"  // the screen template's heart row
#include "engine/ui/RectTransform.h"
#include "gameplay/GamePlayHost.h"
#include "gameplay/ProgressRule.h"
#include "gameplay/Tutorial.h"
#include "gameplay/WinPopupView.h"
#include "gameplay/detail/GameplayAds.h"
#include "services/Tracker.h"

namespace {

// Accepts null, because the controls come from the screen template and may be unset.
void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}
// Switches the component's whole object, not just the component.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.get()) c->gameObject()->SetActive(active);
}

// The screens of the room and home modules are found by their registered names, so this module
// does not depend on theirs.
void ActivateScreenNamed(UIManager* ui, std::string_view typeName) {
    // Callers may pass null, for instance when the screen was destroyed during an ad; the global
    // manager is used then.
    if (!ui) ui = UIManager::Instance();
    if (!ui) {
        TH_LOG_ERROR("GamePlayScreen: no UIManager; cannot show ", typeName);
        return;
    }
    for (const auto& ref : ui->screens)
        if (ScreenUI* screen = ref.get(); screen && screen->TypeName() == typeName) {
            ui->ActiveScreen(screen);
            return;
        }
    TH_LOG_ERROR("GamePlayScreen: the UIManager has no ", typeName, " screen; the screen stays as it is");
}

// The action may run at once or later under the cover, so callers capture references that they
// check again instead of raw pointers.
void PlayTransition(std::function<void()> action) {
    GameManager* manager = GameManager::Instance();
    TransitionManager* transition = manager ? manager->transitionManager.get() : nullptr;
    if (!transition) {
        TH_LOG_ERROR("GamePlayScreen: GameManager has no transitionManager; the screen change runs without a cover");
        if (action) action();
        return;
    }
    transition->PlayTransition(std::move(action));
}

bool HouseWorkUnlocked(const PlayerData& data) {
    for (const auto& room : data.gameData.rooms)
        if (room.type == LevelType::HouseWork) return room.unlocked;
    // A record without a HouseWork room counts as locked, so SkipBtn will ask for the unlock.
    return false;
}

// Appends to a popup's close event, keeping what is there.
void AppendCloseEvent(PopupBase* popup, std::function<void()> callback) {
    // The old handler is moved into the new one and runs before the added callback.
    auto previous = std::move(popup->OnCloseEvent);
    popup->OnCloseEvent = [previous = std::move(previous), callback = std::move(callback)] {
        if (previous) previous();
        callback();
    };
}

}  // namespace

void GamePlayScreen::Fields(engine::FieldVisitor& v) {
    v.Field("objMenu", objMenu);
    v.Field("objTimer", objTimer);
    v.Field("btnHint", btnHint);
    v.Field("btnSkip", btnSkip);
    v.Field("counterText", counterText);
    v.Field("bonusTimer", bonusTimer);
    v.Field("wrongToolIcon", wrongToolIcon);
    v.Field("stepProgress", stepProgress);
    v.Field("toolTryParent", toolTryParent);
    v.Field("icHearts", icHearts);
    v.Field("AnimMenu", AnimMenu);
    v.Field("fillProgress", fillProgress);
    v.Field("tfProgress", tfProgress);
    v.Field("hintButton", hintButton);
    v.Field("bonusTimeButton", bonusTimeButton);
    v.Field("skipButton", skipButton);
    v.Field("menuButton", menuButton);
    v.Field("settingButton", settingButton);
    v.Field("chooseLvButton", chooseLvButton);
    v.Field("homeButton", homeButton);
}

LevelType GamePlayScreen::curTypeLv() const {
    const PlayerData* data = PlayerData::current.get();
    return data ? data->gameData.currentRoom : LevelType::Kitchen;
}

// Rounds down in both parts: 125.7 gives 2 minutes and 5 seconds, "02:05". There is no hour part,
// so 3600 gives "60:00", and the last fraction of a second already shows "00:00".
std::string GamePlayScreen::FormatCounter(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

// ---- lifecycle -----------------------------------------------------------------------------------

void GamePlayScreen::OnCreate() {
    host_ = std::make_unique<GamePlayHost>(this);
    // Done at creation, so the host is in place before Active loads a level whose tools may ask
    // for it.
    host_->Install();
    BindButtons();
}

// A pending auto-close would otherwise toggle the menu of a disabled screen.
void GamePlayScreen::OnDisable() { StopMenuAutoClose(); }

// The handlers are removed so that the dispatcher no longer calls for a destroyed screen, and
// resetting the host frees the slots it had claimed.
void GamePlayScreen::OnDestroy() {
    if (winHandler_) QDEventDispatcher::Remove(QDEventId::OnWinCustomLv, winHandler_);
    if (loseHandler_) QDEventDispatcher::Remove(QDEventId::OnLoseCustomLv, loseHandler_);
    winHandler_.reset();
    loseHandler_.reset();
    host_.reset();
}

void GamePlayScreen::BindButtons() {
    // Listeners hold a checked reference rather than this, so a click that arrives after the
    // screen is destroyed is dropped.
    engine::Ref<GamePlayScreen> self(this);
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (GamePlayScreen::*handler)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, handler] {
                if (GamePlayScreen* screen = self.get()) (screen->*handler)();
            });
    };
    bind(hintButton, &GamePlayScreen::OnHint);
    bind(bonusTimeButton, &GamePlayScreen::OnBonusTime);
    bind(skipButton, &GamePlayScreen::SkipBtn);
    bind(menuButton, &GamePlayScreen::OnMenu);
    bind(settingButton, &GamePlayScreen::OnSetting);
    bind(chooseLvButton, &GamePlayScreen::OnChooseLv);
    bind(homeButton, &GamePlayScreen::OnBackToHome);
}

void GamePlayScreen::Initialize(UIManager* ui) {
    ScreenUI::Initialize(ui);
    // A second game-scene start registers afresh rather than twice.
    if (winHandler_) QDEventDispatcher::Remove(QDEventId::OnWinCustomLv, winHandler_);
    if (loseHandler_) QDEventDispatcher::Remove(QDEventId::OnLoseCustomLv, loseHandler_);
    engine::Ref<GamePlayScreen> self(this);
    winHandler_ = QDEventDispatcher::Register(QDEventId::OnWinCustomLv, [self](const std::any&) {
        if (GamePlayScreen* screen = self.get()) screen->Win();
    });
    loseHandler_ = QDEventDispatcher::Register(QDEventId::OnLoseCustomLv, [self](const std::any&) {
        if (GamePlayScreen* screen = self.get()) screen->Lose();
    });
}

// ---- activation and loading ----------------------------------------------------------------------

void GamePlayScreen::Active() {
    ScreenUI::Active();
    Tutorial::Instance()->DeActiveHandPoint(true);
    // Comes before LoadLv on purpose: tweens left from the previous level must end, while those
    // started by the new level's Init must survive.
    engine::TweenManager::Get().KillAll();

    hasLevelData_ = false;
    // Clears the previous level's data first, so a failed lookup cannot start the old level again.
    levelData = LevelData{};
    PlayerData* data = PlayerData::current.get();
    const RoomDataTable* table = RoomDataTable::Instance();
    if (!data || !table) {
        TH_LOG_ERROR("GamePlayScreen: ", !data ? "no player record" : "no room table", "; no level loads");
    } else {
        const LevelSo* room = table->Get(data->gameData.currentRoom);
        // Either lookup can fail, the room or the level in it; both end with level null and the
        // same error.
        const LevelData* level = room ? room->GetLevel(data->gameData.currentLevel) : nullptr;
        if (level) {
            levelData = *level;
            hasLevelData_ = true;
        } else {
            TH_LOG_ERROR("GamePlayScreen: the room table has no level ", data->gameData.currentLevel, " in ",
                         LevelTypeName(data->gameData.currentRoom), "; no level loads");
        }
        // Win reads this number later to decide whether the rate popup is due.
        data->level = levelData.globalIndex;
    }

    // Counts losses within one activation; a revive keeps the count, a new activation starts it
    // from zero.
    levelFailCount = 0;
    if (!LoadLv()) {
        // Nothing to play: no level starts (no clock, no level-start event); the player gets the room back.
        GameManager::SwitchGameState(GameState::Ready);
        ShowControls(false);
        SetActive(btnSkip.get(), false);
        SetActive(stepProgress, false);
        // The manager is captured by reference, not through this, so the way back to the room does
        // not depend on the screen still existing.
        engine::Ref<UIManager> ui = uiManager;
        Invoke("BackToRoom", 0, [ui] { PlayTransition([ui] { ActivateScreenNamed(ui.get(), "RoomSelect"); }); });
        return;
    }
    GameManager::SwitchGameState(GameState::Playing);
    isOpenMenu = false;
    // An empty name lets the first "start" through, which ChangeAnimMenu would ignore if it were
    // still the last one played.
    animName = "";
    // Set after a successful load, so the clock starts from the new level's limit.
    timer = static_cast<float>(levelData.timeLimit);
    ShowControls(true);
    SetActive(btnSkip.get(), true);
    SetActive(stepProgress, true);
    SetActive(wrongToolIcon, false);
}

void GamePlayScreen::ActiveMoreTime(float bonusTime) {
    Active();
    // Must follow Active, which overwrites timer: a limit of 120 with a bonus of 30 starts at 150.
    // The level itself starts again from the beginning.
    timer += bonusTime;
}

bool GamePlayScreen::LoadLv() {
    const int levelId = PlayerData::current ? PlayerData::current->gameData.currentLevel : 0;
    engine::log::Info(engine::Str("cur index Lv= ", levelId));
    // Raised even when the load fails below, so that an ad callback from the earlier level no
    // longer matches.
    ++loadSerial_;
    outcome_ = Outcome::Playing;
    // The old level goes before the new one is created, so two levels are never under the screen
    // together through this path.
    if (BaseCustomLv* previous = curLvTemplate.get()) engine::SceneObject::Destroy(previous->gameObject());
    curLvTemplate.Reset();
    SetActive(toolTryParent.get(), false);
    // Unused assets are released by their owners (shared pointers); there is nothing to unload here.
    engine::log::Info(engine::Str("loadLv ", levelId));

    if (levelData.template_.empty()) {
        TH_LOG_USER_ERROR("GamePlayScreen: level ", levelId, " has no level template; back to the room");
        return false;
    }
    engine::TemplateResult result = engine::Template::Instantiate(levelData.template_, gameObject());
    // A null object and a missing level script are kept apart because the second case leaves an
    // instantiated object that has to be destroyed.
    BaseCustomLv* level = result.object ? result.object->GetComponent<BaseCustomLv>() : nullptr;
    if (!result.object) {
        // The template's own errors (file, object, field) are logged above this line.
        TH_LOG_USER_ERROR("GamePlayScreen: level template ", engine::Template::NormalizePath(levelData.template_),
                          " did not load; back to the room");
        return false;
    }
    if (!level) {
        TH_LOG_USER_ERROR("GamePlayScreen: level template ", engine::Template::NormalizePath(levelData.template_),
                          " has no level script (a BaseCustomLv) on its root; back to the room");
        engine::SceneObject::Destroy(result.object);
        return false;
    }
    // Assigned before Init, so code that Init reaches already finds this level as the current one.
    curLvTemplate = level;
    level->Init();
    result.object->SetAsFirstSibling();
    // A limit of 0 or less means the level does not count wrong tools, and the heart row stays
    // hidden. Otherwise the row starts full and is redrawn through onToolFail.
    if (level->maxNumOfFailTool > 0) {
        SetActive(toolTryParent.get(), true);
        UpdateToolFailTimes(0, level->maxNumOfFailTool);
        engine::Ref<GamePlayScreen> self(this);
        level->onToolFail = [self](int count, int max) {
            if (GamePlayScreen* screen = self.get()) screen->UpdateToolFailTimes(count, max);
        };
    }
    ShowControls(true);
    // Start of the play time that is reported on a win or a loss; OnAppPause moves it forward to
    // leave out time in the background.
    levelStartTime = DateTimeUtility::GetNow();
    Tracker::TrackLevelStart();
    return true;
}

void GamePlayScreen::ShowControls(bool show) {
    SetActive(objMenu.get(), show);
    SetActive(objTimer, show);
    SetActive(btnHint, show);
}

// ---- after every frame ---------------------------------------------------------------------------

void GamePlayScreen::OnLateUpdate() {
    BaseCustomLv* level = curLvTemplate.get();
    if (level && stepProgress) stepProgress->SetValueWithoutNotify(level->percentStep);
    // Returns before the countdown, so a finished level can no longer run out of time while its
    // ending plays.
    if (level && level->isFinish) {
        ShowControls(false);
        SetActive(stepProgress, false);
        SetActive(toolTryParent.get(), false);
        SetActive(btnSkip.get(), false);
        return;
    }
    if (GameManager::GameState() != GameState::Playing) return;
    // The countdown and the keys belong to a level still in play (not skipped or left meanwhile).
    if (outcome_ != Outcome::Playing) return;

    if (timer > 0) {
        if (engine::Text* text = counterText.get()) text->text = FormatCounter(timer);
        // Also ends pulses that had begun when bonus time lifts the clock back above the limit.
        if (timer > kHintPulseSeconds) {
            StopPulses();
        } else {
            SetPulse(btnHint.get(), true);
            // Tested only inside the hint range, so the hint button pulses by the time the timer
            // does.
            if (timer <= kTimerPulseSeconds) {
                SetPulse(objTimer.get(), true);
                AudioManager::Instance()->PlaySFXOneShot(AudioClipId::FastClock, 1.0f);
            }
        }
        timer -= engine::time::Delta();
    }
    // The loss comes in the same frame that crosses zero: 0.010 left with a frame of 0.016 gives
    // -0.006. Revive relies on that negative value to recognise a loss by time.
    if (timer < 0) {
        if (BaseCustomLv* playing = curLvTemplate.get()) playing->Lose();
        AudioManager::Instance()->StopEffect();
    }

    engine::Input& input = engine::Input::Get();
    // The keys take the same paths as the game itself: Space goes through the skip button's ad,
    // and Escape counts as a loss.
    if (input.GetKeyDown(engine::Key::Space)) SkipBtn();
    if (input.GetKeyDown(engine::Key::Escape)) {
        input.UseKey(engine::Key::Escape);  // the revive popup it opens must not take the same press
        Lose();
    }
}

void GamePlayScreen::SetPulse(engine::SkeletonAnimation* anim, bool on) {
    if (!anim) return;
    auto current = anim->GetCurrent(0);
    // OnLateUpdate asks for the pulse each frame; without this test the animation would restart
    // from its first frame every time.
    const bool playing = current && current->animation == kPunchScale && !current->completed;
    if (on && !playing) anim->SetAnimation(0, kPunchScale, true);
    if (!on && current) anim->ClearTrack(0);
}

void GamePlayScreen::StopPulses() {
    for (engine::SkeletonAnimation* anim : {btnHint.get(), objTimer.get()}) {
        if (!anim) continue;
        SetPulse(anim, false);
        // Puts the size back to normal, as the pulse may have been stopped halfway.
        anim->gameObject()->SetLocalScale({1, 1, 1});
    }
}

void GamePlayScreen::OnAppPause(bool paused) {
    // While the screen is hidden no level time is running, so there is nothing to correct.
    if (!gameObject()->activeInHierarchy()) return;
    const DateTime now = DateTimeUtility::GetNow();
    if (paused) {
        pauseStartTime = now;
        return;
    }
    if (pauseStartTime.Ticks() == 0) return;  // a resume without a pause seen first
    // Shifts the start by the length of the pause. Started at 100 s, paused at 160 and resumed at
    // 200, the start becomes 140; at 210 the level has lasted 70 s, which is 60 before the pause
    // and 10 after.
    levelStartTime = DateTime(levelStartTime.Ticks() + (now.Ticks() - pauseStartTime.Ticks()));
    // Zero marks the pause as used, so a second resume cannot shift the start again.
    pauseStartTime = DateTime();
}

// ---- end of a level ------------------------------------------------------------------------------

void GamePlayScreen::Lose() {
    // None means that no level has been loaded yet. The other three are endings that a late loss,
    // such as an event from a level being closed, must not overturn.
    if (outcome_ == Outcome::Won || outcome_ == Outcome::Skipped || outcome_ == Outcome::Left ||
        outcome_ == Outcome::None) {
        engine::log::Info("GamePlayScreen: a loss after the level ended is ignored");
        return;
    }
    outcome_ = Outcome::Lost;
    // Raised before tracking, so the first loss is reported as 1.
    levelFailCount += 1;
    Tracker::TrackLevelFail(levelFailCount, levelStartTime);
    PopupSystem::GetOpenBuilder()
        .SetType(PopupType::PopupRevive)
        .SetCurrentPopupBehaviour(CurrentPopupBehaviour::Close)
        .SetDelayTime(0)
        .Open();
    // Stops the countdown and the keys in OnLateUpdate while the revive popup is up.
    GameManager::SwitchGameState(GameState::Pause);
}

void GamePlayScreen::Win() {
    // Stricter than Lose: after a loss the level must be revived, which sets Playing again, before
    // a win counts.
    if (outcome_ != Outcome::Playing) {
        engine::log::Info("GamePlayScreen: a win after the level was lost, skipped or left is ignored");
        return;
    }
    PlayerData* data = PlayerData::current.get();
    if (!data) {
        TH_LOG_ERROR("GamePlayScreen: a win without a player record; nothing is recorded");
        return;
    }
    outcome_ = Outcome::Won;
    ShowControls(false);
    SetActive(toolTryParent.get(), false);

    // Copied before ProgressRule::Apply, because the win popup needs the level just won and not
    // the one that comes next.
    const LevelType room = data->gameData.currentRoom;
    const int level = data->gameData.currentLevel;
    // Tracked first: the progress rule moves the current pair on to the next level or room.
    Tracker::TrackLevelWin(levelStartTime);
    ProgressRule::Apply(*data);

    PopupBase* popup = PopupSystem::GetOpenBuilder()
                           .SetType(PopupType::PopupWin)
                           .SetCurrentPopupBehaviour(CurrentPopupBehaviour::Close)
                           .SetDelayTime(0)
                           .Open<PopupBase>(false);
    if (auto* win = dynamic_cast<WinPopupView*>(popup))
        win->SetLastLevel(room, level);
    else if (popup)
        TH_LOG_ERROR("GamePlayScreen: the PopupWin template's popup is no win popup (WinPopupView)");
    AudioManager::Instance()->PlaySFX(AudioClipId::Win, 1.0f);

    // The showPopupRate flag makes this a single prompt per player record, and it is set only once
    // a popup has really opened.
    if (data->level >= 3 && !data->showPopupRate && gameObject()->activeInHierarchy()) {
        engine::log::Info("OnshowRate");
        PopupBase* rate = PopupSystem::GetOpenBuilder()
                              .SetType(PopupType::PopupRate)
                              .SetCurrentPopupBehaviour(CurrentPopupBehaviour::KeepShowing)
                              .SetDelayTime(0)
                              .Open<PopupBase>();
        // Without a rate popup the prompt stays due for a later win.
        if (rate) {
            AppendCloseEvent(rate, [] {
                // Keeps a failure here from escaping into the popup's closing code.
                try {
                    PopupSystem* system = PopupSystem::Instance();
                    if (BlockingImage* blocker = system ? system->backBlocker.get() : nullptr)
                        blocker->gameObject()->SetActive(false);
                } catch (const std::exception& e) {
                    TH_LOG_ERROR("GamePlayScreen: hiding the back blocker after the rate popup: ", e.what());
                }
            });
            data->showPopupRate = true;
        }
    }
}

void GamePlayScreen::Revive() {
    BaseCustomLv* level = curLvTemplate.get();
    if (level) level->Revive();
    // Only a loss by time leaves the timer negative: -0.006 with a bonus of 60 becomes 59.994.
    // After a loss with 40 seconds left the player simply goes on with 40.
    if (timer < 0) timer += bonusTimer;
    ShowControls(true);
    SetActive(stepProgress, true);
    SetActive(toolTryParent.get(), level && level->maxNumOfFailTool > 0);
    // Other outcomes are kept, so a revive cannot reopen a level that was won, skipped or left.
    if (outcome_ == Outcome::Lost) outcome_ = Outcome::Playing;
}

// ---- hearts and the wrong-tool icon --------------------------------------------------------------

void GamePlayScreen::UpdateToolFailTimes(int failNumber, int maxFailTimes) {
    // The row is rebuilt from nothing on each change, so the objects behind the old images go
    // first and the list is then emptied.
    for (auto it = toolFailTimes.rbegin(); it != toolFailTimes.rend(); ++it)
        if (engine::Image* image = it->get()) engine::SceneObject::Destroy(image->gameObject());
    toolFailTimes.clear();
    engine::SceneObject* parent = toolTryParent.get();
    if (!parent) {
        TH_LOG_ERROR("GamePlayScreen: toolTryParent is not set; no heart row");
        return;
    }
    // Stands in for a heart picture missing from the template, so a short icHearts list gives
    // images without a sprite instead of a read past its end.
    const engine::AssetRef<engine::Sprite> none;
    const auto& full = icHearts.size() > 0 ? icHearts[0] : none;
    const auto& empty = icHearts.size() > 1 ? icHearts[1] : none;
    for (int i = 0; i < maxFailTimes; ++i) {
        engine::SceneObject* heart = engine::SceneObject::Create(engine::Str("Heart", i), parent);
        heart->SetLocalScale({1, 1, 1});
        heart->SetLocalPosition({0, 0, 0});
        auto* image = heart->AddComponent<engine::Image>();
        engine::RectTransform::Of(heart)->SetSizeDelta({kHeartSize, kHeartSize});
        image->type = engine::ImageType::Simple;
        image->preserveAspect = true;
        image->raycastTarget = false;
        // Hearts empty from the right: with 3 allowed and 1 failed, indexes 0 and 1 are below 2
        // and stay full, while index 2 is empty.
        image->sprite = (i < maxFailTimes - failNumber ? full : empty).Shared();
        toolFailTimes.emplace_back(image);
    }
}

void GamePlayScreen::ActiveIconWrongTool() {
    engine::Animator* icon = wrongToolIcon.get();
    if (!icon) return;
    // Active hides the icon at the start of a level, so its object has to be switched on before
    // the animation is played.
    icon->gameObject()->SetActive(true);
    icon->Play(kNopeState, 0);
}

// ---- buttons -------------------------------------------------------------------------------------

void GamePlayScreen::OnHint() {
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
    engine::Ref<GamePlayScreen> self(this);
    // The ad may end after the level was replaced; comparing this number with the current load
    // stops the hint from going to another level.
    const uint64_t serial = loadSerial_;
    gameplay::detail::ShowRewardedAd(
        "GamePlay_Hint",
        [self, serial] {
            GamePlayScreen* screen = self.get();
            if (!screen || !screen->IsCurrentLoad(serial) || screen->outcome_ != Outcome::Playing) return;
            engine::log::Info("OnHint");
            // A hint that could not open gave the player nothing: no reward to report.
            BaseCustomLv* level = screen->curLvTemplate.get();
            if (level && level->Hint()) Tracker::TrackAdReward("GamePlay_Hint");
        });
}

void GamePlayScreen::OnBonusTime() {
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
    engine::Ref<GamePlayScreen> self(this);
    const uint64_t serial = loadSerial_;
    gameplay::detail::ShowRewardedAd(
        "GamePlay_BonusTime",
        [self, serial] {
            GamePlayScreen* screen = self.get();
            // A level that was lost, won or left during the ad gets no extra time, and no reward
            // is tracked.
            if (!screen || !screen->IsCurrentLoad(serial) || screen->outcome_ != Outcome::Playing) return;
            screen->timer += screen->bonusTimer;
            // Sets Playing explicitly, so the countdown goes on whatever state the ad left behind.
            GameManager::SwitchGameState(GameState::Playing);
            Tracker::TrackAdReward("GamePlay_BonusTime");
        });
}

void GamePlayScreen::SkipBtn() {
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
    engine::Ref<GamePlayScreen> self(this);
    const uint64_t serial = loadSerial_;
    gameplay::detail::ShowRewardedAd(
        "GamePlay_SkipLevel",
        [self, serial] {
            GamePlayScreen* screen = self.get();
            if (!screen || !screen->IsCurrentLoad(serial)) return;
            // Unlike the hint and the bonus time, a skip is also accepted after a loss.
            if (screen->outcome_ != Outcome::Playing && screen->outcome_ != Outcome::Lost) return;
            PlayerData* data = PlayerData::current.get();
            if (!data) {
                TH_LOG_ERROR("GamePlayScreen: a skip without a player record; nothing is recorded");
                return;
            }
            // Silences the level before progress is changed, so that it cannot report a win or a
            // loss on top of the skip.
            screen->StopCurrentLevel();
            if (!HouseWorkUnlocked(*data)) data->gameData.UnlockRoom(LevelType::HouseWork);
            // Apply may move the current room and level on, and RestorePairWhenRoomCompleted needs
            // the pair as it was before.
            const LevelType room = data->gameData.currentRoom;
            const int level = data->gameData.currentLevel;
            ProgressRule::Apply(*data);
            ProgressRule::RestorePairWhenRoomCompleted(*data, room, level);
            engine::Ref<UIManager> ui = screen->uiManager;
            PlayTransition([ui] { ActivateScreenNamed(ui.get(), "RoomSelect"); });
            Tracker::TrackAdReward("GamePlay_SkipLevel");
        });
}

void GamePlayScreen::StopCurrentLevel() {
    StopLevel();
    // Set even when there is no level object, so that later win and loss events are refused.
    outcome_ = Outcome::Skipped;
}

// Silences a level without destroying it; the object stays until the next LoadLv or the end of
// Leave removes it. Tweens are found by their target, so both the objects and their components are
// checked, and behaviours also lose their delayed calls and routines.
void GamePlayScreen::StopLevel() {
    BaseCustomLv* level = curLvTemplate.get();
    if (!level) return;
    engine::TweenManager& tweens = engine::TweenManager::Get();
    // Named as a std::function so that the lambda can call itself for the children.
    std::function<void(engine::SceneObject*)> stop = [&](engine::SceneObject* object) {
        tweens.Kill(engine::Ref<engine::Object>(object));
        for (const auto& component : object->components()) {
            tweens.Kill(engine::Ref<engine::Object>(component.get()));
            if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get())) {
                behaviour->CancelInvoke();
                behaviour->StopAllRoutines();
            }
        }
        for (engine::SceneObject* child : object->children()) stop(child);
    };
    stop(level->gameObject());
    // Comes after the walk, so the level is already quiet when it is switched off.
    level->gameObject()->SetActive(false);
}

void GamePlayScreen::OnChooseLv() { Leave(false); }

void GamePlayScreen::OnBackToHome() { Leave(true); }

void GamePlayScreen::Leave(bool toHome) {
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
    if (outcome_ == Outcome::Left) return;  // one way out per level
    StopLevel();
    // Set before the ad is requested, so a second tap, or a result that arrives during the ad,
    // finds the level already left.
    outcome_ = Outcome::Left;
    engine::Ref<GamePlayScreen> self(this);
    gameplay::detail::ShowInterstitialAdInGamePlay(
        toHome ? "GamePlay_GoHome" : "GamePlay_Back",
        [self, toHome] {
            AudioManager::Instance()->StopEffect();
            // The level is destroyed inside the transition's action, after the next screen has
            // been activated, and not when the button is pressed.
            PlayTransition([self, toHome] {
                GamePlayScreen* screen = self.get();
                UIManager* ui = screen ? screen->uiManager.get() : nullptr;
                ActivateScreenNamed(ui, toHome ? "HomeScreen" : "RoomSelect");
                // The screen change above goes ahead even if this screen is gone; only the
                // clean-up below needs it.
                if (!screen) return;
                screen->ChangeAnimMenu(screen->isOpenMenu ? "end" : "start");
                if (BaseCustomLv* level = screen->curLvTemplate.get())
                    engine::SceneObject::Destroy(level->gameObject());
                screen->curLvTemplate.Reset();
            });
        },
        [toHome] { Tracker::TrackAdInterstitial(toHome ? "GamePlay_GoHome" : "GamePlay_Back"); });
}

void GamePlayScreen::OnSetting() {
    // Paused before the popup opens; the matching return to Playing is tied to the popup's close
    // event.
    GameManager::SwitchGameState(GameState::Pause);
    PopupBase* popup = PopupSystem::GetOpenBuilder()
                           .SetType(PopupType::PopupSettingGame)
                           .SetCurrentPopupBehaviour(CurrentPopupBehaviour::Close)
                           .SetDelayTime(0)
                           .Open<PopupBase>();
    if (popup) {
        AppendCloseEvent(popup, [] { GameManager::SwitchGameState(GameState::Playing); });
    } else {
        // No settings popup to close later: play goes on rather than stay paused.
        GameManager::SwitchGameState(GameState::Playing);
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

// ---- menu ----------------------------------------------------------------------------------------

void GamePlayScreen::OnMenu() {
    // ChangeAnimMenu flips isOpenMenu, so the test below sees the new state. From closed, "start"
    // plays, the flag becomes true and the auto-close is armed; the next call plays "end" and
    // cancels it.
    ChangeAnimMenu(isOpenMenu ? "end" : "start");
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
    if (isOpenMenu)
        StartMenuAutoClose();
    else
        StopMenuAutoClose();
}

void GamePlayScreen::StartMenuAutoClose() {
    // Drops an earlier call first, so one menu opening leads to one auto-close.
    StopMenuAutoClose();
    engine::Ref<GamePlayScreen> self(this);
    _menuCloseRoutine = engine::Tween::DelayedCall(kMenuAutoCloseSeconds, [self] {
                            // Closes through OnMenu, so an automatic close also plays the click
                            // sound and clears the routine.
                            if (GamePlayScreen* screen = self.get()) screen->OnMenu();
                        }).SetTarget(engine::Ref<engine::Object>(this));
}

void GamePlayScreen::StopMenuAutoClose() {
    _menuCloseRoutine.Kill();
    _menuCloseRoutine = {};
}

void GamePlayScreen::ChangeAnimMenu(const std::string& name) {
    // A repeated name must not reach the flip at the end, or isOpenMenu would no longer match the
    // animation shown.
    if (name == animName) return;
    engine::Animator* anim = AnimMenu.get();
    // Clears the previous trigger, so that one the animator has not used yet cannot fire after the
    // new one.
    if (!name.empty() && anim) anim->ResetTrigger(animName);
    animName = name;
    if (anim) anim->SetTrigger(name);
    // Flips even without an animator, so the auto-close logic in OnMenu works the same.
    isOpenMenu = !isOpenMenu;
}
