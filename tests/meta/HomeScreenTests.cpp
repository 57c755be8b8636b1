// The home screen and its room cards through the game scene's template and the real frame loop.
#include <algorithm>

#include "HomeRoomTestSupport.h"

namespace home_room_test {
namespace {

// Saved state and flags are written into data before the home screen is shown, then time is
// stepped with Frame() and Run(), so the delays asserted below are game time and not wall time.
class HomeScreenTest : public HomeRoomTest {
protected:
    // With the flag already true the first-launch tutorial stays away from tests that are not
    // about it. The tutorial test turns it back to false before StartGame().
    void SetUp() override { data->isShowEnterRoomTu = true; }

    // Gives a reference into the live game data, so a write through it is what the cards read. The
    // pointer is dereferenced unchecked, so the type must have a room; None is no valid argument.
    DataRoom& Saved(LevelType type) { return *data->gameData.GetRoom(type); }
    // A null component counts as not shown. activeInHierarchy also makes a component under an
    // inactive parent count as hidden, which activeSelf would miss.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // Alpha is left out of the comparison, so a faded label still matches its colour.
    static bool SameColor(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
    }
    // Taps the card's "this one" or "all" unlock for one rewarded ad that rewards.
    void WatchUnlockAd(bool all) {
        // A card must have been tapped first, so that its popup is on top. The MetaPopup alias may
        // stand at the end of the class because member function bodies are compiled once the class
        // is complete.
        MetaPopup* popup = Top();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(popup);
        // The outcome is queued before the press, since the press is what requests the ad.
        platform::AdStandIn::Get().QueueRewarded(platform::AdShowOutcome::Reward);
        popup->Press(all);
        Frames(3);
    }
    // The hand leaves the card's name readable: its picture and the label do not overlap on screen.
    void ExpectHandClearOfTheName(const RoomItem* card) const {
        ASSERT_TRUE(card && card->txtRoomName);
        const engine::Rect hand = tutorial->hand->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Rect name = card->txtRoomName->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
        // Two rectangles overlap only if their spans cross on both axes. The comparisons are
        // strict, so touching edges are clear: a hand spanning x 100 to 200 beside a name starting
        // at 200 gives 200 < 200, which is false.
        const bool overlap = hand.x < name.xMax() && name.x < hand.xMax() && hand.y < name.y + name.height &&
                             name.y < hand.y + hand.height;
        EXPECT_FALSE(overlap) << "hand at " << hand.x << "," << hand.y << " size " << hand.width << "x" << hand.height
                              << ", name at " << name.x << "," << name.y << " size " << name.width << "x" << name.height;
    }
    using MetaPopup = HomeRoomTestPopup;
};

// The animation expected on the card. Both lay imgRoomAnim over the card's picture: Unlock with
// bgRoom[2], Complete with bgRoom[1]. Complete also switches on the unlockAnim object.
enum class Anim { None, Unlock, Complete };

// One row of the table: first the room's state and the flags put in, then what the card shows one
// frame later, then the flags left once an animation has had time to end.
struct CardCase {
    const char* name;
    bool unlocked, completed;
    bool homeAnim;        // showUnlockHomeRoomAnim
    LevelType next;       // unlockNextRoomType
    LevelType completedRoom;  // unlockRoomType
    // In the table 1 goes with a locked room, 0 with an open one and -1 with a completed one.
    int isActive;
    size_t picture;  // bgRoom index the card shows first
    // Whether the padlock shows at first. A room that was just unlocked still starts with it,
    // because the animation is what takes it away.
    bool lock;
    bool grey;       // name colour at first
    Anim anim;
    // The switch and the two room types as they must stand after the animation. A card clears just
    // the flag that names it, and the switch goes off once neither flag names a room.
    bool homeAnimAfter;
    LevelType nextAfter, completedRoomAfter;
};

constexpr LevelType kBath = LevelType::BathRoom;
constexpr LevelType kNone = LevelType::None;
constexpr LevelType kGarden = LevelType::Garden;
constexpr LevelType kLiving = LevelType::LivingRoom;

// An animation needs three things to agree: the switch is on, the flag names this room, and the
// room's state fits that flag. In "just completed" the bathroom's flag is cleared but the garden's
// is still waiting, so the switch stays on. Where nothing plays, the flags come out as they went
// in.
const CardCase kCards[] = {
    {"locked", false, false, false, kNone, kNone, 1, 2, true, true, Anim::None, false, kNone, kNone},
    {"open", true, false, false, kNone, kNone, 0, 1, false, false, Anim::None, false, kNone, kNone},
    {"completed", true, true, false, kNone, kNone, -1, 0, false, false, Anim::None, false, kNone, kNone},
    {"just unlocked", true, false, true, kBath, kNone, 0, 1, true, true, Anim::Unlock, false, kNone, kNone},
    {"just completed", true, true, true, kGarden, kBath, -1, 0, false, false, Anim::Complete, true, kGarden, kNone},
    {"locked names as next: no animation", false, false, true, kBath, kNone, 1, 2, true, true, Anim::None, true, kBath,
     kNone},
    {"open names as completed: no animation", true, false, true, kNone, kBath, 0, 1, false, false, Anim::None, true, kNone,
     kBath},
    {"flags without the switch", true, true, false, kBath, kBath, -1, 0, false, false, Anim::None, false, kBath, kBath},
};

TEST_F(HomeScreenTest, CardLooksAnimationsAndFlagsFollowTheRoomAndTheFlags) {
    for (const CardCase& c : kCards) {
        // Adds the row's name to any failure in this round, as all rows share the same assertions.
        SCOPED_TRACE(c.name);
        data->gameData.GetRoom(kBath)->unlocked = c.unlocked;
        data->gameData.GetRoom(kBath)->completed = c.completed;
        data->showUnlockHomeRoomAnim = c.homeAnim;
        data->unlockNextRoomType = c.next;
        data->unlockRoomType = c.completedRoom;
        // The first round builds the scene; later rounds show the home screen again in the same
        // scene, which makes the cards read the new state. The data must therefore be written
        // above this line.
        if (!ui) StartGame(); else ui->ActiveScreen<HomeScreen>();
        Frame();
        RoomItem* card = Card(kBath);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->isActive, c.isActive);
        EXPECT_EQ(card->imgRoom->sprite, card->bgRoom[c.picture].Shared());
        // Without this check two null sprites would compare equal above and hide a picture that
        // failed to load.
        EXPECT_TRUE(card->imgRoom->sprite);
        EXPECT_EQ(Shown(card->lockImg.get()), c.lock);
        EXPECT_TRUE(SameColor(card->txtRoomName->color, c.grey ? RoomItem::kNameLocked : RoomItem::kNameOpen));
        // The button is off for as long as an animation plays, so a card cannot be tapped halfway
        // through it.
        EXPECT_EQ(card->btn->interactable, c.anim == Anim::None);
        EXPECT_EQ(Shown(card->imgRoomAnim.get()), c.anim != Anim::None);
        EXPECT_EQ(card->unlockAnim->activeInHierarchy(), c.anim == Anim::Complete);
        if (c.anim == Anim::Unlock) {
            EXPECT_EQ(card->imgRoomAnim->sprite, card->bgRoom[2].Shared());
        }
        if (c.anim == Anim::Complete) {
            EXPECT_EQ(card->imgRoomAnim->sprite, card->bgRoom[1].Shared());
        }

        // Long enough for either animation. The unlock shake alone takes 0.5 + 5 x 0.075 = 0.875
        // s, and the padlock's pop comes after it.
        Run(1.7);
        EXPECT_TRUE(card->btn->interactable);
        EXPECT_FALSE(Shown(card->imgRoomAnim.get()));
        EXPECT_FALSE(card->IsAnimating());
        EXPECT_EQ(data->showUnlockHomeRoomAnim, c.homeAnimAfter);
        EXPECT_EQ(data->unlockNextRoomType, c.nextAfter);
        EXPECT_EQ(data->unlockRoomType, c.completedRoomAfter);
        if (c.anim == Anim::Unlock) {
            // The padlock's alpha is checked, not its active state: it ends faded out.
            EXPECT_NEAR(card->lockImg->alpha(), 0, 1e-3f);
            EXPECT_TRUE(SameColor(card->txtRoomName->color, RoomItem::kNameOpen));
        }
    }
    EXPECT_EQ(Problems(), "");
}

// Samples the card on every frame, because the end state alone would not show how far or how often
// the padlock swung.
TEST_F(HomeScreenTest, UnlockAnimationSwingsThePadlockThenPopsItAndUncoversTheOpenPicture) {
    Saved(kBath).unlocked = true;
    data->showUnlockHomeRoomAnim = true;
    data->unlockNextRoomType = kBath;
    StartGame();
    RoomItem* card = Card(kBath);
    engine::SceneObject* lock = card->lockImg->gameObject();
    float low = 0, high = 0;
    int swings = 0;
    float last = 0;
    float pictureAlpha = 1;  // the card's pictures stay opaque: nothing behind the card shows through
    for (int i = 0; i < 60; ++i) {  // the shake: 0.5 s wait, then 5 x 0.075 s
        Frame();
        // Keeps the lowest opacity seen on either picture. Tint and colour alpha multiply, so the
        // result stays 1 only if both factors stay 1 on every frame.
        pictureAlpha = std::min({pictureAlpha, card->imgRoom->tint().a * card->imgRoom->color.a,
                                 card->imgRoomAnim->tint().a * card->imgRoomAnim->color.a});
        const float r = lock->localRotation();
        low = std::min(low, r);
        high = std::max(high, r);
        // Counts a change of side, ignoring angles within one degree of rest. last starts at 0,
        // which counts as not positive, so the first swing to -20 adds nothing; the five swings
        // after it give 5.
        if ((r > 0) != (last > 0) && std::abs(r) > 1) ++swings;
        // Updated after the comparison and only beyond one degree, so passing through zero does
        // not lose the side the padlock came from.
        if (std::abs(r) > 1) last = r;
    }
    EXPECT_NEAR(low, -20, 0.5f);
    EXPECT_NEAR(high, 20, 0.5f);
    EXPECT_EQ(swings, 5);  // -20 +20 -20 +20 -20 +20
    // By now the shake is over and the pop has begun, so the rotation is back at rest while the
    // scale is still growing.
    EXPECT_FLOAT_EQ(lock->localRotation(), 0);
    EXPECT_GT(lock->localScale().x, 1.5f);  // popping to 3.5
    EXPECT_GT(card->imgRoomAnim->fillAmount, 0);
    EXPECT_FLOAT_EQ(pictureAlpha, 1);
    Run(0.8);
    EXPECT_FALSE(card->imgRoomAnim->gameObject()->activeSelf());
    EXPECT_TRUE(card->btn->interactable);
    EXPECT_GE(Played(AudioClipId::Blink1), 1);
}

// Two cards animate off one shared switch. Neither may turn it off in a way that stops the other,
// and both flags must be used up at the end.
TEST_F(HomeScreenTest, ComingHomeAfterARoomPlaysItsCompletionAndTheNextRoomsUnlockTogether) {
    Saved(LevelType::Kitchen).completed = true;
    Saved(kBath).unlocked = true;
    data->showUnlockHomeRoomAnim = true;
    data->unlockRoomType = LevelType::Kitchen;
    data->unlockNextRoomType = kBath;
    StartGame();
    EXPECT_TRUE(Card(LevelType::Kitchen)->IsAnimating());
    EXPECT_TRUE(Card(kBath)->IsAnimating());
    // A room that no flag names stays still although the switch is on.
    EXPECT_FALSE(Card(LevelType::LivingRoom)->IsAnimating());
    Run(2);
    EXPECT_FALSE(Card(LevelType::Kitchen)->IsAnimating());
    EXPECT_FALSE(Card(kBath)->IsAnimating());
    EXPECT_FALSE(data->showUnlockHomeRoomAnim);
    EXPECT_EQ(data->unlockRoomType, kNone);
    EXPECT_EQ(data->unlockNextRoomType, kNone);
}

TEST_F(HomeScreenTest, OneAdUnlocksTheRoomAndEntersIt) {
    StartGame();
    Tap(Card(kBath));
    ASSERT_EQ(TopType(), PopupType::PopupUnlockRoomByAd);
    EXPECT_EQ(Top()->message, CustomLocalization::Get("unlock_room_by_ad"));
    EXPECT_FALSE(Top()->message.empty());
    EXPECT_EQ(Top()->adCountText, "0/3");
    EXPECT_TRUE(Top()->hasPicture);  // the room's semi-clean picture
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);  // typed open

