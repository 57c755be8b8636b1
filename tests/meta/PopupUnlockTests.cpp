// The shipped unlock popups (level and room) opened as the cards open them: the medium rectangle
// while open, the message, picture and count, what each button raises and where it leaves the game
// state, and the close by the back blocker, which raises nothing.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/PopupUnlockLevel.h"
#include "tests/support/GameSceneTestSupport.h"

namespace popup_flow {
namespace {

using platform::AdShowOutcome;

// Opens the real unlock popups over a game in the Playing state, taps them as a player would and
// reads what comes out. Open hooks both popup events to two lists, which show how often each was
// raised and with which flag; the ad manager's call counts and the game state tell the rest. The
// parameterised suite runs one flow per button, while the single tests cover the first frame, the
// blocker and an early tap.
class PopupUnlockTest : public PopupFlowTest {
protected:
    // Opened as a card opens it (default request, typed), with recorders on both events.
    PopupUnlockLevel* Open(PopupType type) {
        // Starting from Playing gives the later checks their meaning: a Pause seen afterwards
        // comes from the popup, and Playing after a button is a real return.
        GameManager::SwitchGameState(GameState::Playing);
        auto* popup = PopupSystem::GetOpenBuilder().SetType(type).Open<PopupUnlockLevel>();
        if (!popup) return nullptr;
        // any_cast throws unless the payload is exactly a bool, so the recorder checks the event's
        // type as well as its value.
        popup->AcceptEvent = [this](const std::any& v) { accepted.push_back(std::any_cast<bool>(v)); };
        popup->DenyEvent = [this](const std::any& v) { denied.push_back(std::any_cast<bool>(v)); };
        return popup;
    }
    size_t Mrec(const char* name) const { return AdvertisementManager::Instance()->CallCount(name); }

    // In the order raised. In accepted, false comes from the button for this one item and true
    // from the button for all.
    std::vector<bool> accepted, denied;
};

TEST_F(PopupUnlockTest, TheRoomPopupShowsThePictureMessageAndCountWithTheMediumRectangle) {
    PopupUnlockLevel* popup = Open(PopupType::PopupUnlockRoomByAd);
    ASSERT_TRUE(popup);
    auto picture = engine::Sprite::Load("art/rooms/kitchen/cleaned.png");
    popup->SetMessage(picture, "three ads", "1/3");
    EXPECT_EQ(popup->image->sprite, picture);
    EXPECT_EQ(popup->txtMessage->text, "three ads");
    EXPECT_EQ(popup->txtAdCount->text, "1/3");
    EXPECT_TRUE(popup->unlockAllButton);
    EXPECT_EQ(Mrec("ShowMrecAdOverBanner"), 0u);
    Frame();
    EXPECT_EQ(Mrec("ShowMrecAdOverBanner"), 1u) << "on its first frame";
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
}

TEST_F(PopupUnlockTest, TheLevelPopupKeepsItsTemplateCountText) {
    PopupUnlockLevel* popup = Open(PopupType::PopupUnlockLevelByAd);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->unlockAllButton) << "a level unlocks alone";
    popup->SetMessage(nullptr, "one ad", 0);
    EXPECT_EQ(popup->txtMessage->text, "one ad");
}

TEST_F(PopupUnlockTest, TheBlockerClosesItWithoutDenyOrAStateChange) {
    PopupUnlockLevel* popup = Open(PopupType::PopupUnlockLevelByAd);
    ASSERT_TRUE(popup);
    // Waits out the show, because a popup still animating in stays on the stack when tapped, as
    // the last test has it.
    Run(ScalePopup::kAnimationSeconds + 0.05);
    TapAt({40, 40});  // beside the panel: the back blocker
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Mrec("HideMrecAd"), 1u) << "at once";
    Run(ScalePopup::kAnimationSeconds + 0.05);
    EXPECT_EQ(Instances<PopupUnlockLevel>(), 0);
    EXPECT_TRUE(accepted.empty());
    EXPECT_TRUE(denied.empty());
    // The popup paused the game when it opened; closing by the blocker does not resume it, unlike
    // the three buttons.
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
}

enum class UnlockButton { One, All, Close };
// One row of the button table. It has no column for denied, since each button, the accepting ones
// included, raises that event once with false.
struct UnlockCase {
    const char* name;
    UnlockButton button;
    AdShowOutcome interstitial;
    std::vector<bool> accepted;
    std::vector<std::string> tracked;
};

class PopupUnlockButtonTest : public PopupUnlockTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(PopupUnlockButtonTest, EachButtonRaisesItsAnswerClosesAndResumes) {
    const UnlockCase& c = GetParam();
    // The room popup serves all rows because the level popup has no unlock-all button to tap.
    PopupUnlockLevel* popup = Open(PopupType::PopupUnlockRoomByAd);
    ASSERT_TRUE(popup);
    Run(ScalePopup::kAnimationSeconds + 0.05);
    platform::AdStandIn::Get().QueueInterstitial(c.interstitial);
    Tap(c.button == UnlockButton::One ? popup->unlockButton
        : c.button == UnlockButton::All ? popup->unlockAllButton
                                        : popup->closeButton);
    Frames(2);  // the interstitial's answer
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(denied, std::vector<bool>{false});
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(AdsTracked(), c.tracked);
    EXPECT_EQ(Mrec("HideMrecAd"), 1u);
}

// With Reward queued, Close leaves accepted empty, denied {false} and one tracked
// UnlockLevel_Close, a label used for the room popup too. With Fail it closes and resumes just the
// same but tracks nothing.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PopupUnlockButtonTest,
    testing::Values(UnlockCase{"ThisOne", UnlockButton::One, AdShowOutcome::Fail, {false}, {}},
                    UnlockCase{"All", UnlockButton::All, AdShowOutcome::Fail, {true}, {}},
                    UnlockCase{"CloseAfterAnAd", UnlockButton::Close, AdShowOutcome::Reward, {},
                               {"TrackAdInterstitial:UnlockLevel_Close"}},
                    UnlockCase{"CloseWithoutAnAd", UnlockButton::Close, AdShowOutcome::Fail, {}, {}}),
    [](const testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

TEST_F(PopupUnlockTest, AButtonDuringTheShowAcceptsAndResumesButThePopupStaysUntilItCanClose) {
    PopupUnlockLevel* popup = Open(PopupType::PopupUnlockLevelByAd);
    ASSERT_TRUE(popup);
    // No Run comes before this tap, so the show animation is still going. The answer and the
    // resume do not wait for it; leaving the stack does.
    Tap(popup->unlockButton);
    EXPECT_EQ(accepted, std::vector<bool>{false});
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupUnlockLevelByAd});
}

}  // namespace
}  // namespace popup_flow
