#pragma once
// The game scene of the real template (scenes/GameScene) driven by the real frame loop: UI pass with
// the physics' pointer routing behind it, tweens, recorded audio, a fresh record over a test room table
// whose levels load a step-less fixture level, a recording popup registered for every popup type the
// home and room screens open, and the scripted ad stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ads/AdvertisementManager.h"
#include "app/ComponentLinks.h"
#include "core/AudioClipTable.h"
#include "core/AudioManager.h"
#include "core/CustomLocalization.h"
#include "core/GameManager.h"
#include "core/Model.h"
#include "core/PlayerData.h"
#include "core/PopupBase.h"
#include "core/PopupSystem.h"
#include "core/PopupUtility.h"
#include "core/QDEventDispatcher.h"
#include "core/RoomDataTable.h"
#include "core/TransitionManager.h"
#include "core/UIManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/GamePlayScreen.h"
#include "gameplay/LevelHost.h"
#include "gameplay/PlayHost.h"
#include "gameplay/Tutorial.h"
#include "meta/HomeScreen.h"
#include "meta/LevelItem.h"
#include "meta/RoomItem.h"
#include "meta/RoomSelect.h"
#include "meta/UnlockPopupView.h"
#include "platform/AdStandIn.h"
#include "platform/MainThreadDispatcher.h"
#include "services/Tracker.h"
#include "tests/support/GameTestSupport.h"

