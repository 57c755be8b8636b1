// Cleaning tools, tweezers and phone pieces through the frame loop.
#include <gtest/gtest.h>

#include "GameplayTestSupport.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteMask.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/AssembleOb.h"
#include "gameplay/CleanObject.h"
#include "gameplay/GlassPhoneLevel.h"
#include "gameplay/GlassPiece.h"
#include "gameplay/GlassProtector.h"
#include "gameplay/HeadOfTweer.h"
#include "gameplay/PhoneScrProtector.h"
#include "gameplay/ShowerTools.h"
#include "gameplay/SpawnObject.h"
#include "gameplay/TapeCleanTool.h"
#include "gameplay/Tweezer.h"
#include "gameplay/WipeBag.h"

namespace gameplay_test {
namespace {

// Plays cleaning tools, tweezers and phone parts through the frame loop and checks their looks,
// sounds, erased pixels and hand-over of parts. The fixture's helpers build tools, glass triggers
// and tweezers with a tip. Tool does not run Init, so a test that presses a tool calls it first,
// and then names the step's tool in curStepToolOb. PhoneLevel serves as both the level and the
// owner of the glass list: it returns that list by reference, so a bit the tip takes out is gone
// from liGlassPieces as well.
class PhoneLevel : public BaseCustomLv, public GlassPhoneLevel {
public:
    std::vector<engine::Ref<GlassPiece>> liGlassPieces;
    std::vector<engine::Ref<GlassPiece>>& GlassPiecesOnScreen() override { return liGlassPieces; }
};

class CleaningToolsTest : public GameplayTest {
protected:
    template <class T>
    T* Tool(const std::string& name, Vec2 at, bool withAnimator = false) {
        auto* o = engine::SceneObject::Create(name);
        o->SetPosition({at, -1});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        if (withAnimator) {
            auto controller = std::make_shared<engine::AnimatorController>();
            // The states have no clips, because the tests ask only which state was entered:
            // "using" leads to use and "default" to idle.
            controller->AddState("idle", nullptr);
            controller->AddState("use", nullptr);
            controller->AddTransition("", "using", "use");
            controller->AddTransition("", "default", "idle");
            o->AddComponent<engine::Animator>()->SetController(controller);
        }
        // Added after the collider and the optional animator, so both are already on the object
        // when the tool arrives.
        T* t = o->AddComponent<T>();
        t->defaultPosition = Marker(name + " rest", {at, -1});
        t->startPos = Marker(name + " start", {at.x, -8, -1});
        return t;
    }
    template <class T>
    T* Glass(const std::string& name, Vec2 at) {
        auto* o = engine::SceneObject::Create(name);
        o->SetPosition({at, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.3f, 0.3f});
        // A trigger reports the overlap with the tip without pushing it away, which is how the
        // tweezers notice glass.
        box->SetIsTrigger(true);
        return o->AddComponent<T>();
    }
    // Tweezers with their tip as a child trigger.
    Tweezer* Tweezers(BaseCustomLv* lv, Vec2 at) {
        Tweezer* t = Tool<Tweezer>("Tweezers", at, true);
        auto* tip = engine::SceneObject::Create("Tip", t->sceneObject());
        // The tip's box spans 0.5 to 0.7 above the centre, just outside the tool's own box, which
        // ends at 0.5. Tweezers moved to {0, 0} therefore touch glass at {0, 0.6}.
        tip->SetLocalPosition({0, 0.6f, 0});
        auto* box = tip->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.2f, 0.2f});
        box->SetIsTrigger(true);
        head = tip->AddComponent<HeadOfTweer>();
        // Tip and tweezers refer to each other, and the tip needs the level too. All the links are
        // in place before Init runs.
        head->tweezer = t;
        head->lv = lv;
        t->head = head;
        t->Init(lv, true);
        lv->curStepToolOb = t;
        return t;
    }
    static Vec2 At(const engine::Behaviour* b) { return b->sceneObject()->position().xy(); }
    HeadOfTweer* head = nullptr;
};

