// The fixture level template (tests/gameplay/fixtures/wipe_level.json) loaded and played through the
// frame loop, the gameplay template check on good and bad templates, and a screenshot mid-wipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "GameplayTestSupport.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/AssetResolvers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Template.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/AssembleOb.h"
#include "gameplay/CleanObject.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/TrashOb.h"

// A level script for the fixture: loads the mask and readies the sponge, the part and the trash.
class WipeFixtureLevel : public BaseCustomLv {
    TH_COMPONENT(WipeFixtureLevel)
public:
    engine::Ref<AnimSpriteMask> mask;
    engine::AssetRef<engine::Sprite> shape;
    engine::Ref<CleanObject> sponge;
    engine::Ref<AssembleOb> knob;
    std::vector<engine::Ref<TrashOb>> trash;

    void Init() override {
        mask->Init(this, shape.Shared());
        sponge->Init(this, true);
        curStepToolOb = sponge;
        knob->Init(this);
        for (auto& t : trash) t->Init(this);
    }
    void Fields(engine::FieldVisitor& v) override {
        BaseCustomLv::Fields(v);
        v.Field("mask", mask);
        v.Field("shape", shape);
        v.Field("sponge", sponge);
        v.Field("knob", knob);
        v.Field("trash", trash);
    }
};

namespace gameplay_test {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(TIDYHOME_SOURCE_DIR) / "tests/gameplay/fixtures";
constexpr engine::Color32 kClean{200, 230, 255, 255}, kDirt{120, 80, 40, 255};

// "spr:fixture/<name>" art made in code; other sprites load from the assets as usual.
std::shared_ptr<engine::Sprite> FixtureSprite(std::string_view name) {
    using engine::Color32;
    auto flat = [](int w, int h, Color32 c) { return SpriteOf(engine::Texture::Create(w, h, c)); };
    if (name == "clean") return flat(400, 400, kClean);
    if (name == "dirt") return flat(400, 400, kDirt);
    if (name == "sponge") return flat(80, 80, {250, 220, 60, 255});
    if (name == "knob") return flat(60, 60, {150, 150, 160, 255});
    if (name == "can") return flat(60, 60, {220, 40, 40, 255});
    if (name == "peel") return flat(60, 60, {250, 160, 30, 255});
    if (name == "tiny") return flat(60, 60, {0, 0, 0, 255});
    if (name == "shape") {  // an opaque disc of radius 190 pixels
        auto t = engine::Texture::Create(400, 400);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if ((x - 200) * (x - 200) + (y - 200) * (y - 200) <= 190 * 190) t->SetPixel(x, y, {255, 255, 255, 255});
        t->SetName("shape");
        return SpriteOf(t);
    }
    return nullptr;
}

class FixtureTest : public GameplayTest {
protected:
    FixtureTest() {
        engine::AssetResolvers::Register<engine::Sprite>([](std::string_view path, std::string& error) {
            std::shared_ptr<engine::Sprite> s;
            if (path.rfind("fixture/", 0) == 0) s = FixtureSprite(path.substr(8));
            else s = engine::Sprite::Load(std::string(path));
            if (!s) error = "no sprite '" + std::string(path) + "'";
            return s;
        });
    }
    ~FixtureTest() override {
        // Back to the render module's resolver.
        engine::AssetResolvers::Register<engine::Sprite>([](std::string_view path, std::string& error) {
            auto s = engine::Sprite::Load(std::string(path));
            if (!s) error = "sprite '" + std::string(path) + "' not found under the assets folder";
            return s;
        });
    }

    WipeFixtureLevel* LoadLevel() {
        auto result = engine::Template::Instantiate("wipe_level");
        EXPECT_TRUE(result) << result.ErrorText();
        if (!result) return nullptr;
        auto* lv = result.object->GetComponent<WipeFixtureLevel>();
        lv->Init();
        return lv;
    }
    // A stroke of the step tool over the left half of the dirt disc, back and forth.
    void WipeLeftHalf(WipeFixtureLevel* lv) {
        const Vec2 rest = lv->sponge->sceneObject()->position().xy();
        Down(rest);
        MoveTo({-1.5f, 1.5f});
        for (int pass = 0; pass < 4; ++pass) {
            const float y = 1.5f - pass;
            for (float x = -1.5f; x <= -0.2f; x += 0.1f) MoveTo({x, y});
            for (float x = -0.2f; x >= -1.5f; x -= 0.1f) MoveTo({x, y - 0.5f});
        }
        Up({-1.5f, -2.0f});
    }

