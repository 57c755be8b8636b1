// The room screen, its level spots, decoration layers, the house-work list and the tutorials, through
// the game scene's template and the real frame loop with injected taps.
#include <algorithm>

#include "HomeRoomTestSupport.h"
#include "engine/render/Animator.h"
#include "gameplay/ProgressRule.h"
#include "meta/LayerRoom.h"

namespace home_room_test {
namespace {

// Plays the room screen as a user would: each test edits the saved rooms and levels, starts the
// game, enters a room, injects taps or keys and lets time run before it looks at screens, popups
// and recorded ads. Ad results are queued in AdStandIn before the tap that asks for them, and the
// tests compare what was shown with what was tracked. The saved record, the just-completed flag
// and the tutorial flags are shared state that the screen both reads and changes, so they are set
// before the room is entered.
constexpr LevelType kKitchen = LevelType::Kitchen;

// Adds shortcuts to the saved record and to the room picture on top of the shared home and room
// fixture.
class RoomSelectTest : public HomeRoomTest {
protected:
    // Marks all three tutorials as already shown, so none of them covers the spots or takes taps.
    // A test about a tutorial sets its flag back to false before StartGame.
    void SetUp() override {
        data->isShowEnterRoomTu = true;
        data->isShowEnterLvTu = true;
        data->isShowPlayAgainTu = true;
    }
    // Returns a reference into the live game data, so a write changes what the game reads next.
    // The room must exist, since the pointer is dereferenced directly; SavedLevel has the same
    // precondition.
    DataRoom& SavedRoom(LevelType type) { return *data->gameData.GetRoom(type); }
    DataLevel& SavedLevel(int id, LevelType type = kKitchen) { return *data->gameData.GetLevel(type, id); }
    // Where a tap reaches the spot: its badge once cleaned, else its marker.
    static engine::SceneObject* TapTarget(LevelItem* spot) {
        // The badge holder may be inactive for a cleaned spot, as in a room just completed. The
        // marker's object is returned then even though it is hidden too.
        if (spot->animBtnUnlockLv->gameObject()->activeSelf()) return spot->animBtnUnlockLv->gameObject()->GetChild(0);
        return spot->imageCircle->gameObject();
    }
    // Children already marked destroyed can still be in the parent's list, so they are left out.
    // Otherwise spots and layers of an earlier visit would be counted with the new ones.
    std::vector<engine::SceneObject*> PictureChildren() const {
        std::vector<engine::SceneObject*> out;
        for (auto* child : room->bgRoom->gameObject()->children())
            if (!child->IsDestroyed()) out.push_back(child);
        return out;
    }
};

// The three ways a spot can look: Cleaned has no marker, Playable has a bobbing open marker, and
// Locked has a still, closed one.
enum class Look { Cleaned, Playable, Locked };
// What a tap on the spot leads to: the level at once, the level after an interstitial, the popup
// that offers an unlock, or no reaction.
enum class TapResult { Plays, ReplaysAfterAd, OffersUnlock, Nothing };

// The four flags up to roomJustCompleted are the saved state to set up. The look, the sparkle and
// the tap result are what the screen must make of them.
struct SpotCase {
    const char* name;
    bool levelCompleted, levelUnlocked, roomCompleted, roomJustCompleted;
    Look look;
    bool sparkle;
    TapResult tap;
};

// Two rules show in the rows. A completed room makes its spots cleaned even where the level itself
// is not completed, and the just-completed flag counts only together with a completed room. With
// the flag on an unfinished room, the spot looks and acts as if the flag were off.
const SpotCase kSpots[] = {
    {"completed level", true, true, false, false, Look::Cleaned, true, TapResult::ReplaysAfterAd},
    {"unlocked level", false, true, false, false, Look::Playable, false, TapResult::Plays},
    {"locked level", false, false, false, false, Look::Locked, false, TapResult::OffersUnlock},
    {"completed room, level not", false, false, true, false, Look::Cleaned, true, TapResult::ReplaysAfterAd},
    {"room just completed", true, true, true, true, Look::Cleaned, false, TapResult::Nothing},
    {"flag on a room not completed, unlocked", false, true, false, true, Look::Playable, false, TapResult::Plays},
    {"flag on a room not completed, locked", false, false, false, true, Look::Locked, false, TapResult::OffersUnlock},
};

TEST_F(RoomSelectTest, SpotLookAndTapFollowTheLevelTheRoomAndTheJustCompletedFlag) {
    StartGame();
    const auto open = engine::Sprite::Load("art/roomselect/spot_open.png");
    const auto closed = engine::Sprite::Load("art/roomselect/spot_locked.png");
    // All rows run in one started game, so each pass must first undo what the previous one left:
    // open popups, queued and shown ads, and tracker calls.
    for (const SpotCase& c : kSpots) {
        SCOPED_TRACE(c.name);
        popups->CloseAllPopupsImmediately();
        platform::AdStandIn::Get().Reset();
        platform::AdStandIn::Get().mode = platform::AdStandIn::Mode::Scripted;
        // An interstitial is ready in every row. An empty list of shows therefore means that none
        // was asked for, not that none was available.
        platform::AdStandIn::Get().QueueInterstitial(platform::AdShowOutcome::Reward);
        Tracker::ClearCalls();
        SavedRoom(kKitchen).completed = c.roomCompleted;
        SavedLevel(2).completed = c.levelCompleted;
        SavedLevel(2).unlocked = c.levelUnlocked;
        data->showUnlockRoomAnim = c.roomJustCompleted;
        // Starting from level 1 makes a later currentLevel of 2 proof that the tap selected the
        // level.
        data->gameData.currentLevel = 1;
        EnterRoom(kKitchen);

        LevelItem* spot = Spot(2);
        ASSERT_TRUE(spot);
        engine::SceneObject* marker = spot->imageCircle->gameObject();
        EXPECT_EQ(spot->isClean, c.look == Look::Cleaned);
        EXPECT_EQ(spot->canInteract, c.look != Look::Locked);
        EXPECT_EQ(marker->activeSelf(), c.look != Look::Cleaned);
        EXPECT_EQ(spot->animBtnUnlockLv->gameObject()->activeSelf(), c.sparkle);
        // Only a spot that can be played for the first time animates its item; cleaned and locked
        // ones keep the animator off.
        EXPECT_EQ(spot->imageItem->gameObject()->GetComponent<engine::Animator>()->enabled(), c.look == Look::Playable);
        if (c.look == Look::Playable) {
            EXPECT_EQ(spot->imageCircle->sprite, open);
        }
        if (c.look == Look::Locked) {
            EXPECT_EQ(spot->imageCircle->sprite, closed);
        }
        // The height is sampled twice, 0.25 s apart, and a change above 0.05 units counts as
        // bobbing. That is half of the 0.1 unit swing, so small rounding differences do not count.
        const float y0 = marker->localPosition().y;
        Run(0.25);
        const bool bobbing = std::abs(marker->localPosition().y - y0) > 0.05f;
        EXPECT_EQ(bobbing, c.look == Look::Playable);
        // At 100 px to the unit, 110 px is 1.1 and the 10 px swing is 0.1. The tolerance of 0.11
        // leaves 0.01 to spare, and it holds for still markers as well.
        EXPECT_NEAR(marker->localPosition().y, 1.1f, 0.11f);  // offsetBtn 110 px, bobbing 10 px
        // The top buttons are hidden only while the room is completed and its celebration is still
        // owed. Either condition alone leaves them visible.
        EXPECT_EQ(room->objTopUI->activeSelf(), !c.roomJustCompleted || !c.roomCompleted);

        Tap(TapTarget(spot));
        switch (c.tap) {
            case TapResult::Plays:
                EXPECT_TRUE(Shows().empty());
                // The change of screen takes time, so the tests wait 1.1 s before they expect the
                // new screen to be showing.
                Run(1.1);
                EXPECT_TRUE(play->isShowing);
                EXPECT_EQ(data->gameData.currentLevel, 2);
                EXPECT_NE(SavedRecord().find("\"currentLevel\":2"), std::string::npos);
                break;
            case TapResult::ReplaysAfterAd:
                EXPECT_EQ(Shows(), std::vector<std::string>{"interstitial:RoomMenu_PlayLevel"});
                EXPECT_EQ(FacadeShows().back(), "ShowInterstitialAdInHome:RoomMenu_PlayLevel");
                Run(1.1);
                // Tracking is checked after the run, while the show itself is recorded as soon as
                // the tap is handled.
                EXPECT_EQ(Tracked("TrackAdInterstitial"), std::vector<std::string>{"RoomMenu_PlayLevel"});
                EXPECT_TRUE(play->isShowing);
                EXPECT_EQ(data->gameData.currentLevel, 2);
                break;
            case TapResult::OffersUnlock:
                EXPECT_TRUE(Shows().empty());
                ASSERT_EQ(TopType(), PopupType::PopupUnlockLevelByAd);
                EXPECT_TRUE(Top()->intOverload);
                EXPECT_EQ(Top()->message, CustomLocalization::Get("unlock_level_by_ad"));
                EXPECT_TRUE(Top()->hasPicture);  // the level's thumb
                EXPECT_TRUE(room->isShowing);
                break;
            case TapResult::Nothing:
                // 7 s is past the effect's 6.6 s but short of 6.6 + 3 = 9.6 s. The next-room popup
                // is already on top of the stack though not yet displayed.
                Run(7);  // the room-complete effect ends; the announcement then waits its 3 s
                EXPECT_TRUE(Shows().empty());
                EXPECT_EQ(TopType(), PopupType::PopupNextRoom);  // no unlock offer
                EXPECT_TRUE(room->isShowing);
                break;
        }
    }
}

TEST_F(RoomSelectTest, ACleanedSpotWithoutAnInterstitialPlaysAtOnce) {
    SavedLevel(1).completed = true;
    StartGame();
    // The interstitial fails, yet the level must still start. A missing ad may cost the tracking
    // event but never the replay.
    platform::AdStandIn::Get().QueueInterstitial(platform::AdShowOutcome::Fail);
    EnterRoom(kKitchen);
    Tap(TapTarget(Spot(1)));
    Run(1.1);
    EXPECT_TRUE(play->isShowing);
    EXPECT_TRUE(Tracked("TrackAdInterstitial").empty());
}

TEST_F(RoomSelectTest, OneRewardedAdUnlocksOnlyTheLockedLevelAndStartsIt) {
    // Both popup buttons must have the same effect here: one rewarded ad opens level 3 and leaves
    // level 4 locked, even when the all button is pressed.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "the popup's all button" : "the popup's one button");
        Tracker::ClearCalls();
        // The game starts only in the first pass. The second pass enters the room again in the
        // same running game.
        if (!ui) StartGame();
        EnterRoom(kKitchen);
        Tap(TapTarget(Spot(3)));
        ASSERT_EQ(TopType(), PopupType::PopupUnlockLevelByAd);
        platform::AdStandIn::Get().QueueRewarded(platform::AdShowOutcome::Reward);
        Top()->Press(all);
        // The reward is applied within two frames, well before the level screen opens, so the
        // unlock is checked ahead of the transition.
        Frames(2);
        EXPECT_TRUE(SavedLevel(3).unlocked);
        EXPECT_FALSE(SavedLevel(4).unlocked);
        EXPECT_EQ(Tracked("TrackAdReward"), std::vector<std::string>{"RoomMenu_UnlockLevel"});
        Run(1.1);
        EXPECT_TRUE(play->isShowing);
        EXPECT_EQ(data->gameData.currentLevel, 3);
        // Locks the level again, so the second pass finds the same locked spot and gets the same
        // popup.
        SavedLevel(3).unlocked = false;
    }
    // The recorded shows are not cleared between passes, so the list holds one rewarded ad from
    // each.
    EXPECT_EQ(Shows(), (std::vector<std::string>{"rewarded:RoomMenu_UnlockLevel", "rewarded:RoomMenu_UnlockLevel"}));
    EXPECT_EQ(FacadeShows(),
              (std::vector<std::string>{"ShowRewardedAd:RoomMenu_UnlockLevel", "ShowRewardedAd:RoomMenu_UnlockLevel"}));
}

TEST_F(RoomSelectTest, WithoutARewardedAdTheLevelStaysLocked) {
    StartGame();
    EnterRoom(kKitchen);
    Tap(TapTarget(Spot(3)));
    platform::AdStandIn::Get().QueueRewarded(platform::AdShowOutcome::Fail);
    Top()->Press(false);
    // Slightly longer than the 1.1 s a change of screen needs, so a level started by mistake would
    // be visible by now.
    Run(1.2);
    EXPECT_FALSE(SavedLevel(3).unlocked);
    EXPECT_TRUE(room->isShowing);
    EXPECT_TRUE(Tracked("TrackAdReward").empty());
}

TEST_F(RoomSelectTest, BackShowsTheHomeInterstitialThenGoesHome) {
    StartGame();
    EnterRoom(kKitchen);
    platform::AdStandIn::Get().QueueInterstitial(platform::AdShowOutcome::Reward);
    Tap(room->backButton.get());
    // The interstitial is shown at the tap, while the home screen is expected only after the
    // transition.
    EXPECT_EQ(Shows(), std::vector<std::string>{"interstitial:RoomMenu_Back"});
    EXPECT_EQ(FacadeShows(), std::vector<std::string>{"ShowInterstitialAdInHome:RoomMenu_Back"});
    Run(1.1);
    EXPECT_TRUE(home->isShowing);
    EXPECT_EQ(Tracked("TrackAdInterstitial"), std::vector<std::string>{"RoomMenu_Back"});
    // Leaving destroyed the spots and layers with the other children of the room picture.
    EXPECT_TRUE(PictureChildren().empty());
}

// The back key is the back button, once per visit; an open popup takes it first.
TEST_F(RoomSelectTest, TheBackKeyGoesToAnOpenPopupFirstThenLeavesLikeTheBackButtonOnce) {
    StartGame();
    EnterRoom(kKitchen);
    // A key press is seen by the game only when a frame runs, so each injection is followed by one
    // frame.
    auto backKey = [this] {
        world.input().InjectKey(engine::Key::Escape);
        Frame();
    };
    Tap(room->settingButton.get());
    ASSERT_EQ(TopType(), PopupType::PopupSettingGame);
    backKey();
    EXPECT_TRUE(room->isShowing);
    EXPECT_TRUE(Shows().empty());
    // Clears the popup stack, so that the next key press reaches the room and not a popup.
    PopupSystem::Instance()->CloseAllPopupsImmediately();
    Frame();

    platform::AdStandIn::Get().QueueInterstitial(platform::AdShowOutcome::Reward);
    backKey();
    // The second press comes one frame later, while the room is still leaving. It must not show
    // another interstitial or start a second transition.
    backKey();
    EXPECT_EQ(Shows(), std::vector<std::string>{"interstitial:RoomMenu_Back"});
    Run(1.1);
    EXPECT_TRUE(home->isShowing);
}

TEST_F(RoomSelectTest, SettingsOpenOverTheRoom) {
    StartGame();
    EnterRoom(kKitchen);
    Tap(room->settingButton.get());
    EXPECT_EQ(TopType(), PopupType::PopupSettingGame);
    EXPECT_TRUE(room->isShowing);
}

TEST_F(RoomSelectTest, LayersShowTheirOldLookUntilTheRoomIsCompleted) {
    StartGame();
    // Enters the same room twice in one game, so the second pass also shows that a new visit
    // rebuilds the layers from the saved state.
    for (bool completed : {false, true}) {
        SCOPED_TRACE(completed ? "completed" : "not completed");
        SavedRoom(kKitchen).completed = completed;
        EnterRoom(kKitchen);
        std::vector<LayerRoom*> layers;
        // The picture also holds the level spots, so children are picked by their LayerRoom
        // component. Their order is expected to match the order in the room table, since the loop
        // below compares them by index.
        for (auto* child : PictureChildren())
            if (auto* layer = child->GetComponent<LayerRoom>()) layers.push_back(layer);
        ASSERT_EQ(layers.size(), 2u);
        const LevelSo* so = RoomDataTable::Instance()->Get(kKitchen);
        for (size_t i = 0; i < layers.size(); ++i) {
            const LayerDecor& decor = so->layers[i];
            EXPECT_EQ(layers[i]->spRender->sprite,
                      engine::Sprite::Load(completed ? decor.spriteNew : decor.spriteOld));
            EXPECT_EQ(layers[i]->spRender->sortingOrder, decor.orderLayer);
            EXPECT_FLOAT_EQ(layers[i]->gameObject()->localPosition().x, decor.posLayer.x);
            EXPECT_FLOAT_EQ(layers[i]->gameObject()->localPosition().y, decor.posLayer.y);
        }
        EXPECT_EQ(room->bgRoom->sprite, engine::Sprite::Load(completed ? so->imgRoomCleaned : so->imgRoomUnclean));
        // A room completed earlier gets its completion animation on entry, without waiting for the
        // effect, because the just-completed flag is not set. For the same reason the top buttons
        // stay visible in both passes.
        EXPECT_EQ(static_cast<bool>(room->_animRoom), completed);  // the completion animation of a room done earlier
        EXPECT_TRUE(room->objTopUI->activeSelf());
    }
    EXPECT_EQ(Problems(), "");
}

TEST_F(RoomSelectTest, ArrivingFromTheWonLastLevelCelebratesThenAnnouncesTheNextRoom) {
    StartGame();
    // Levels 1 to 3 are completed and level 4 is the current one, so ProgressRule::Apply completes
    // the last level and with it the room. It also sets the celebration flag and moves the current
    // room on to BathRoom.
    for (int id = 1; id <= 3; ++id) SavedLevel(id).completed = true;
    SavedLevel(4).unlocked = true;
    data->gameData.currentLevel = 4;
    ASSERT_TRUE(ProgressRule::Apply(*data));
    ASSERT_TRUE(data->showUnlockRoomAnim);
    ASSERT_EQ(data->gameData.currentRoom, LevelType::BathRoom);
    // Apply has already moved the current pair on. It is set back to the kitchen and level 4, so
    // that the room entered is the one just won.
    ProgressRule::RestorePairWhenRoomCompleted(*data, kKitchen, 4);  // the win popup's next
    EnterRoom(kKitchen);

    EXPECT_FALSE(room->objTopUI->activeSelf());
    for (int id = 1; id <= 4; ++id) {
        EXPECT_TRUE(Spot(id)->isClean);
        EXPECT_FALSE(Spot(id)->animBtnUnlockLv->gameObject()->activeSelf());
        EXPECT_FALSE(Spot(id)->imageCircle->gameObject()->activeSelf());
    }
    // The completion waits for the room-complete effect: 6.6 s over the four spots and the picture.
    EXPECT_TRUE(data->showUnlockRoomAnim);
    EXPECT_FALSE(room->_animRoom);
    // 6.5 s and then 6.65 s lie on either side of the effect's 6.6 s, so the completion must come
    // from the effect's end and not earlier.
    Run(6.5);
    EXPECT_TRUE(data->showUnlockRoomAnim) << "the completion ran before the effect ended";
    Run(0.15);
    EXPECT_FALSE(data->showUnlockRoomAnim);
    // The cleared flag must also reach the saved record, or the celebration would play again after
    // a restart.
    EXPECT_NE(SavedRecord().find("\"showUnlockRoomAnim\":false"), std::string::npos);
    EXPECT_TRUE(room->_animRoom);
    EXPECT_EQ(room->bgRoomFinish->sprite, engine::Sprite::Load("art/rooms/kitchen/cleaned.png"));

    // Counted from the entry this is 9.55 s, just before the popup is due at 6.6 + 3 = 9.6 s. The
    // next 0.2 s takes it to 9.75 s, when it has been shown once.
    Run(2.9);
    EXPECT_EQ(TopType(), PopupType::PopupNextRoom);
    EXPECT_EQ(Top()->shows, 0);  // stacked at once, shown 3 s later
    Run(0.2);
    EXPECT_EQ(Top()->shows, 1);
    platform::AdStandIn::Get().QueueInterstitial(platform::AdShowOutcome::Reward);
    // Passing true to the popup accepts the move to the next room. That triggers the interstitial,
    // then the return to the home screen.
    Top()->AcceptEvent(std::any(true));
    Frames(2);
    EXPECT_EQ(Shows(), std::vector<std::string>{"interstitial:RoomMenu_NextRoom"});
    EXPECT_EQ(FacadeShows().back(), "ShowInterstitialAdInHome:RoomMenu_NextRoom");
    EXPECT_EQ(Tracked("TrackAdInterstitial"), std::vector<std::string>{"RoomMenu_NextRoom"});
    Run(1.1);
    EXPECT_TRUE(home->isShowing);
}

TEST_F(RoomSelectTest, AfterWinningARoomAndGoingHomeTheNextRoomsSpotsStillTakeTaps) {
    StartGame();
    for (int id = 1; id <= 3; ++id) SavedLevel(id).completed = true;
    data->gameData.currentLevel = 4;
    SavedLevel(4).unlocked = true;
    ASSERT_TRUE(ProgressRule::Apply(*data));
    // Going straight home leaves BathRoom as the current room while the celebration flag still
    // belongs to the kitchen.
    ui->ActiveScreen<HomeScreen>();  // the win popup's home: the pair is not set back
    Frame();
    Run(2);
    Tap(Card(LevelType::BathRoom));
    Run(1.1);
    ASSERT_TRUE(room->isShowing);
    ASSERT_EQ(data->gameData.currentRoom, LevelType::BathRoom);
    // The flag is set, but this room is not completed. Its buttons and markers must therefore work
    // normally, and the flag must survive the visit.
    EXPECT_TRUE(room->objTopUI->activeSelf());
    EXPECT_TRUE(Spot(1)->imageCircle->gameObject()->activeSelf());
    EXPECT_TRUE(data->showUnlockRoomAnim);  // the kitchen's celebration is still owed
    Tap(TapTarget(Spot(1)));
    Run(1.1);
    EXPECT_TRUE(play->isShowing);
    EXPECT_EQ(data->gameData.currentLevel, 1);

    EnterRoom(kKitchen);  // the kitchen later: its celebration plays then
    EXPECT_TRUE(data->showUnlockRoomAnim);
    // Just beyond the 6.6 s effect, whose end clears the flag. The top buttons remain hidden after
    // that, because the move to the next room comes next.
    Run(6.7);
    EXPECT_FALSE(data->showUnlockRoomAnim);
    EXPECT_FALSE(room->objTopUI->activeSelf());
}

TEST_F(RoomSelectTest, HouseWorkShowsItsSpecialCardsAndTwoComingSoonCards) {
    // Unlocking the room also makes its first level playable, while level 3 stays locked. With
    // level 2 completed, the three cards cover all three states.
    data->gameData.UnlockRoom(LevelType::HouseWork);
    SavedLevel(2, LevelType::HouseWork).completed = true;
    StartGame();
    EnterRoom(LevelType::HouseWork);
    EXPECT_FALSE(room->scrollNormalRoom->activeSelf());
    EXPECT_TRUE(room->scrollSpecialRoom->activeSelf());
    // The coming-soon cards are children of the view only. They are not entered in the level list,
    // so the two counts differ by two.
    ASSERT_EQ(room->levels.size(), 3u);
    EXPECT_EQ(room->viewPortSpecialLv->childCount(), 5u);  // three levels, two coming soon
    LevelItem* playable = Spot(1);
    LevelItem* cleaned = Spot(2);
    LevelItem* locked = Spot(3);
    EXPECT_TRUE(playable->playImg->gameObject()->activeSelf());
    EXPECT_FALSE(playable->lockImg->gameObject()->activeSelf());
    // A cleaned card shows neither the play nor the lock picture.
    EXPECT_FALSE(cleaned->playImg->gameObject()->activeSelf());
    EXPECT_FALSE(cleaned->lockImg->gameObject()->activeSelf());
    EXPECT_TRUE(locked->lockImg->gameObject()->activeSelf());
    EXPECT_EQ(locked->txtLevel->text, CustomLocalization::Get("level_title") + " 3");

    // Unlike a locked spot in the kitchen, a locked card here offers no unlock popup and does
    // nothing.
    Tap(locked);
    Run(0.5);
    EXPECT_TRUE(room->isShowing);
    EXPECT_EQ(TopType(), PopupType::None);
    Tap(playable);
    Run(1.1);
    EXPECT_TRUE(play->isShowing);
    EXPECT_EQ(data->gameData.currentRoom, LevelType::HouseWork);
    EXPECT_EQ(data->gameData.currentLevel, 1);

    EnterRoom(LevelType::HouseWork);  // the next visit replaces the cards
    EXPECT_EQ(room->levels.size(), 3u);
    // Destroyed cards may still be listed as children, so only live ones are counted. Five, not
    // ten, means the old cards were replaced.
    size_t live = 0;
    for (auto* child : room->viewPortSpecialLv->children()) live += child->IsDestroyed() ? 0 : 1;
    EXPECT_EQ(live, 5u);
}

TEST_F(RoomSelectTest, FirstVisitFramesLevelOneAndTheHoleActsAsItsButton) {
    // Only this tutorial is switched on; the others stay marked as shown.
    data->isShowEnterLvTu = false;
    StartGame();
    EnterRoom(kKitchen);
    EXPECT_TRUE(tutorial->panelFocus->activeSelf());
    // Entering opens the focus panel but does not yet mark the tutorial as shown. The flag turns
    // true within the following second.
    EXPECT_FALSE(data->isShowEnterLvTu);
    Run(1.0);
    EXPECT_TRUE(data->isShowEnterLvTu);
    const engine::Vec2 hole = tutorial->holeBtn->gameObject()->GetComponent<engine::RectTransform>()->ScreenPosition();
    const engine::Vec2 spot = engine::Camera::MainWorldToScreen(Spot(1)->gameObject()->position().xy());
    EXPECT_NEAR(hole.x, spot.x, 1);
    // 0.2 units are 20 px at 100 px to the unit. Screen y grows downwards, so a point higher in
    // the world has the smaller y.
    EXPECT_NEAR(hole.y, spot.y - 20, 1);  // offset (0, 0.2) world units up
    Run(1.5);
    EXPECT_TRUE(tutorial->hand->activeSelf());
    EXPECT_EQ(tutorial->hintFocus.get(), Spot(1)->imageCircle->gameObject());
    // The tap goes to the hole's screen position, not to the spot, and must still start level 1 as
    // a tap on the marker would.
    TapAt(hole);
    Run(1.1);
    EXPECT_TRUE(play->isShowing);
    EXPECT_EQ(data->gameData.currentLevel, 1);
}

TEST_F(RoomSelectTest, ReplayTutorialFramesLevelTwoWithItsMessage) {
    data->isShowPlayAgainTu = false;
    SavedLevel(1).completed = true;
    SavedLevel(2).completed = true;
    SavedLevel(2).unlocked = true;
    // Level 3 is unlocked and not yet cleaned, which makes it the level the idle hand would
    // choose. The last check depends on this.
    SavedLevel(3).unlocked = true;
    StartGame();
    EnterRoom(kKitchen);
    EXPECT_TRUE(tutorial->panelFocus->activeSelf());
    Run(1.5 + Tutorial::kButtonArmSeconds);  // the hand points once the hole takes taps
    EXPECT_TRUE(data->isShowPlayAgainTu);
    // The focus is the spot's own object and not its marker, because a cleaned spot has its marker
    // hidden.
    EXPECT_EQ(tutorial->hintFocus.get(), Spot(2)->gameObject());
    EXPECT_TRUE(tutorial->panelMessage->activeSelf());
    EXPECT_EQ(tutorial->txtMessage->text, CustomLocalization::Get("replay_guide"));
    // Longer than the 10 s after which the idle hand appears. If it were not held back, the focus
    // would move from level 2 to level 3.
    Run(10);
    EXPECT_EQ(tutorial->hintFocus.get(), Spot(2)->gameObject());  // no idle pointer on top of it
}

TEST_F(RoomSelectTest, IdleHandPointsAtTheFirstLevelStillToCleanAfterTenSeconds) {
    SavedLevel(1).completed = true;
    // Levels 2 and 3 can both be played, so the test shows that the hand takes the first of them
    // and passes over the completed level 1.
    SavedLevel(2).unlocked = true;
    SavedLevel(3).unlocked = true;
    StartGame();
    EnterRoom(kKitchen);
    Run(9.9);
    EXPECT_FALSE(tutorial->hand->activeSelf());
    // The two runs end at 9.9 s and 10.1 s, on either side of the 10 s delay.
    Run(0.2);
    ASSERT_TRUE(tutorial->hand->activeSelf());
    EXPECT_EQ(tutorial->hintFocus.get(), Spot(2)->imageCircle->gameObject());
    // The hand is placed under the room's view port, so it moves together with the room picture
    // and keeps pointing at the spot.
    EXPECT_EQ(tutorial->hand->parent(), room->viewPort.get());
}

TEST_F(RoomSelectTest, SpaceReplaysTheCelebrationAndItsAnimationGoesAfterFifteenSeconds) {
    // The room is completed but the just-completed flag is off, so entering it starts no
    // celebration. Only the Space key does.
    for (DataLevel& level : SavedRoom(kKitchen).levels) level.completed = true;
    SavedRoom(kKitchen).completed = true;
    StartGame();
    EnterRoom(kKitchen);
    world.input().InjectKey(engine::Key::Space);
    Frames(2);
    Run(6.6);  // the room-complete effect replays over the picture and the four spots
    ASSERT_TRUE(room->_animRoom);
    // A separate reference is kept to watch this very object, whatever the screen later does with
    // its own field.
    const engine::Ref<engine::SceneObject> anim = room->_animRoom;
    EXPECT_TRUE(room->IsRoutineRunning(room->hideAnim));
    // The animation is still alive after 14.8 s and gone at 15.1 s, on either side of the 15 s
    // limit kept by the hideAnim routine.
    Run(14.8);
    EXPECT_TRUE(anim);
    Run(0.3);
    EXPECT_FALSE(anim);
    // The replay leaves the flag off, so a later visit owes no further celebration.
    EXPECT_FALSE(data->showUnlockRoomAnim);
}

}  // namespace
}  // namespace home_room_test