TEST_F(CleaningToolsTest, AClothPressedWhileSlidingLooksInUseButIsNotDragged) {
    auto* cloth = Tool<CleanObject>("Cloth", {0, 0}, true);
    cloth->Init(level, false);  // not usable: as during a slide
    level->curStepToolOb = cloth;
    Down({0, 0});
    EXPECT_FALSE(cloth->_isDragging);
    // Being unusable stops the drag but not the pressed look: scale and animation change on the
    // press and return on the release.
    EXPECT_EQ(cloth->sceneObject()->localScale(), cloth->_pressScale);
    EXPECT_TRUE(cloth->Anim->IsInState("use"));
    Up({0, 0});
    EXPECT_EQ(cloth->sceneObject()->localScale(), cloth->_defaultScale);
    EXPECT_TRUE(cloth->Anim->IsInState("idle"));

    // The spray tool looks the same and follows the finger.
    auto* spray = Tool<SpawnObject>("Spray", {3, 0}, true);
    spray->Init(level, true);
    level->curStepToolOb = spray;
    EXPECT_FLOAT_EQ(spray->timeSpawn, 0.15f);
    Down({3, 0});
    EXPECT_TRUE(spray->Anim->IsInState("use"));
    MoveTo({3, 2});
    EXPECT_NEAR(At(spray).y, 2, 1e-4);
    Up({3, 2});
    EXPECT_TRUE(spray->Anim->IsInState("idle"));
}

TEST_F(CleaningToolsTest, TheTapeErasesOneDiscPerReleaseAndSoundsForTheRightTool) {
    auto* maskObject = engine::SceneObject::Create("Mask");
    maskObject->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* mask = maskObject->AddComponent<AnimSpriteMask>();
    mask->spriteMask = maskObject->AddComponent<engine::SpriteMask>();
    mask->isTapeCleanMode = true;
    mask->Init(level, SpriteOf(SolidTexture(400, 400)));

    auto* tape = Tool<TapeCleanTool>("Tape", {0.5f, 0.5f});
    tape->Init(level, true);
    level->curStepToolOb = tape;
    // The drag crosses a whole unit in five moves, yet the tape erases nothing on the way: one
    // disc appears where it is let go.
    Drag({0.5f, 0.5f}, {-0.5f, 0.5f}, 5);
    EXPECT_EQ(Played(AudioClipId::TapeClean), 1);
    // A disc of radius 56 pixels covers about 9852 pixels. The margin of 200, some 2%, is for the
    // jagged rim.
    EXPECT_NEAR(mask->sumOfUpdateColor, 3.14159f * 56 * 56, 200);
    EXPECT_FALSE(level->isUsingCorrectTool);
    // This release is 1.5 units below the first, 150 pixels at 100 per unit, which is more than
    // the disc's width of 112. The discs do not overlap, so the sum doubles to about 19704; shared
    // pixels would have made it less.
    Drag({-0.5f, 0.5f}, {-0.5f, -1.0f}, 5);  // a disc apart from the first
    EXPECT_NEAR(mask->sumOfUpdateColor, 2 * 3.14159f * 56 * 56, 400);

    // A wrong tape in a choose-tool level is silent and slides back.
    auto* other = Tool<TapeCleanTool>("Other tape", {3, 0});
    other->Init(level, true);
    level->isChooseToolLv = true;
    Drag({3, 0}, {3, 2}, 3);
    // Still the two sounds of the right tape's releases; the wrong tape added none.
    EXPECT_EQ(Played(AudioClipId::TapeClean), 2);
    Seconds(0.3);
    EXPECT_EQ(At(other), (Vec2{3, 0}));
}