    engine::Template::ScopedRoot root{kFixtures};
};

TEST_F(FixtureTest, TheFixtureLoadsCleanAndEveryGameplayTypeIsRegistered) {
    for (std::string_view name : GameplayComponents::Names()) EXPECT_TRUE(engine::ComponentRegistry::Has(name)) << name;
    const auto errors = GameplayTemplateCheck::CheckTemplate("wipe_level");
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    // The templates the game ships hold no gameplay component with a missing reference. (Their other
    // errors, e.g. types of modules this program does not link, are the engine checker's business; so is
    // a reference to a component of such a type, e.g. a stuffing bit's to its level script, which the
    // level's own test checks where the type is linked.)
    const auto shipped = GameplayTemplateCheck::CheckAll(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets/templates");
    for (const auto& e : shipped.errors) {
        if (e.message.find("unknown component type") != std::string::npos) continue;
        for (std::string_view name : GameplayComponents::Names())
            EXPECT_NE(e.field.rfind(std::string(name) + ".", 0), 0u) << e.ToString();
    }
}

struct ExpectedError {
    const char* object;
    const char* field;
    const char* fragment;
};

TEST_F(FixtureTest, EmptyRequiredReferencesAndUnerasableShapesAreLoadErrors) {
    const auto errors = GameplayTemplateCheck::CheckTemplate("bad_mask");
    const ExpectedError expected[] = {
        {"BadLevel/Mask", "AnimSpriteMask.spriteMask", "required reference is empty"},
        {"BadLevel/Tiny mask", "AnimSpriteMask.spriteMask", "collider of 0 units"},
        {"BadLevel/Parts/Knob", "AssembleOb.posDefault", "required reference is empty"},
        {"BadLevel/Parts/Knob", "AssembleOb.posCorrect", "names a place"},
        {"BadLevel/Parts/Cup", "ItemArrange.correctPos", "required reference is empty"},
    };
    EXPECT_EQ(errors.size(), std::size(expected)) << engine::ToString(errors);
    for (const ExpectedError& e : expected) {
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const engine::TemplateError& got) {
            return got.file == "bad_mask.json" && got.object == e.object && got.field == e.field &&
                   got.message.find(e.fragment) != std::string::npos;
        });
        EXPECT_TRUE(found) << e.object << " " << e.field << "\n" << engine::ToString(errors);
    }

    // Played anyway, the broken pieces log and do nothing rather than crash.
    auto built = engine::Template::Instantiate("bad_mask");
    ASSERT_TRUE(built) << built.ErrorText();
    engine::log::ScopedCapture log;
    for (auto* m : built.object->GetComponentsInChildren<AnimSpriteMask>()) m->Init(level, FixtureSprite("shape"));
    for (auto* p : built.object->GetComponentsInChildren<AssembleOb>()) {
        p->Init(level);
        p->MoveBack(true);
        p->MoveIn();
    }
    Frames(3);
    EXPECT_TRUE(log.Contains("spriteMask is not set"));
    EXPECT_TRUE(log.Contains("MoveIn needs posCorrect"));
}

TEST_F(FixtureTest, PlayingTheFixtureWipesPlacesAndThrows) {
    WipeFixtureLevel* lv = LoadLevel();
    ASSERT_NE(lv, nullptr);
    AnimSpriteMask* mask = lv->mask.get();
    EXPECT_EQ(mask->wMask, 400);
    WipeLeftHalf(lv);
    EXPECT_GT(mask->percentDelete, 20);
    EXPECT_LT(mask->percentDelete, 70);
    EXPECT_GT(Played(AudioClipId::Scraper), 0);
    int recount = 0;
    for (size_t i = 0; i < mask->maskColor.size(); ++i)
        recount += mask->oriMaskColor[i].a > 10 && mask->maskColor[i].a == 0;
    EXPECT_EQ(mask->sumOfUpdateColor, static_cast<float>(recount));

    // The part, dropped 0.3 from the right slot, snaps there (what an assemble step does on release).
    Drag({-3, -5}, {0.7f, -6}, 6);
    EXPECT_EQ(lv->curBaseOb.get(), lv->knob.get());
    ASSERT_TRUE(lv->knob->CanAssembleMultiplePlaces());
    lv->knob->MoveInMultiplePlaces();
    EXPECT_FALSE(lv->sceneObject()->Find("SlotRight")->activeSelf());

    // The can, dragged right and thrown, flies into the border and is gone.
    Drag({3, 5}, {5, 5}, 4);
    EXPECT_EQ(lv->curTrashOb.get(), lv->trash[0].get());
    lv->trash[0]->Throw();
    Seconds(0.5);
    EXPECT_FALSE(lv->trash[0]->sceneObject()->activeSelf());
    EXPECT_TRUE(lv->trash[1]->sceneObject()->activeSelf());
}

TEST_F(FixtureTest, AScreenshotMidWipeShowsTheCleanPictureWhereTheDirtWasWiped) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::RenderSystem render;
    if (auto r = render.Init(engine::RenderMode::Offscreen); !r)
        GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << r.error;
    WipeFixtureLevel* lv = LoadLevel();
    ASSERT_NE(lv, nullptr);
    WipeLeftHalf(lv);
    Frame();
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "tidyhome_wipe_midway.png";
    ASSERT_TRUE(engine::Screenshot::Write(out.string(), 540, 960));
    std::cout << "screenshot: " << out.string() << "\n";
    auto image = engine::Screenshot::Capture(540, 960);
    ASSERT_TRUE(image);
    // 50 px per unit at half size; the image is bottom row first, the world origin at its centre.
    auto at = [&](Vec2 w) { return image->GetPixel(270 + static_cast<int>(w.x * 50), 480 + static_cast<int>(w.y * 50)); };
    auto near = [](engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
    };
    EXPECT_TRUE(near(at({-1.0f, 0.5f}), kClean)) << "wiped";
    EXPECT_TRUE(near(at({1.0f, 0.5f}), kDirt)) << "not yet wiped";
    EXPECT_TRUE(near(at({1.9f, 1.9f}), kClean)) << "outside the dirt shape";
}

}  // namespace
}  // namespace gameplay_test