    WatchUnlockAd(false);
    // The whole list is compared, so a second ad or another placement fails too.
    EXPECT_EQ(Shows(), std::vector<std::string>{"rewarded:HomeMenu_UnlockRoom"});
    EXPECT_EQ(FacadeShows(), std::vector<std::string>{"ShowRewardedAd:HomeMenu_UnlockRoom"});
    EXPECT_EQ(Tracked("TrackAdReward"), std::vector<std::string>{"HomeMenu_UnlockRoom"});
    EXPECT_EQ(Card(kBath)->adCount, 1);
    EXPECT_TRUE(Saved(kBath).unlocked);
    // Unlocking a room also opens its first level, so there is something to play on entering.
    EXPECT_TRUE(data->gameData.GetLevel(kBath, 1)->unlocked);
    EXPECT_NE(SavedRecord().find("\"unlocked\":true"), std::string::npos);
    EXPECT_EQ(data->gameData.currentRoom, kBath);
    EXPECT_TRUE(Card(kBath)->IsAnimating());

    Run(2.2);
    EXPECT_TRUE(home->isShowing);  // the room opens 2.3 s after the ad, under the one-second cover
    // 2.2 + 1.2 = 3.4 s after the ad, just past the 2.3 s delay plus the one-second cover, 3.3 s
    // together.
    Run(1.2);
    EXPECT_TRUE(room->isShowing);
    EXPECT_FALSE(home->isShowing);
    EXPECT_EQ(data->gameData.currentRoom, kBath);
    EXPECT_FALSE(data->showUnlockHomeRoomAnim);
}

