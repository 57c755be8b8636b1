#pragma once
// A player's road through the game on top of WholeGameTest, by injected taps only: the home screen's
// room cards, a room's level spots (the house-work room's cards), the first-launch guides, the
// built-in player's win of the level in play and the win popup's "next". A test ad that shows on the
// way is closed with its own close button, as a player closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "core/LevelType.h"
#include "core/PlayerData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GamePlayScreen.h"
#include "gameplay/Tutorial.h"
#include "meta/HomeScreen.h"
#include "meta/LevelItem.h"
#include "meta/PopupRate.h"
#include "meta/PopupWin.h"
#include "meta/RoomItem.h"
#include "meta/RoomSelect.h"
#include "platform/DemoAdView.h"
#include "tests/support/WholeGameTestSupport.h"
#include "tools/autoplay/Autoplayer.h"

namespace whole_game {

class RoomFlowTest : public WholeGameTest {
protected:
    RoomItem* Card(LevelType type) const {
        if (auto* home = Screen<HomeScreen>())
            for (const auto& ref : home->liRoomItems)
                if (RoomItem* card = ref.get(); card && card->levelType == type) return card;
        return nullptr;
    }
    // The room screen's card of that level: a spot, or a house-work card.
    LevelItem* Spot(int index) const {
        if (auto* room = Screen<RoomSelect>())
            for (const auto& ref : room->levels)
                if (LevelItem* item = ref.get(); item && item->levelData.index == index) return item;
        return nullptr;
    }
    bool InRoom(LevelType type) const {
        return Showing<RoomSelect>() && PlayerData::current && PlayerData::current->gameData.currentRoom == type &&
               Spot(1) != nullptr;
    }

    // The test ad on screen, if one shows.
    platform::DemoAdView* ShownAd() {
        for (platform::DemoAdView* ad : world().FindAll<platform::DemoAdView>())
            if (ad && ad->gameObject()->activeInHierarchy()) return ad;
        return nullptr;
    }
    // Taps the close button of the test ad that shows; false when none shows.
    bool CloseShownAd() {
        platform::DemoAdView* ad = ShownAd();
        if (!ad) return false;
        engine::SceneObject* close = ad->gameObject()->Find("Close");
        EXPECT_TRUE(close) << "the test ad has no close button";
        if (!close) return false;
        ++adsClosed;
        TapAt(engine::RectTransform::Of(close)->ScreenPosition());
        return true;
    }
    // RunUntil, closing every test ad that shows meanwhile.
    bool RunPastAdsUntil(const std::function<bool()>& done, double seconds) {
        return RunUntil(
            [&] {
                if (CloseShownAd()) return false;
                return done();
            },
            seconds);
    }

    // The tutorial hand shows and travels its path.
    static bool HandGuides() {
        Tutorial* tutorial = Tutorial::Instance();
        return tutorial && tutorial->hand && tutorial->hand->activeInHierarchy() && tutorial->isMoving;
    }
    // A first-launch tutorial's focus panel takes taps only in its hole, once its hand points and
    // the hole's button is armed; a player waits for that too.
    void WaitForTutorial(const char* step) {
        Tutorial* tutorial = Tutorial::Instance();
        if (!tutorial) return;
        auto ready = [tutorial] {
            engine::SceneObject* panel = tutorial->panelFocus.get();
            if (!panel || !panel->activeInHierarchy()) return true;
            engine::Button* hole = tutorial->holeBtn.get();
            return tutorial->isPointing && hole && hole->interactable;
        };
        ASSERT_TRUE(RunUntil(ready, 10)) << step << ": the tutorial's focus panel never let a tap through";
    }
    // A guide whose hole lies away from `target` (the replay guide over a cleaned spot) takes taps only in
    // its hole: a player taps the hole, which closes it, before tapping the target.
    void CloseGuideElsewhere(engine::Vec2 target, const char* step) {
        Tutorial* tutorial = Tutorial::Instance();
        engine::SceneObject* panel = tutorial ? tutorial->panelFocus.get() : nullptr;
        engine::Button* hole = tutorial ? tutorial->holeBtn.get() : nullptr;
        if (!panel || !panel->activeInHierarchy() || !hole) return;
        const engine::Vec2 holeAt = engine::RectTransform::Of(hole->gameObject())->ScreenPosition();
        if (engine::Vec2::Distance(holeAt, target) < 100) return;
        TapAt(holeAt);
        ASSERT_TRUE(RunUntil([&] { return !panel->activeInHierarchy(); }, 5)) << step << ": the guide did not close";
    }
    // Where a tap lands on a level card: the spot's collider as the main camera shows it, or the centre
    // of a house-work card.
    engine::Vec2 CardPoint(const LevelItem* item) const {
        if (const engine::BoxCollider2D* area = item->transformLevel.get(); area && engine::Camera::Main()) {
            const engine::Vec3 centre = area->gameObject()->TransformPoint({area->offset().x, area->offset().y, 0});
            return engine::Camera::Main()->WorldToScreen(centre);
        }
        const engine::SceneObject* card = item->itemBtn ? item->itemBtn->gameObject() : item->gameObject();
        return engine::RectTransform::Of(const_cast<engine::SceneObject*>(card))->ScreenPosition();
    }

