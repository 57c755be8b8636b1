#pragma once
// A second start-up controller, kept beside GameStartController for a start-up with a play button
// and a privacy-policy button instead of an automatic load; the live start-up does not use it
// (its template is scenes/GameStartSample). When created it sets the frame rate and the tween
// capacities, loads the string table and sets its canvas by the game scene's rule; on its first
// frame it shows the bar at kBarStart. ActiveButtons trades the bar for the two buttons, which pop in;
// DoLoading fills the bar like the live start-up and then loads "GameScene", without an ad.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Slider;
}  // namespace engine

class GameStartControllerSample : public engine::Behaviour {
public:
    TH_COMPONENT(GameStartControllerSample)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kButtonShowSeconds = 0.5f;
    static constexpr float kPlayButtonScale = 1.1f;
    static constexpr float kPolicyButtonScale = 0.9f;

    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnPolicy;
    engine::Ref<engine::Slider> loading;           // the loading bar, 0 to 1
    engine::Ref<engine::SceneObject> nativeAdParent;  // where a native ad would be placed

    // Hides the bar and pops the play and policy buttons in from scale 0.
    void ActiveButtons();
    // Fills the bar as the live start-up does (real time), then loads "GameScene".
    engine::Routine DoLoading(float time);
    void LoadSceneGamePlay();

    float barValue() const { return static_cast<float>(bar_); }
    engine::RectTransform* animLogo() const { return animLogoRectTransform.get(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetBar(double value);

    engine::Ref<engine::RectTransform> animLogoRectTransform;  // the logo's layout node
    double bar_ = 0;
};
