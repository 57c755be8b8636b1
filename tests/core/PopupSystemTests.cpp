// The popup framework through the real frame loop: the stack under each opening behaviour, the
// blocker's place and action, the back key, CloseAllPopups, delayed opens and the typed open.
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "core/PopupNoConnection.h"
#include "core/PopupUtility.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace {

// One row of the behaviour table, in which A is the popup opened first and B the one opened over
// it. The rows are filled by position, so a field added or moved here changes what each row in the
// instantiation means.
struct BehaviourCase {
    CurrentPopupBehaviour behaviour;
    // After opening B over A.
    bool aActive, aAlive;
    // The forceDestroying argument of each Close that A receives while B opens: {false} is a hide
    // that can be undone, {true} a final close, and an empty list means A was never touched.
    std::vector<bool> aCloses;
    int aCloseEvents;
    size_t stackSize;
    // After closing B by a tap on the blocker.
    int aShowsAfter;
    // Popups left once B is gone: 1 where A stayed on the stack, 0 where opening B had already
    // closed A for good. A zero ends the test early, as there is no A to go back to.
    size_t stackAfter;
};

const char* Name(CurrentPopupBehaviour b) {
    switch (b) {
        case CurrentPopupBehaviour::KeepShowing: return "KeepShowing";
        case CurrentPopupBehaviour::HideTemporary: return "HideTemporary";
        case CurrentPopupBehaviour::Close: return "Close";
    }
    return "Unknown";
}
// GoogleTest finds PrintTo through the argument's namespace and uses it to print the parameter, so
// a failing row shows its behaviour's name instead of a dump of the struct's bytes.
void PrintTo(const BehaviourCase& c, std::ostream* os) { *os << Name(c.behaviour); }

// PopupTest does not derive from TestWithParam, so the parameter interface is mixed in beside it;
// TEST_P needs both the fixture and GetParam.
class PopupBehaviourTest : public PopupTest, public ::testing::WithParamInterface<BehaviourCase> {};

TEST_P(PopupBehaviourTest, OpeningOverAPopupAndClosingIt) {
    const BehaviourCase& c = GetParam();
    ASSERT_TRUE(BuildStandardSystem());
    // A Ref is used, not a raw pointer, because the test asks later whether the popup still
    // exists: the Ref turns false once the object is destroyed, where a raw pointer would dangle.
    engine::Ref<ProbePopup> a = Open(PopupType::PopupSettingGame);
    ASSERT_TRUE(a);
    Frame();
    EXPECT_TRUE(LayerActive());
    EXPECT_TRUE(BlockerActive());
    EXPECT_EQ(BlockerIndex() + 1, IndexOf(a.get()));

    engine::Ref<ProbePopup> b = Open(PopupType::PopupRate, c.behaviour);
    ASSERT_TRUE(b);
    Frame();
    // Read after a full frame, so the result is the same whether a closed popup is destroyed at
    // once or at the end of the frame.
    EXPECT_EQ(static_cast<bool>(a), c.aAlive);
    if (a) {
        EXPECT_EQ(a->gameObject()->activeSelf(), c.aActive);
    }
    // The counters live inside the probe itself, so they can be read only in the rows where A
    // survives.
    if (c.aAlive) {
        EXPECT_EQ(a->closes, c.aCloses);
        EXPECT_EQ(a->closeEvents, c.aCloseEvents) << "OnCloseEvent runs only when a popup is closed for good";
    }
    EXPECT_EQ(system_->popupInfoStack.size(), c.stackSize);
    EXPECT_EQ(Stack().back(), b.get());
    EXPECT_EQ(BlockerIndex() + 1, IndexOf(b.get())) << "the blocker sits directly below the top popup";
    // With both popups visible the sibling order must be A, blocker, B. A then lies behind the
    // blocker and cannot take the taps meant for B.
    if (c.behaviour == CurrentPopupBehaviour::KeepShowing) {
        EXPECT_LT(IndexOf(a.get()), BlockerIndex());
    }
    EXPECT_TRUE(LayerActive());
    EXPECT_TRUE(BlockerActive());

    // The point (100, 100) lies outside the centred 400 x 400 probes, so the tap lands on the
    // blocker. Tap runs one frame for the press and one for the release.
    Tap(kOutsidePopups);
    Frame();
    EXPECT_FALSE(b);
    EXPECT_EQ(system_->popupInfoStack.size(), c.stackAfter);
    if (c.stackAfter == 0) {
        EXPECT_FALSE(BlockerActive());
        EXPECT_FALSE(LayerActive());
        EXPECT_FALSE(system_->addOnTransform->activeSelf());
        return;
    }
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // A popup left visible keeps its single Show. A hidden one is shown again when it returns, so
    // HideTemporary expects 2: one Show for the opening and one for the return.
    EXPECT_EQ(a->shows, c.aShowsAfter);
    EXPECT_EQ(BlockerIndex() + 1, IndexOf(a.get()));
    // A's own back action is armed again: the next tap closes A.
    Tap(kOutsidePopups);
    Frame();
    EXPECT_FALSE(a);
    EXPECT_TRUE(system_->popupInfoStack.empty());
    EXPECT_FALSE(LayerActive());
}