    // A finger drag from `from` to `to` over a few frames.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 12) {
        world().input().InjectPointerDown(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            world().input().InjectPointerMove(from + (to - from) * (static_cast<float>(i) / frames));
            Frame();
        }
        world().input().InjectPointerUp(to);
        Frame();
    }
    engine::Vec2 CardCentre(LevelType type) {
        RoomItem* card = Card(type);
        engine::SceneObject* target = card->btn ? card->btn->gameObject() : card->gameObject();
        return engine::RectTransform::Of(target)->ScreenPosition();
    }
    // Scrolls the home screen's room list until the card lies well inside the screen.
    void ScrollToCard(LevelType type, const char* step) {
        for (int i = 0; i < 6; ++i) {
            const float y = CardCentre(type).y;
            if (y > 400 && y < 1500) return;
            const float shift = std::clamp(950 - y, -700.0f, 700.0f);  // list content follows the finger
            Drag({540, 950 - shift / 2}, {540, 950 + shift / 2});
            Run(1.0);  // the list comes to rest
        }
        FAIL() << step << ": the room list never brought the " << LevelTypeName(type) << " card into view (at y "
               << CardCentre(type).y << ")";
    }

    // Taps a room card once it is open and still (scrolling the list to it); then waits for its room screen.
    void EnterRoom(LevelType type, const char* step) {
        ASSERT_TRUE(RunPastAdsUntil([&] { return Showing<HomeScreen>() && Card(type); }, 10))
            << step << ": no home screen; " << State();
        RoomItem* card = Card(type);
        EXPECT_EQ(card->isActive, 0) << step << ": the card is not open";
        ASSERT_TRUE(RunPastAdsUntil([&] { return !Card(type)->IsAnimating(); }, 10)) << step << ": the card never settled";
        WaitForTutorial(step);
        ScrollToCard(type, step);
        if (HasFatalFailure()) return;
        TapAt(CardCentre(type));
        ASSERT_TRUE(RunPastAdsUntil([&] { return InRoom(type) && !Showing<HomeScreen>(); }, 10))
            << step << ": the tap did not enter " << LevelTypeName(type) << "; " << State();
    }

    // Taps the room's card of that level once it is playable; then waits for its level on the
    // gameplay screen.
    void PlaySpot(LevelType type, int index, const char* step) {
        ASSERT_TRUE(RunPastAdsUntil([&] { return Spot(index) && Spot(index)->canInteract; }, 5))
            << step << ": the spot is not playable; " << State();
        EXPECT_FALSE(Spot(index)->isClean) << step << ": the spot reads as cleaned";
        WaitForTutorial(step);
        CloseGuideElsewhere(CardPoint(Spot(index)), step);
        TapAt(CardPoint(Spot(index)));
        auto* play = Screen<GamePlayScreen>();
        ASSERT_TRUE(play) << step << ": no gameplay screen";
        ASSERT_TRUE(RunPastAdsUntil([&] { return play->isShowing && play->curLvTemplate; }, 10))
            << step << ": the spot did not start its level; " << State();
        EXPECT_EQ(PlayerData::current->gameData.currentRoom, type) << step;
        EXPECT_EQ(PlayerData::current->gameData.currentLevel, index) << step;
    }
    void PlayFirstSpot(LevelType type, const char* step) { PlaySpot(type, 1, step); }

    // The autoplayer wins the level in play; the win popup's "next" leads back to the room screen.
    void WinAndGoNext(LevelType type, int index, const char* step) {
        player = std::make_unique<autoplay::Autoplayer>(world(), autoplay::Autoplayer::Options{LevelTypeName(type), index});
        ASSERT_TRUE(RunUntil([&] { return player->done(); }, 150)) << step << ": the autoplayer did not finish";
        ASSERT_EQ(player->result().result, "won") << step << ": " << autoplay::JsonLine(player->result());
        lastResult = player->result();
        player.reset();
        ASSERT_TRUE(RunPastAdsUntil([&] { return ShownPopup<PopupWin>() != nullptr || ShownPopup<PopupRate>() != nullptr; }, 15))
            << step << ": no win popup; " << State();
        // A rating prompt over the win popup is answered first: five stars, submit.
        if (PopupRate* rate = TopPopup<PopupRate>()) {
            Run(1.0);
            TapUi(rate->stars.back().get(), step);
            TapUi(rate->btnSubmit->gameObject(), step);
            ASSERT_TRUE(RunPastAdsUntil([&] { return ShownPopup<PopupWin>() != nullptr; }, 2))
                << step << ": the rating stayed; " << State();
        }
        Run(PopupWin::kSlideDelaySeconds + PopupWin::kSlideSeconds + 0.5);  // its buttons have flown in
        PopupWin* win = TopPopup<PopupWin>();
        ASSERT_TRUE(win && win->nextButton) << step << ": the win popup has no next button";
        TapUi(win->nextButton->gameObject(), step);
        ASSERT_TRUE(RunPastAdsUntil([&] { return InRoom(type) && !TopPopup<PopupWin>(); }, 20))
            << step << ": next did not lead to the room screen; " << State();
    }

    int adsClosed = 0;              // test ads closed by their close button
    autoplay::Result lastResult;    // of the last WinAndGoNext
};

}  // namespace whole_game
