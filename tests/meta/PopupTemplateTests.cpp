// The shipped end-of-level popup templates load without errors, every reference the popups need is
// set, and the shipped popup system registers each under its type.
#include <gtest/gtest.h>

#include "meta/PopupLose.h"
#include "meta/PopupNextRoom.h"
#include "meta/PopupRevive.h"
#include "meta/PopupWin.h"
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

// Every popup type some screen, card or level opens. A type here without a template in the shipped
// popup system fails this test instead of a player.
const PopupType kOpenedTypes[] = {PopupType::PopupWin,  PopupType::PopupRevive,      PopupType::PopupLose,
                                  PopupType::PopupNextRoom, PopupType::PopupNoConnection, PopupType::PopupHint,
                                  PopupType::PopupSettingGame};

TEST_F(PopupTemplateTest, EveryPopupTypeTheGameOpensOpensFromItsShippedTemplate) {
    for (PopupType type : kOpenedTypes) {
        SCOPED_TRACE(PopupTypeName(type));
        PopupBase* popup = PopupSystem::GetOpenBuilder().SetType(type).SetCurrentPopupBehaviour(CurrentPopupBehaviour::Close).Open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->type, type);
        Run(0.6);  // its show animation runs to its end without errors
        EXPECT_EQ(Stack(), std::vector<PopupType>{type});
        popups->CloseAllPopupsImmediately();
        Run(0.6);
        EXPECT_TRUE(Stack().empty());
    }
}

}  // namespace
}  // namespace popup_flow