TEST_F(HomeScreenTest, ThreeAdsUnlockEveryRoomAndTheCountShowsInThePopup) {
    StartGame();
    Tap(Card(kLiving));
    WatchUnlockAd(true);
    ASSERT_EQ(TopType(), PopupType::PopupUnlockRoomByAd);
    EXPECT_EQ(Top()->adCountText, "1/3");
    // The first two ads only raise the count; nothing is unlocked until the third.
    EXPECT_FALSE(Saved(kLiving).unlocked);
    WatchUnlockAd(true);
    ASSERT_EQ(TopType(), PopupType::PopupUnlockRoomByAd);
    EXPECT_EQ(Top()->adCountText, "2/3");
    WatchUnlockAd(true);
    EXPECT_EQ(TopType(), PopupType::None);

    const std::vector<std::string> shows{"rewarded:HomeMenu_UnlockAllRooms_1", "rewarded:HomeMenu_UnlockAllRooms_2",
                                         "rewarded:HomeMenu_UnlockAllRooms_3"};
    EXPECT_EQ(Shows(), shows);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(FacadeShows(), (std::vector<std::string>{"ShowRewardedAd:HomeMenu_UnlockAllRooms_1",
                                                       "ShowRewardedAd:HomeMenu_UnlockAllRooms_2",
                                                       "ShowRewardedAd:HomeMenu_UnlockAllRooms_3"}));
    EXPECT_EQ(Tracked("TrackAdReward"), (std::vector<std::string>{"HomeMenu_UnlockAllRooms_1", "HomeMenu_UnlockAllRooms_2",
                                                 "HomeMenu_UnlockAllRooms_3"}));
    for (const DataRoom& r : data->gameData.rooms) EXPECT_TRUE(r.unlocked) << LevelTypeName(r.type);
    // Only the tapped card animates; the others turn straight to their open look.
    EXPECT_TRUE(Card(kLiving)->IsAnimating());
    EXPECT_FALSE(Card(kBath)->IsAnimating());
    EXPECT_EQ(Card(kBath)->isActive, 0);
    // Longer than the 2.3 s after which a single unlock would enter its room.
    Run(2.5);
    EXPECT_EQ(Played(AudioClipId::Transition), 0);  // no room is entered
    EXPECT_TRUE(home->isShowing);
    EXPECT_EQ(data->gameData.currentRoom, kLiving);
}