TEST_F(CleaningToolsTest, AGlassBitFallsAndLeavesTheListTheFrameAfterTheTipTouchesIt) {
    auto* phone = engine::SceneObject::Create("Phone")->AddComponent<PhoneLevel>();
    Tweezer* tweezers = Tweezers(phone, {-3, 0});
    auto* bit = Glass<GlassPiece>("Bit", {0, 0.6f});
    // The tip's box reaches from -0.1 to 0.1 in x, this bit from -0.05 to 0.25 and the first from
    // -0.15 to 0.15, so the tip meets both at once.
    auto* other = Glass<GlassPiece>("Bit 2", {0.1f, 0.6f});
    phone->liGlassPieces = {bit, other};
    Down({-3, 0});
    MoveTo({0, 0});  // the tip reaches both bits at once: it takes one
    // The touch is noticed in one frame and the bit leaves the list in the next, so a single frame
    // would not do.
    Frames(2);
    EXPECT_EQ(phone->liGlassPieces.size(), 1u);
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 1);
    EXPECT_FALSE(head->isCatching);
    // Which of the two the tip takes is not fixed, so the caught one is worked out as the bit no
    // longer in the list.
    GlassPiece* caught = phone->liGlassPieces[0].get() == bit ? other : bit;
    GlassPiece* left = caught == bit ? other : bit;
    EXPECT_TRUE(left->sceneObject()->GetComponent<engine::BoxCollider2D>()->enabled());  // still catchable
    Seconds(1.0);
    EXPECT_LT(At(caught).y, 0.6f - 1);
    Seconds(1.1);
    // The fall is 10 units in all, from 0.6 to -9.4, and the bit is hidden once it is over.
    EXPECT_NEAR(At(caught).y, 0.6f - 10, 1e-3);
    EXPECT_FALSE(caught->sceneObject()->activeSelf());
    Up({0, 0});
    EXPECT_TRUE(tweezers->Anim->IsInState("idle"));

    // Touched again after letting go, the other bit goes too, tweezers held or not.
    tweezers->sceneObject()->SetPosition({5, 0, -1});
    Frames(2);
    tweezers->sceneObject()->SetPosition({0.1f, 0, -1});
    Frames(2);
    EXPECT_TRUE(phone->liGlassPieces.empty());
}

TEST_F(CleaningToolsTest, TheCrackedProtectorRidesWithTheTweezersAndFallsAfterTheRelease) {
    auto* phone = engine::SceneObject::Create("Phone")->AddComponent<PhoneLevel>();
    Tweezer* tweezers = Tweezers(phone, {-3, 0});
    auto* protector = Glass<GlassProtector>("Protector", {0, 0.6f});
    auto* cracks = engine::SceneObject::Create("Cracks", protector->sceneObject());
    auto* crackLook = cracks->AddComponent<engine::SpriteRenderer>();
    // The cracks start both transparent and inactive, so the test can tell the switching on, seen
    // at once, from the fade, finished 0.4 s later.
    crackLook->SetAlpha(0);
    cracks->SetActive(false);
    protector->breakSprite = crackLook;
    protector->parentOfBreakPieces = engine::SceneObject::Create("Loose pieces");
    protector->parentOfBreakPieces->SetActive(false);

    Down({-3, 0});
    MoveTo({0, 0});
    Frames(2);
    EXPECT_TRUE(head->isCatching);
    // Unlike a loose bit, the protector becomes a child of the tip and keeps isCatching true, so
    // it moves with the tweezers until they are released.
    EXPECT_EQ(protector->sceneObject()->parent(), head->sceneObject());
    EXPECT_TRUE(cracks->activeSelf());
    EXPECT_TRUE(protector->parentOfBreakPieces->activeSelf());
    EXPECT_EQ(Played(AudioClipId::PutInSound), 1);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(crackLook->alpha(), 1);
    MoveTo({2, 1});
    EXPECT_NEAR(At(protector).x, 2, 1e-4);  // carried
    EXPECT_TRUE(head->isCatching);
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 0);
    Up({2, 1});
    // The tip acts on the release in the frame after it, and only then drops the protector and
    // plays the throw sound.
    Frame();
    EXPECT_FALSE(head->isCatching);
    EXPECT_TRUE(protector->isRemoveBreakGlass);
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 1);
    EXPECT_FALSE(tweezers->_isDragging);
}