// Read the HideTemporary row as: A inactive but alive, closed once with false, no close event, two
// popups on the stack, then two shows and one popup after B closes. The final lambda names each
// test after its behaviour; GoogleTest needs those names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, PopupBehaviourTest,
    ::testing::Values(BehaviourCase{CurrentPopupBehaviour::KeepShowing, true, true, {}, 0, 2, 1, 1},
                      BehaviourCase{CurrentPopupBehaviour::HideTemporary, false, true, {false}, 0, 2, 2, 1},
                      BehaviourCase{CurrentPopupBehaviour::Close, false, false, {true}, 1, 1, 0, 0}),
    [](const auto& info) { return std::string(Name(info.param.behaviour)); });

TEST_F(PopupTest, BlockerTapAndBackKeyCloseOnlyATopPopupThatAllowsIt) {
    ASSERT_TRUE(BuildStandardSystem());
    engine::Ref<ProbePopup> a = Open(PopupType::PopupSettingGame);
    engine::Ref<ProbePopup> b = Open(PopupType::PopupRate, CurrentPopupBehaviour::KeepShowing);
    Frame();
    // Show sets canClose to true, so the flag is cleared only after a frame in which B has been
    // shown; cleared earlier, it could be overwritten.
    b->canClose = false;
    Tap(kOutsidePopups);
    BackKey();
    EXPECT_TRUE(b);
    EXPECT_EQ(system_->popupInfoStack.size(), 2u);

    b->canClose = true;
    BackKey();
    Frame();
    EXPECT_FALSE(b) << "the back key closes the top popup";
    ASSERT_TRUE(a) << "and only the top one";
    EXPECT_EQ(Stack(), std::vector<PopupBase*>{a.get()});

    // A request that is not cancelable never allows closing, whatever the popup sets.
    engine::Ref<ProbePopup> c = PopupSystem::GetOpenBuilder()
                                    .SetType(PopupType::PopupHint)
                                    .SetCurrentPopupBehaviour(CurrentPopupBehaviour::KeepShowing)
                                    .SetCancelable(false)
                                    .Open<ProbePopup>();
    Frame();
    ASSERT_TRUE(c);
    // The popup itself would allow closing here, so what keeps it open below is the request's
    // cancelable flag. Both conditions must hold before a tap or the back key closes a popup.
    EXPECT_TRUE(c->canClose);
    BackKey();
    Tap(kOutsidePopups);
    EXPECT_TRUE(c);

    // A back action of the caller's replaces the default close.
    int backs = 0;
    system_->SetBackBlockerPressedEventOfCurrentPopup([&backs] { ++backs; });
    Tap(kOutsidePopups);
    BackKey();
    // One call from the tap and one from the key: both inputs go through the same action.
    EXPECT_EQ(backs, 2);
}