// Both buttons raise the same count, but the button pressed last decides the placement and what is
// unlocked. The count reaches 2 + 1 = 3 here, yet the other rooms stay locked.
TEST_F(HomeScreenTest, TwoAdsForAllThenTheOneRoomButtonReportsTheOneRoomPlacement) {
    StartGame();
    Tap(Card(kBath));
    WatchUnlockAd(true);
    WatchUnlockAd(true);
    WatchUnlockAd(false);
    EXPECT_EQ(Card(kBath)->adCount, 3);
    EXPECT_EQ(Tracked("TrackAdReward").back(), "HomeMenu_UnlockRoom");
    EXPECT_TRUE(Saved(kBath).unlocked);
    EXPECT_FALSE(Saved(kGarden).unlocked);
}

TEST_F(HomeScreenTest, WithoutARewardedAdTheRoomStaysLockedAndAToastSaysSo) {
    StartGame();
    Tap(Card(kBath));
    // Queued as a failure before the press, so the request ends without a reward: no count, no
    // unlock and no tracking call.
    platform::AdStandIn::Get().QueueRewarded(platform::AdShowOutcome::Fail);
    Top()->Press(false);
    Frames(3);
    EXPECT_EQ(Card(kBath)->adCount, 0);
    EXPECT_FALSE(Saved(kBath).unlocked);
    EXPECT_EQ(Tracker::CallCount("TrackAdReward"), 0u);
    EXPECT_EQ(TopType(), PopupType::None);
    ASSERT_TRUE(PopupUtility::GetPopupLiteMessage());
    EXPECT_TRUE(home->isShowing);
}