TEST_F(CleaningToolsTest, TheFilmTearsOnTheFirstReleaseAsTheStepToolAndFreesTheNewProtector) {
    auto* film = Tool<PhoneScrProtector>("Film", {0, 0});
    film->posMoveOut = Marker("Out", {4, 0, -1});
    auto* newProtector = engine::SceneObject::Create("New protector");
    newProtector->SetPosition({0, -3, 0});
    auto* protectorCol = newProtector->AddComponent<engine::BoxCollider2D>();
    // Starts off so that the new protector cannot be picked up while the film still covers it;
    // tearing the film turns it on.
    protectorCol->SetEnabled(false);
    film->screenProtector = newProtector->AddComponent<AssembleOb>();
    film->Init(level, true);
    auto* cloth = Tool<CleanObject>("Cloth", {-3, 0});
    level->curStepToolOb = cloth;

    Drag({0, 0}, {1, 1}, 3);  // not the step's tool: it does not follow, nothing tears
    EXPECT_EQ(At(film), (Vec2{0, 0}));
    EXPECT_FALSE(film->isTeared);
    EXPECT_FALSE(protectorCol->enabled());

    level->curStepToolOb = film;
    // A press and release on the spot is enough to tear the film, with no dragging needed.
    Down({0, 0});
    Up({0, 0});
    EXPECT_TRUE(film->isTeared);
    EXPECT_EQ(Played(AudioClipId::Tearing), 1);
    EXPECT_TRUE(protectorCol->enabled());
    // The test never gives the new protector a level itself, so it can only have come from the
    // film when it tore.
    EXPECT_EQ(film->screenProtector->level(), level);
    Seconds(0.25);  // 4 units at 20 units / s
    EXPECT_FALSE(film->sceneObject()->activeSelf());
    EXPECT_EQ(At(film), (Vec2{4, 0}));
}

TEST_F(CleaningToolsTest, AWipePackTappedInAnotherToolsStepCountsAWrongToolAndStaysClosed) {
    auto* cloth = Tool<CleanObject>("Wipe", {-3, 0});
    auto* brush = Tool<CleanObject>("Brush", {-3, 3});
    auto* pack = engine::SceneObject::Create("Pack");
    auto* packCol = pack->AddComponent<engine::BoxCollider2D>();
    auto* bag = pack->AddComponent<WipeBag>();
    bag->intactWipe = engine::SceneObject::Create("Closed");
    bag->rippedWipe = engine::SceneObject::Create("Torn");
    bag->rippedWipe->SetActive(false);
    bag->col = packCol;
    // The pack is no tool itself. It compares this cloth with the step's tool to decide whether a
    // tap opens it, and a refused tap counts like any wrong pick.
    bag->cleanTool = cloth;
    bag->lv = level;

    level->curStepToolOb = brush;
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(level->numOfFailTool, 1);
    EXPECT_EQ(Played(AudioClipId::ToolWrong), 1);
    EXPECT_EQ(host.wrongIcons, 1);
    EXPECT_TRUE(bag->intactWipe->activeSelf());

    level->curStepToolOb = cloth;
    Down({0, 0});
    Up({0, 0});
    EXPECT_FALSE(bag->intactWipe->activeSelf());
    EXPECT_TRUE(bag->rippedWipe->activeSelf());
    // With its collider off, the torn pack takes no second tap.
    EXPECT_FALSE(packCol->enabled());
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 1);
    EXPECT_EQ(level->numOfFailTool, 1);
}

TEST_F(CleaningToolsTest, TheShowerHasNoSoundAndKeepsDraggingThroughAPause) {
    auto* shower = Tool<ShowerTools>("Shower", {0, 0});
    // A sound is set on purpose, so that silence shows the shower ignores it and not that it had
    // none to play.
    shower->audioId = AudioClipId::MaySay;
    shower->Init(level, true);
    level->curStepToolOb = shower;
    Down({0, 0});
    // One second is longer than the 0.75 s between a base tool's sounds, so a repeat would be
    // caught as well as the first.
    Frames(60);
    host.state = GameState::Pause;
    Frame();
    // A plain tool drops its drag in the first paused frame; the shower holds on to it.
    EXPECT_TRUE(shower->_isDragging);
    EXPECT_EQ(Played(AudioClipId::MaySay), 0);
    EXPECT_TRUE(platform::Haptics::Vibrations().empty());
}

}  // namespace
}  // namespace gameplay_test