TEST_F(PopupTest, CloseAllClosesEveryPopupForGoodWhateverTheyAllow) {
    ASSERT_TRUE(BuildStandardSystem());
    engine::Ref<ProbePopup> a = Open(PopupType::PopupSettingGame);
    engine::Ref<ProbePopup> b = Open(PopupType::PopupRate, CurrentPopupBehaviour::HideTemporary);
    engine::Ref<ProbePopup> c = Open(PopupType::PopupHint, CurrentPopupBehaviour::KeepShowing);
    Frame();
    // Forbids a close by tap or key on the top popup, so that its closing below shows
    // CloseAllPopups does not ask canClose.
    c->canClose = false;
    int cleared = 0;
    system_->ClearPopupEvent.AddListener([&cleared] { ++cleared; });
    std::vector<int> closeEvents;
    // Each lambda holds its own popup pointer by value, since the loop variable changes. Assigning
    // OnCloseEvent replaces the probe's own counter, so closeEvents inside the probes stays 0 in
    // this test.
    for (ProbePopup* p : {a.get(), b.get(), c.get()}) {
        ProbePopup* popup = p;
        popup->OnCloseEvent = [&closeEvents, popup] { closeEvents.push_back(static_cast<int>(popup->type)); };
    }

    system_->CloseAllPopups();
    // The stack, the blocker and the close events are checked before any frame runs: all three are
    // settled when CloseAllPopups returns. Only the objects themselves are given a frame to
    // disappear.
    EXPECT_TRUE(system_->popupInfoStack.empty());
    EXPECT_FALSE(BlockerActive());
    EXPECT_EQ(closeEvents, (std::vector<int>{static_cast<int>(PopupType::PopupHint), static_cast<int>(PopupType::PopupRate),
                                             static_cast<int>(PopupType::PopupSettingGame)}))
        << "top down, the hidden one included";
    EXPECT_EQ(cleared, 0) << "only a close through ClosePopup raises ClearPopupEvent";
    Frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    // The background fades out and hides itself.
    EXPECT_TRUE(system_->bgEffect->IsActive());
    Run(0.3);
    EXPECT_FALSE(system_->bgEffect->IsActive());
}

TEST_F(PopupTest, DelayedOpenStacksAtOnceAndShowsLater) {
    ASSERT_TRUE(BuildStandardSystem());
    std::vector<PopupType> shown;
    system_->PlaySFXOnShowEvent.AddListener([&shown](PopupType t) { shown.push_back(t); });
    engine::Ref<ProbePopup> a = Open(PopupType::PopupHint, CurrentPopupBehaviour::Close, 3);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(Stack(), std::vector<PopupBase*>{a.get()});
    // 2.9 s stops short of the 3 s delay, and the next 0.2 s carries the clock to about 3.1 s, so
    // the two runs bracket the moment of showing without depending on the exact frame.
    Run(2.9);
    EXPECT_EQ(a->shows, 0);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    Run(0.2);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->shows, 1);
    EXPECT_EQ(shown, std::vector<PopupType>{PopupType::PopupHint});
    EXPECT_TRUE(system_->bgEffect->IsActive());
}

TEST_F(PopupTest, DelayedOpenOfAPopupClosedOrHiddenMeanwhileDoesNothing) {
    ASSERT_TRUE(BuildStandardSystem());
    // Closed for good: opened over with Close.
    engine::Ref<ProbePopup> late = Open(PopupType::PopupHint, CurrentPopupBehaviour::Close, 1);
    // Opening with Close removes the waiting popup before its second is up. The run of 1.5 s then
    // passes that time, and the blocker must still lie under the popup that replaced it.
    engine::Ref<ProbePopup> over = Open(PopupType::PopupRate, CurrentPopupBehaviour::Close);
    Run(1.5);
    EXPECT_FALSE(late);
    EXPECT_EQ(Stack(), std::vector<PopupBase*>{over.get()});
    EXPECT_EQ(BlockerIndex() + 1, IndexOf(over.get()));

    // Hidden meanwhile: it stays hidden at its time and comes back when the popup above closes.
    engine::Ref<ProbePopup> pending = Open(PopupType::PopupHint, CurrentPopupBehaviour::KeepShowing, 1);
    // HideTemporary covers the waiting popup before its delay ends, so its due time passes while
    // it is hidden and must not bring it up over the cover.
    engine::Ref<ProbePopup> cover = Open(PopupType::PopupSettingGame, CurrentPopupBehaviour::HideTemporary);
    Run(1.5);
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending->gameObject()->activeSelf());
    EXPECT_EQ(pending->shows, 0);
    BackKey();
    Frame();
    EXPECT_FALSE(cover);
    EXPECT_TRUE(pending->gameObject()->activeSelf());
    // This is its first Show: the one due after the delay was skipped, and the return from hiding
    // supplies it.
    EXPECT_EQ(pending->shows, 1);

    // Destroyed elsewhere before its time.
    engine::Ref<ProbePopup> doomed = Open(PopupType::PopupRate, CurrentPopupBehaviour::KeepShowing, 1);
    // Destroys the object directly, without ClosePopup, so the delayed open finds its popup gone
    // when the time comes.
    engine::SceneObject::Destroy(doomed->gameObject());
    Run(1.5);
    EXPECT_FALSE(doomed);
}

