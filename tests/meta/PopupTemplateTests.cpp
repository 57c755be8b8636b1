// The shipped end-of-level popup templates load without errors, every reference the popups need is
// set, and the shipped popup system registers each under its type.
#include <gtest/gtest.h>

#include "meta/PopupLose.h"
#include "meta/PopupNextRoom.h"
#include "meta/PopupRevive.h"
#include "meta/PopupWin.h"
#include "gameplay/HintPopupView.h"
#include "gameplay/WinPopupView.h"
#include "meta/UnlockPopupView.h"
#include "tests/support/GameSceneTestSupport.h"

namespace popup_flow {
namespace {

using PopupTemplateTest = PopupFlowTest;

TEST_F(PopupTemplateTest, TheFourPopupsLoadWithEveryPartSetAndAreRegistered) {
    for (const char* path : {"popups/PopupWin.json", "popups/PopupRevive.json", "popups/PopupLose.json",
                             "popups/PopupNextRoom.json", "popups/PopupSystem.json"}) {
        const auto errors = engine::Template::Check(path);
        EXPECT_TRUE(errors.empty()) << path << ": " << engine::ToString(errors);
    }
    for (PopupType type : {PopupType::PopupWin, PopupType::PopupRevive, PopupType::PopupLose, PopupType::PopupNextRoom})
        EXPECT_TRUE(popups->HasTemplate(type)) << PopupTypeName(type);

    auto win = engine::Template::Instantiate("popups/PopupWin");
    ASSERT_TRUE(win) << win.ErrorText();
    auto* w = win.object->GetComponent<PopupWin>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->btnReplay && w->btnNext && w->replayButton && w->nextButton && w->homeButton);
    EXPECT_EQ(w->replayButton->gameObject(), w->btnReplay.get());
    EXPECT_EQ(w->nextButton->gameObject(), w->btnNext.get());

    auto revive = engine::Template::Instantiate("popups/PopupRevive");
    ASSERT_TRUE(revive) << revive.ErrorText();
    auto* r = revive.object->GetComponent<PopupRevive>();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->btnReviveText && r->reviveButton && r->closeButton);

    auto lose = engine::Template::Instantiate("popups/PopupLose");
    ASSERT_TRUE(lose) << lose.ErrorText();
    auto* l = lose.object->GetComponent<PopupLose>();
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->homeButton && l->replayButton && l->replayAdsButton && l->reviveButton && l->skipButton);

    auto next = engine::Template::Instantiate("popups/PopupNextRoom");
    ASSERT_TRUE(next) << next.ErrorText();
    auto* n = next.object->GetComponent<PopupNextRoom>();
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->okButton);
}

}  // namespace
}  // namespace popup_flow

namespace popup_flow {
namespace {

// Every popup type of the enumeration but the daily bonus, which no screen of this game opens: a type
// without a template in the shipped popup system fails here instead of in front of a player.
std::vector<PopupType> OpenedTypes() {
    std::vector<PopupType> out;
    for (const engine::EnumName& entry : EnumNames(PopupType{}))
        if (entry.value != static_cast<int>(PopupType::None) && entry.value != static_cast<int>(PopupType::PopupDailyBonus))
            out.push_back(static_cast<PopupType>(entry.value));
    return out;
}

TEST_F(PopupTemplateTest, EveryPopupTypeTheGameOpensOpensFromItsShippedTemplate) {
    for (PopupType type : OpenedTypes()) {
        SCOPED_TRACE(PopupTypeName(type));
        PopupBase* popup = PopupSystem::GetOpenBuilder().SetType(type).SetCurrentPopupBehaviour(CurrentPopupBehaviour::Close).Open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->type, type);
        // What the openers ask of the popup they get.
        const bool unlock = type == PopupType::PopupUnlockLevelByAd || type == PopupType::PopupUnlockRoomByAd;
        EXPECT_TRUE(type != PopupType::PopupHint || dynamic_cast<HintPopupView*>(popup));
        EXPECT_TRUE(type != PopupType::PopupWin || dynamic_cast<WinPopupView*>(popup));
        EXPECT_TRUE(!unlock || dynamic_cast<UnlockPopupView*>(popup));
        Run(0.6);  // its show animation runs to its end without errors
        EXPECT_EQ(Stack(), std::vector<PopupType>{type});
        popups->CloseAllPopupsImmediately();
        Run(0.6);
        EXPECT_TRUE(Stack().empty());
    }
}

}  // namespace
}  // namespace popup_flow
