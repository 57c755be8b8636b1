// The phone-screen level from its template through the frame loop: wrong tool picks (and answering
// the call) count against the limit, which loses the level on the frame it is reached; the tweezers
// lift the cracked protector and the glass bits, and the tool stays where it was left into the glass
// step but goes back to the tray after it; the new protector snaps on only when dropped near its
// place; the call step ends at the release after the reject, once, however many releases follow.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "gameplay/AssembleOb.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/Tweezer.h"
#include "levels/Lv6LivingRoom.h"

namespace levels_test {
namespace {

constexpr const char* kTemplate = "levels/Lv6LivingRoom";
// Indexes into the template's step list.
constexpr int kProtector = 0, kGlass = 1, kWipe = 2, kNewProtector = 4, kCall = 5;
const Vec2 kFree{-4.6f, 7.0f};  // no collider here

class Lv6LivingRoomTest : public LevelTest {
protected:
    Lv6LivingRoomTest() { GameManager::SwitchGameState(GameState::Playing); }
    ~Lv6LivingRoomTest() override { GameManager::SwitchGameState(GameState::Ready); }

    // The template started (and started again half a second in), then moved on to step `index`.
    Lv6LivingRoom* OpenAt(int index) {
        level = Load<Lv6LivingRoom>(kTemplate);
        if (!level) return nullptr;
        Seconds(0.6);
        if (index > 0) {
            level->curStepIndex = index;
            level->StartStep();
            Frame();
        }
        return level;
    }
    void Tap(Vec2 at) {
        Down(at);
        Up(at);
    }
    BaseTool* Tool(const char* name) const {
        return level->sceneObject()->Find(std::string("Tools/") + name)->GetComponent<BaseTool>();
    }
    // Puts the tweezers so that their tip lies on `at`, for a few physics steps.
    void TipOn(Vec2 at) {
        engine::SceneObject* tweezers = Tool("Tweezers")->sceneObject();
        const Vec3 tip = tweezers->Find("Tip")->position() - tweezers->position();
        tweezers->SetPosition(Vec3{at, 0} - tip + Vec3{0, 0, tweezers->position().z});
        Frames(3);
    }

    Lv6LivingRoom* level = nullptr;
};

TEST_F(Lv6LivingRoomTest, TheTemplateChecksClean) {
    const auto errors = GameplayTemplateCheck::CheckTemplate(kTemplate);
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
}

TEST_F(Lv6LivingRoomTest, WrongPicksAndAnsweringCountAndTheLimitLosesOnThatFrame) {
    ASSERT_TRUE(OpenAt(kCall));
    ASSERT_EQ(level->maxNumOfFailTool, 3);
    Seconds(0.8);  // the call rings
    ASSERT_TRUE(level->maskPhoneCall->sceneObject()->activeInHierarchy());
    EXPECT_TRUE(level->isViration);
    Click(level->btnStartCall.get());
    Click(level->btnStartCall.get());
    EXPECT_EQ(level->NumOfFailTool(), 2) << "every answer counts, the answer button keeps its listener";
    EXPECT_EQ(losses, 0);
    BaseTool* cloth = Tool("Cloth");
    const Vec2 rest = At(cloth);
    Down(rest);
    EXPECT_EQ(losses, 1) << "the third wrong pick reaches the limit";
    EXPECT_TRUE(level->isFinish);
    Up(rest);
    Seconds(0.5);
    EXPECT_NEAR(Vec2::Distance(At(cloth), rest), 0, 1e-3) << "a wrong pick slides back to the tray";
}

TEST_F(Lv6LivingRoomTest, TheTweezersLiftTheProtectorAndTheBitsAndStayPutOnlyIntoTheGlassStep) {
    ASSERT_TRUE(OpenAt(kProtector));
    BaseTool* tweezers = Tool("Tweezers");
    const Vec2 rest = At(tweezers);
    Down(rest);
    MoveTo({0, -3.0f});  // the tip reaches into the protector's lower edge
    Frames(3);
    EXPECT_FALSE(level->glassBreakProtector->isRemoveBreakGlass) << "carried while held";
    EXPECT_TRUE(level->sceneObject()->Find("Phone/Shards")->activeSelf()) << "the bits show under it";
    const Vec2 left = At(tweezers);
    Up(left);
    Frame();
    EXPECT_TRUE(level->glassBreakProtector->isRemoveBreakGlass);
    Seconds(0.6);
    ASSERT_EQ(level->curStepIndex, kGlass);
    EXPECT_NEAR(Vec2::Distance(At(tweezers), left), 0, 1e-3) << "the glass step keeps the tool where it was left";

    const auto pieces = level->liGlassPieces;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) TipOn(At(pieces[i].get()));
    Tap(kFree);
    EXPECT_EQ(level->curStepIndex, kGlass) << "a bit is left";
    TipOn(At(pieces.back().get()));
    EXPECT_TRUE(level->liGlassPieces.empty());
    Tap(kFree);
    EXPECT_EQ(level->curStepIndex, kWipe) << "the release with none left ends the step";
    Seconds(0.8);
    EXPECT_NEAR(Vec2::Distance(At(tweezers), rest), 0, 1e-3) << "later steps send the last tool back";
}

TEST_F(Lv6LivingRoomTest, TheNewProtectorSnapsOnOnlyNearItsPlaceAndEachStepEndsOnce) {
    ASSERT_TRUE(OpenAt(kNewProtector));
    level->glassBreakProtector->sceneObject()->SetActive(false);  // lifted off in the first step
    auto* film = level->phoneScrProtectorTool.get();
    AssembleOb* piece = film->screenProtector.get();
    Tap(At(film));
    EXPECT_TRUE(film->isTeared);
    Seconds(0.5);  // the film slides away
    const Vec2 place = piece->posCorrect->position().xy();
    struct Drop {
        float off;
        bool snaps;
    };
    for (const Drop& d : {Drop{0.6f, false}, Drop{0.3f, true}}) {
        SCOPED_TRACE(d.off);
        const Vec2 from = At(piece);
        Drag(from, from + (place + Vec2{d.off, 0} - from));
        EXPECT_EQ(level->isFinishStep, d.snaps) << At(piece).x << "," << At(piece).y << " from " << from.x << "," << from.y;
        if (!d.snaps) {
            EXPECT_NEAR(Vec2::Distance(At(piece), place + Vec2{d.off, 0}), 0, 0.05f) << "kept where it lies";
            EXPECT_EQ(piece->sceneObject()->localScale(), piece->defaultScale);
        }
    }
    EXPECT_EQ(At(piece), place);
    EXPECT_TRUE(level->maskPhoneAs->sceneObject()->activeSelf());
    Tap(kFree);  // releases while the step end is pending
    Tap(kFree);
    Seconds(0.5);
    ASSERT_EQ(level->curStepIndex, kCall);

    Seconds(0.8);
    Click(level->btnEndCall.get());
    EXPECT_TRUE(level->isTurnOffPhone);
    EXPECT_FALSE(level->isViration);
    Tap(kFree);
    Tap(kFree);
    Seconds(0.4);
    EXPECT_EQ(level->curStepIndex, kCall) << "0.5 s after the release";
    Seconds(0.2);
    EXPECT_EQ(level->curStepIndex, kCall + 1) << "one step on, however many releases";
    EXPECT_TRUE(level->spriteMask->sceneObject()->activeSelf());
    EXPECT_FALSE(level->maskPhoneCall->sceneObject()->activeSelf());
    EXPECT_EQ(level->NumOfFailTool(), 0);
}

}  // namespace
}  // namespace levels_test
