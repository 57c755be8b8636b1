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