namespace home_room_test {

class HomeRoomTestLevel : public BaseCustomLv {
public:
    TH_COMPONENT(HomeRoomTestLevel)
    void Fields(engine::FieldVisitor& v) override { BaseCustomLv::Fields(v); }
};

// Every popup the screens open: it records its texts and offers the unlock popup's two buttons.
class HomeRoomTestPopup : public PopupBase, public UnlockPopupView {
public:
    TH_COMPONENT(HomeRoomTestPopup)
    int shows = 0;
    std::string message;
    std::string adCountText;
    bool intOverload = false;
    bool hasPicture = false;
    void Show() override {
        ++shows;
        canClose = true;
    }
    void SetMessage(const std::shared_ptr<engine::Sprite>& picture, const std::string& text, int) override {
        message = text;
        intOverload = true;
        hasPicture = picture != nullptr;
    }
    void SetMessage(const std::shared_ptr<engine::Sprite>& picture, const std::string& text,
                    const std::string& count) override {
        message = text;
        adCountText = count;
        intOverload = false;
        hasPicture = picture != nullptr;
    }
    // BtnUnlockByAd (all false) and BtnUnlockAllByAd (all true): accept, then close.
    void Press(bool all) {
        if (AcceptEvent) AcceptEvent(std::any(all));
        CloseInternal();
    }
};

inline std::filesystem::path TemplateRoot() {
    static const std::filesystem::path root = game_test::LinkTemplateRoot(
        "tidyhome_home_room_templates_", {"screens", "overlays", "popups", "rooms", "scenes", "ads"}, "tests/meta/fixtures");
    return root;
}

// The five rooms with the game's pictures and layers; spots sit on the kitchen's sink, oven, fridge and
// table (markers 110 px above them). Level templates are the fixture level.
inline nlohmann::json TestTable() {
    using nlohmann::json;
    auto level = [](int index, int global, json offset) {
        return json{{"index", index},   {"globalIndex", global},       {"key", std::to_string(global)},
                    {"template", "fixtures/home_room_level"}, {"thumb", "art/home/card_kitchen_open.png"},
                    {"offsetImg", offset}, {"offsetBtn", {0, 110, 0}}, {"orderLayer", 4}, {"timeLimit", 120}};
    };
    auto room = [](const char* type, const char* folder, json levels, json layers) {
        const std::string base = std::string("art/rooms/") + folder + "/";
        return json{{"type", type},
                    {"key", std::string("room_") + folder},
                    {"room",
                     {{"levelType", type},
                      {"imgRoomUnclean", base + "unclean.png"},
                      {"imgRoomCleaned", base + "cleaned.png"},
                      {"imgRoomSemiClean", base + "semi_clean.png"},
                      {"anim", std::string("rooms/") + folder + "_complete"},
                      {"levels", levels},
                      {"layers", layers}}}};
    };
    json kitchenLayers = json::array(
        {json{{"posLayer", {-2.4, 3.1, 0}}, {"spriteOld", "art/rooms/kitchen/decor_curtain_old.png"},
              {"spriteNew", "art/rooms/kitchen/decor_curtain_new.png"}, {"orderLayer", 2}},
         json{{"posLayer", {2.2, -1.6, 0}}, {"spriteOld", "art/rooms/kitchen/decor_plant_old.png"},
              {"spriteNew", "art/rooms/kitchen/decor_plant_new.png"}, {"orderLayer", 3}}});
    json data = json::array();
    data.push_back(room("Kitchen", "kitchen",
                        json::array({level(1, 1, {-2.4, 0.6, 0}), level(2, 2, {-0.1, -1.7, 0}),
                                     level(3, 3, {4.2, 0.8, 0}), level(4, 4, {0.2, -5.2, 0})}),
                        kitchenLayers));
    data.push_back(room("BathRoom", "bathroom", json::array({level(1, 5, {0, 0, 0}), level(2, 6, {2, -2, 0})}),
                        json::array()));
    data.push_back(room("LivingRoom", "livingroom", json::array({level(1, 7, {0, 0, 0})}), json::array()));
    data.push_back(room("Garden", "garden", json::array({level(1, 8, {0, 0, 0})}), json::array()));
    data.push_back(room("HouseWork", "housework", json::array({level(1, 9, {0, 0, 0}), level(2, 10, {0, 0, 0}),
                                                               level(3, 11, {0, 0, 0})}),
                        json::array()));
    return json{{"data", data}};
}

class HomeRoomTest : public game_test::GameSceneTestBase {
protected:
    HomeRoomTest() : GameSceneTestBase(TemplateRoot()) {
        app::LinkComponents();  // registers the layout components the templates name
        game_test::ResetGameGlobals();
        world.input().SetScreenToWorld(&engine::Camera::MainScreenToWorld);
        CustomLocalization::Load();
        CustomLocalization::SetLanguage(LanguageType::ENGLISH);

        std::string error;
        auto parsed = RoomDataTable::Parse(TestTable().dump(), "home_room_test_table.json", error);
        EXPECT_TRUE(parsed) << error;
        RoomDataTable::instance = parsed;
        Model::Instance().Load(RoomDataTable::instance.get());
        data = PlayerData::current.get();
    }
    ~HomeRoomTest() override {
        PinSprites();
        game_test::ClearGameGlobals();
        CustomLocalization::Reset();
    }

    // Builds the game scene; its manager shows the home screen on the first frame. Tests set the
    // record up before.
    void StartGame() {
        MakeAudio();
        nlohmann::json list = nlohmann::json::array();
        for (const char* type : {"PopupUnlockRoomByAd", "PopupUnlockLevelByAd", "PopupNextRoom", "PopupSettingGame"})
            list.push_back({{"type", type}, {"template", "tpl:fixtures/home_room_popup"}});
        const nlohmann::json tree = {{"template", "tpl:scenes/GameScene"},
                                     {"overrides", {{"#popups:PopupSystem", {{"popupList", list}}}}}};
        auto built = engine::Template::InstantiateJson(tree, "home_room_test_scene");
        ASSERT_TRUE(built) << built.ErrorText();
        scene = built.object;
        ui = UIManager::Instance();
        ASSERT_TRUE(ui);
        home = ui->GetScreen<HomeScreen>();
        room = ui->GetScreen<RoomSelect>();
        play = ui->GetScreen<GamePlayScreen>();
        popups = PopupSystem::Instance();
        tutorial = Tutorial::Instance();
        ASSERT_TRUE(home && room && play && popups && tutorial);
        Frame();
    }

