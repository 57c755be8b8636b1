#pragma once
// A world with the UI, the popup system built from its shipped template (popup list replaced by the
// test's), a probe popup that counts its calls, and helpers that drive the real frame loop at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "core/GameManager.h"
#include "core/PopupBase.h"
#include "core/PopupSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiSystem.h"

// Counts Show and Close; allows closing as soon as it shows (tests clear canClose to forbid it).
class ProbePopup : public PopupBase {
public:
    TH_COMPONENT(ProbePopup)
    int shows = 0;
    std::vector<bool> closes;  // forceDestroying of each Close
    int closeEvents = 0;       // OnCloseEvent runs

    void Show() override {
        ++shows;
        canClose = true;
    }
    void Close(bool forceDestroying) override {
        closes.push_back(forceDestroying);
        PopupBase::Close(forceDestroying);
    }

protected:
    void OnCreate() override {
        PopupBase::OnCreate();
        OnCloseEvent = [this] { ++closeEvents; };
    }
};

class PopupTest : public CoreTest {
protected:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr engine::Vec2 kOutsidePopups{100, 100};  // the blocker, not a probe (400 x 400 centred)

    PopupTest() : ui_(&engine::UiSystem::Install(world_)) {
        templates_ = folder_.Path() / "templates";
        std::filesystem::create_directories(templates_ / "test");
        std::filesystem::copy(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets/templates/popups", templates_ / "popups",
                              std::filesystem::copy_options::recursive);
        Write("test/probe.json", R"({"name": "Probe", "components": [
            {"type": "RectTransform", "sizeDelta": [400, 400]},
            {"type": "Image", "color": [1, 1, 1, 1]},
            {"type": "ProbePopup"}]})");
        Write("test/plain.json", R"({"name": "Plain", "components": [{"type": "RectTransform"}]})");
        root_ = std::make_unique<engine::Template::ScopedRoot>(templates_);
        GameManager::SwitchGameState(GameState::Ready);
    }

    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(templates_ / relative) << text;
        engine::Template::ClearCache();
    }

    // The shipped popup system with this popup list; null when it does not build.
    PopupSystem* BuildSystem(const nlohmann::json& popupList) {
        std::ifstream in(templates_ / "popups/PopupSystem.json");
        nlohmann::json tree = nlohmann::json::parse(in);
        for (auto& component : tree["components"])
            if (component["type"] == "PopupSystem") component["popupList"] = popupList;
        engine::TemplateResult built = engine::Template::InstantiateJson(tree, "popups/PopupSystem.json");
        EXPECT_TRUE(built) << built.ErrorText();
        if (!built) return nullptr;
        system_ = built.object->GetComponent<PopupSystem>();
        EXPECT_EQ(PopupSystem::Instance(), system_);
        return system_;
    }
    // Three probe types and the shipped no-connection popup.
    PopupSystem* BuildStandardSystem() {
        return BuildSystem(nlohmann::json::array({
            {{"type", "PopupSettingGame"}, {"template", "tpl:test/probe"}},
            {{"type", "PopupRate"}, {"template", "tpl:test/probe"}},
            {{"type", "PopupHint"}, {"template", "tpl:test/probe"}},
            {{"type", "PopupNoConnection"}, {"template", "tpl:popups/PopupNoConnection"}},
        }));
    }

    ProbePopup* Open(PopupType type, CurrentPopupBehaviour behaviour = CurrentPopupBehaviour::Close, float delay = 0) {
        return PopupSystem::GetOpenBuilder()
            .SetType(type)
            .SetCurrentPopupBehaviour(behaviour)
            .SetDelayTime(delay)
            .Open<ProbePopup>();
    }

    void Frame() { world_.Tick(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until at least `seconds` of game time have passed.
    void Run(double seconds) {
        const double end = world_.time().time + seconds - 1e-9;
        while (world_.time().time < end) Frame();
    }
    void Tap(engine::Vec2 point) {
        world_.input().InjectPointerDown(point);
        Frame();
        world_.input().InjectPointerUp(point);
        Frame();
    }
    void BackKey() {
        world_.input().InjectKey(engine::Key::Escape);
        Frame();
    }

    engine::SceneObject* Root() const { return system_->rootTransform.get(); }
    engine::SceneObject* Blocker() const { return system_->backBlocker->gameObject(); }
    bool BlockerActive() const { return Blocker()->activeSelf(); }
    bool LayerActive() const { return system_->popupCamera->activeSelf(); }
    static int IndexOf(const PopupBase* popup) { return popup->gameObject()->siblingIndex(); }
    int BlockerIndex() const { return Blocker()->siblingIndex(); }
    std::vector<PopupBase*> Stack() const {
        std::vector<PopupBase*> out;
        for (const PopupInfo& info : system_->popupInfoStack) out.push_back(info.instance.get());
        return out;
    }

    engine::UiSystem* ui_ = nullptr;
    std::filesystem::path templates_;
    std::unique_ptr<engine::Template::ScopedRoot> root_;
    PopupSystem* system_ = nullptr;
};
