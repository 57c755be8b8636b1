// The next-room popup as the room screen opens it (typed, without the blocker, 3 s late): its show,
// that only its OK closes it, and what the OK tells the opener.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "meta/PopupLose.h"
#include "meta/PopupNextRoom.h"
#include "meta/PopupRevive.h"
#include "meta/PopupWin.h"
#include "tests/support/GameSceneTestSupport.h"

namespace popup_flow {
namespace {

class PopupNextRoomTest : public PopupFlowTest {
protected:
    PopupNextRoom* Open() {
        return PopupSystem::GetOpenBuilder()
            .SetType(PopupType::PopupNextRoom)
            .SetCurrentPopupBehaviour(CurrentPopupBehaviour::Close)
            .SetDelayTime(3)
            .Open<PopupNextRoom>(false);
    }
};

TEST_F(PopupNextRoomTest, ShowsLateAndOnlyItsOkClosesItTellingTheOpenerAndResumingPlay) {
    PopupNextRoom* popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    std::vector<std::any> accepted;
    popup->AcceptEvent = [&accepted](const std::any& value) { accepted.push_back(value); };
    Run(2.9);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    Run(0.2);
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    Run(PopupNextRoom::kAnimationSeconds + 0.05);
    EXPECT_FLOAT_EQ(popup->gameObject()->localScale().x, 1);
    EXPECT_FALSE(popup->canClose);

    Key(engine::Key::Escape);
    TapAt({40, 40});
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupNextRoom});
    EXPECT_TRUE(accepted.empty());

    nullAudio.ClearEvents();
    Tap(popup->okButton);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_TRUE(std::any_cast<bool>(accepted[0]));
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(Played(AudioClipId::ClickBtn), 2);  // the OK's and the close's
}

// An opener that closes every popup from its accept handler leaves the popup below alone.
TEST_F(PopupNextRoomTest, AnAcceptHandlerThatClosedThePopupClosesNothingElse) {
    // A popup below that would close from a stray close (once its show has ended).
    PopupSystem::GetOpenBuilder().SetType(PopupType::PopupNoConnection).Open();
    Run(0.3);
    PopupNextRoom* popup = PopupSystem::GetOpenBuilder()
                               .SetType(PopupType::PopupNextRoom)
                               .SetCurrentPopupBehaviour(CurrentPopupBehaviour::KeepShowing)
                               .Open<PopupNextRoom>(false);
    ASSERT_TRUE(popup);
    popup->AcceptEvent = [this](const std::any&) { popups->ClosePopup(); };
    popup->BtnOK();
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupNoConnection});
}

}  // namespace
}  // namespace popup_flow