    // Keeps the decoded pictures for the next tests: the sprite cache holds them only while in use.
    void PinSprites() {
        static std::vector<std::shared_ptr<engine::Sprite>> pinned;
        for (auto* image : world.FindAll<engine::Image>(true))
            if (image->sprite) pinned.push_back(image->sprite);
        for (auto* renderer : world.FindAll<engine::SpriteRenderer>(true))
            if (renderer->sprite) pinned.push_back(renderer->sprite);
        for (auto* card : world.FindAll<RoomItem>(true))
            for (const auto& sprite : card->bgRoom)
                if (sprite) pinned.push_back(sprite.Shared());
        std::sort(pinned.begin(), pinned.end());
        pinned.erase(std::unique(pinned.begin(), pinned.end()), pinned.end());
    }

    void MakeAudio() {
        audio = game_test::MakeSilentAudio(world, {AudioClipId::ClickBtn, AudioClipId::Transition, AudioClipId::BGMusic,
                                                   AudioClipId::MeoKeu1, AudioClipId::Blink1, AudioClipId::Blink2});
    }

    // A tap (press, then release a frame later) at a logical screen point.
    void TapAt(engine::Vec2 at) {
        world.input().InjectPointerDown(at);
        world.input().InjectPointerUp(at);
        Frames(2);
    }
    // At the centre of a UI element, or of a world object as the main camera shows it.
    void Tap(const engine::SceneObject* target) {
        ASSERT_TRUE(target);
        if (auto* rect = target->GetComponent<engine::RectTransform>(); rect && rect->canvas())
            TapAt(rect->ScreenPosition());
        else
            TapAt(engine::Camera::MainWorldToScreen(target->position().xy()));
    }
    void Tap(const engine::Component* component) {
        ASSERT_TRUE(component);
        Tap(component->gameObject());
    }

    RoomItem* Card(LevelType type) const {
        for (const auto& ref : home->liRoomItems)
            if (RoomItem* card = ref.get(); card && card->levelType == type) return card;
        return nullptr;
    }
    LevelItem* Spot(int index) const {
        for (const auto& ref : room->levels)
            if (LevelItem* item = ref.get(); item && item->levelData.index == index) return item;
        return nullptr;
    }
    HomeRoomTestPopup* Top() const { return game_test::TopPopup<HomeRoomTestPopup>(popups); }
    PopupType TopType() const { return popups->popupInfoStack.empty() ? PopupType::None : popups->popupInfoStack.back().type; }

    // Shows the room screen of `type` as a card would, after its transition.
    void EnterRoom(LevelType type) {
        data->gameData.currentRoom = type;
        ui->ActiveScreen<RoomSelect>();
        Frame();
    }

    int Played(AudioClipId id) const { return game_test::Played(nullAudio, id, /*oneShotsOnly=*/false); }
    std::vector<std::string> Shows() const { return platform::AdStandIn::Get().shows(); }
    // The facade's rewarded and interstitial requests ("ShowInterstitialAdInHome:RoomMenu_Back"), oldest first.
    static std::vector<std::string> FacadeShows() {
        return game_test::FacadeCalls(
            {"ShowRewardedAd:", "ShowInterstitialAdInHome:", "ShowInterstitialAdInGamePlay:"});
    }
    // The placements of the tracker's calls of that name, oldest first.
    static std::vector<std::string> Tracked(std::string_view name) {
        std::vector<std::string> out;
        for (const auto& call : Tracker::Calls())
            if (call.name == name) out.push_back(call.args.value("placement", std::string()));
        return out;
    }

    engine::Physics2D& physics = engine::Physics2D::Install(world);
    engine::UiSystem* uiSystem = &engine::UiSystem::Install(world);
    engine::TweenManager& tweens = engine::TweenManager::Install(world);
    PlayerData* data = nullptr;
    AudioManager* audio = nullptr;
    engine::SceneObject* scene = nullptr;
    UIManager* ui = nullptr;
    HomeScreen* home = nullptr;
    RoomSelect* room = nullptr;
    GamePlayScreen* play = nullptr;
    PopupSystem* popups = nullptr;
    Tutorial* tutorial = nullptr;
};

}  // namespace home_room_test