TEST_F(HomeScreenTest, AnEnterRoomThatComesDueAfterLeavingTheHomeScreenDoesNothing) {
    StartGame();
    Tap(Card(kBath));
    WatchUnlockAd(false);
    Tap(Card(LevelType::Kitchen));  // the player goes into the kitchen before the 2.3 s are up
    // Just past the one-second cover, so the kitchen is open while the bathroom's delayed entry is
    // still pending.
    Run(1.1);
    ASSERT_TRUE(room->isShowing);
    EXPECT_EQ(data->gameData.currentRoom, LevelType::Kitchen);
    // 1.1 + 3 = 4.1 s passes both the 2.3 s delay and the cover that would follow it.
    Run(3);
    EXPECT_TRUE(room->isShowing);
    EXPECT_EQ(data->gameData.currentRoom, LevelType::Kitchen);
    // One transition sound, the kitchen's; a late entry into the bathroom would add a second.
    EXPECT_EQ(Played(AudioClipId::Transition), 1);
}

TEST_F(HomeScreenTest, FirstLaunchTutorialFramesTheFirstUnlockedCardAndItsHolePassesTheTap) {
    data->isShowEnterRoomTu = false;
    StartGame();
    EXPECT_TRUE(tutorial->panelFocus->activeSelf());
    // The flag is still false while the tutorial has only begun. It turns true within the next 1.6
    // s.
    EXPECT_FALSE(data->isShowEnterRoomTu);
    Run(1.6);
    EXPECT_TRUE(data->isShowEnterRoomTu);
    engine::SceneObject* hole = tutorial->holeBtn->gameObject();
    const engine::Vec2 at = hole->GetComponent<engine::RectTransform>()->ScreenPosition();
    const engine::Vec2 cardAt = Card(LevelType::Kitchen)->gameObject()->GetComponent<engine::RectTransform>()->ScreenPosition();
    EXPECT_NEAR(at.x, cardAt.x, 1);
    EXPECT_NEAR(at.y, cardAt.y, 1);
    Run(1.0);  // the hole's button reacts after a second
    EXPECT_TRUE(tutorial->hand->activeSelf());
    ExpectHandClearOfTheName(Card(LevelType::Kitchen));
    // Taps the screen position and not the card, so the press has to go through the tutorial's
    // hole as a player's would.
    TapAt(at);
    Run(1.1);
    EXPECT_TRUE(room->isShowing);
    EXPECT_EQ(data->gameData.currentRoom, LevelType::Kitchen);
}