TEST_F(PopupTest, TypedOpenPausesOnlyWhenThePopupCanOpen) {
    ASSERT_TRUE(BuildStandardSystem());
    {
        engine::log::ScopedCapture log;
        EXPECT_EQ(PopupSystem::GetOpenBuilder().SetType(PopupType::PopupWin).Open<ProbePopup>(), nullptr);
        // Ready is the state the fixture sets in its constructor, so an unchanged state means that
        // the failed open never reached the pause.
        EXPECT_EQ(GameManager::GameState(), GameState::Ready) << "no template: the game is not paused";
        EXPECT_TRUE(log.Contains("no template is registered for PopupWin"));
        EXPECT_EQ(PopupSystem::GetOpenBuilder().SetType(PopupType::PopupWin).Open(), nullptr);
    }
    EXPECT_TRUE(system_->popupInfoStack.empty());
    EXPECT_FALSE(LayerActive());

    EXPECT_NE(PopupSystem::GetOpenBuilder().SetType(PopupType::PopupHint).Open(), nullptr);
    EXPECT_EQ(GameManager::GameState(), GameState::Ready) << "the untyped open does not pause";
    ProbePopup* typed = Open(PopupType::PopupRate, CurrentPopupBehaviour::KeepShowing);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    EXPECT_EQ(typed->type, PopupType::PopupRate);
    // The wrong popup class: opened, but not handed back as one.
    EXPECT_EQ(PopupSystem::GetOpenBuilder()
                  .SetType(PopupType::PopupNoConnection)
                  .SetCurrentPopupBehaviour(CurrentPopupBehaviour::KeepShowing)
                  .Open<ProbePopup>(),
              nullptr);
    // PopupHint, PopupRate and PopupNoConnection. The last one counts although its typed open
    // returned null, so a null result does not prove that nothing was opened.
    EXPECT_EQ(system_->popupInfoStack.size(), 3u);
}

TEST_F(PopupTest, PopupOverTheSettingsDoesNotResumePlayUnderThePopups) {
    ASSERT_TRUE(BuildStandardSystem());
    GameManager::SwitchGameState(GameState::Playing);
    ProbePopup* settings = Open(PopupType::PopupSettingGame);
    ASSERT_NE(settings, nullptr);
    // Stands for a settings popup that resumes play when it closes. It must run on the final close
    // only; run on a hide, it would set the game going under the popup that covers it.
    settings->OnCloseEvent = [] { GameManager::SwitchGameState(GameState::Playing); };
    Frame();
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);

    engine::Ref<ProbePopup> rate = PopupSystem::GetOpenBuilder()
                                       .SetType(PopupType::PopupRate)
                                       .SetCurrentPopupBehaviour(CurrentPopupBehaviour::HideTemporary)
                                       .Open<ProbePopup>();
    Frame();
    EXPECT_EQ(GameManager::GameState(), GameState::Pause) << "hiding the settings is not closing them";
    BackKey();
    Frame();
    EXPECT_FALSE(rate);
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    // The first back key closed the upper popup and brought the settings back; this second one
    // closes the settings for good, which raises their close event and resumes play.
    BackKey();
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
}