TEST_F(HomeScreenTest, IdleHandPointsAtTheNextRoomToCleanAndTheFirstScrollHidesIt) {
    Saved(LevelType::Kitchen).completed = true;
    Saved(kBath).unlocked = true;
    StartGame();
    Run(9.9);
    EXPECT_FALSE(tutorial->hand->activeSelf());
    // 9.9 + 0.2 = 10.1 s, so the two checks close in on the ten-second idle delay from both sides.
    Run(0.2);
    ASSERT_TRUE(tutorial->hand->activeSelf());
    // The kitchen is completed, so the hint passes over it to the unlocked bathroom.
    EXPECT_EQ(tutorial->hintFocus.get(), Card(kBath)->gameObject());
    EXPECT_EQ(tutorial->hand->parent(), home->viewPort.get());
    ExpectHandClearOfTheName(Card(kBath));

    const engine::Vec2 from = Card(LevelType::LivingRoom)->gameObject()->GetComponent<engine::RectTransform>()->ScreenPosition();
    world.input().InjectPointerDown(from);
    Frame();
    // Ten moves of 20 with a frame after each, so the input is seen as a drag of 200 and not as
    // one jump.
    for (int i = 1; i <= 10; ++i) {
        world.input().InjectPointerMove(from + engine::Vec2{0, -20.0f * i});
        Frame();
    }
    // Released where the last move ended, so letting go adds no movement.
    world.input().InjectPointerUp(from + engine::Vec2{0, -200});
    Frames(2);
    EXPECT_FALSE(tutorial->hand->activeSelf());
}

TEST_F(HomeScreenTest, LeavingWithinTenSecondsMeansNoHand) {
    data->isShowEnterLvTu = true;  // the room screen's own tutorials stay out of the way
    data->isShowPlayAgainTu = true;
    StartGame();
    Run(5);
    Tap(Card(LevelType::Kitchen));
    // 5 + 5.5 = 10.5 s since the start: the hand would be due by now had the player stayed on the
    // home screen.
    Run(5.5);
    EXPECT_TRUE(room->isShowing);
    EXPECT_FALSE(tutorial->hand->activeSelf());
}

TEST_F(HomeScreenTest, SettingsOpensItsPopupAndTheCatMeows) {
    StartGame();
    Frame();
    // Taken before any tap, so the meow of the first frame is not mistaken for the cat button's.
    const int meows = Played(AudioClipId::MeoKeu1);  // one on the screen's first frame
    EXPECT_EQ(meows, 1);
    Run(0.5);  // the one-shot is skipped while the effects source still plays
    Tap(home->catButton.get());
    EXPECT_EQ(Played(AudioClipId::MeoKeu1), 2);
    Tap(home->settingButton.get());
    EXPECT_EQ(TopType(), PopupType::PopupSettingGame);
    EXPECT_GE(Played(AudioClipId::ClickBtn), 1);
}

}  // namespace
}  // namespace home_room_test