TEST_F(PopupTest, BadPopupListsAndTemplatesAreLoggedAndTheRestWorks) {
    // Capturing starts before the system is built, because the duplicate entry is reported while
    // the popup list is read.
    engine::log::ScopedCapture log;
    ASSERT_TRUE(BuildSystem(nlohmann::json::array({
        {{"type", "PopupRate"}, {"template", "tpl:test/probe"}},
        {{"type", "PopupRate"}, {"template", "tpl:popups/PopupNoConnection"}},
        {{"type", "PopupHint"}, {"template", "tpl:test/probe"}},
        {{"type", "PopupWin"}, {"template", "tpl:test/plain"}},
    })));
    EXPECT_TRUE(log.Contains("PopupRate is listed twice"));
    // A non-null ProbePopup tells which entry won: the second one names the no-connection
    // template, whose popup is of another class and would come back as null.
    EXPECT_NE(Open(PopupType::PopupRate, CurrentPopupBehaviour::KeepShowing), nullptr) << "the first entry stays";
    EXPECT_NE(Open(PopupType::PopupHint, CurrentPopupBehaviour::KeepShowing), nullptr) << "later types still register";

    // A template without a popup component opens nothing and leaves the stack alone.
    EXPECT_EQ(PopupSystem::GetOpenBuilder().SetType(PopupType::PopupWin).Open(), nullptr);
    EXPECT_TRUE(log.Contains("has no popup component"));
    EXPECT_EQ(system_->popupInfoStack.size(), 2u);
    Frame();
    // The blocker and the two opened probes. A fourth child would mean that the instance made from
    // the plain template had been left behind.
    EXPECT_EQ(Root()->childCount(), 3u);
}

TEST_F(PopupTest, ShippedTemplatesLoadAndRegisterTheNoConnectionPopup) {
    for (const char* path : {"popups/PopupSystem.json", "popups/PopupNoConnection.json"}) {
        const auto errors = engine::Template::Check(path);
        EXPECT_TRUE(errors.empty()) << path << ": " << engine::ToString(errors);
    }
    // Built directly, not through BuildSystem, so the popup list under test is the template's own
    // and not one supplied by the test.
    engine::TemplateResult built = engine::Template::Instantiate("popups/PopupSystem");
    ASSERT_TRUE(built) << built.ErrorText();
    system_ = built.object->GetComponent<PopupSystem>();
    ASSERT_NE(system_, nullptr);
    EXPECT_TRUE(system_->HasTemplate(PopupType::PopupNoConnection));
    EXPECT_FALSE(LayerActive());
    EXPECT_FALSE(BlockerActive());
    EXPECT_FALSE(system_->addOnTransform->activeSelf());
    EXPECT_EQ(Blocker()->parent(), Root());
}

TEST_F(PopupTest, NoConnectionPopupAnimatesInAndClosesFromItsButton) {
    ASSERT_TRUE(BuildStandardSystem());
    PopupUtility::ShowPopupNoConnection();
    ASSERT_EQ(system_->popupInfoStack.size(), 1u);
    engine::Ref<PopupBase> popup = Stack().back();
    auto* sample = dynamic_cast<PopupNoConnection*>(popup.get());
    ASSERT_NE(sample, nullptr);
    engine::SceneObject* panel = sample->panel.get();
    // Read before any frame has run, so the panel still has its starting scale.
    EXPECT_NEAR(panel->localScale().x, PopupNoConnection::kShowFrom, 1e-4);
    Tap(kOutsidePopups);
    EXPECT_TRUE(popup) << "cannot close before its show animation has ended";
    Run(0.3);
    EXPECT_NEAR(panel->localScale().x, 1, 1e-4);
    EXPECT_TRUE(sample->canClose);

    Tap({540, 1155});  // the OK button, bottom centre of the panel
    // The popup leaves the stack as soon as the button is pressed but lives on until its hide
    // animation ends, so an empty stack does not mean that the object is gone.
    EXPECT_TRUE(system_->popupInfoStack.empty());
    EXPECT_TRUE(popup) << "it plays its hide animation first";
    Run(0.3);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(LayerActive());
    EXPECT_FALSE(BlockerActive());
}

}  // namespace
