#pragma once
// Asks for a rating of one to five stars: four or five open the game's store page, fewer thank the
// player with a toast. The stars pop in and empty again while a hand points along them; a star
// button chooses the rating and arms the submit button. Only submitting closes it (a tap outside
// never does). Opened once after a win from the third level on, and from the settings.
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/ScalePopup.h"

class PopupRate : public ScalePopup {
public:
    TH_COMPONENT(PopupRate)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kShowFromRate = 0.75f;
    static constexpr float kStarSeconds = 0.2f;
    static constexpr float kHandPointDelay = 2.7f;
    static constexpr float kHandMoveSeconds = 0.5f;

    // The five star buttons, left to right; star i passes i + 1 to RateStar. Each has the full star
    // image as its first child's Image.
    std::vector<engine::Ref<engine::SceneObject>> stars;
    int numOfStar = 5;
    int lastNumOfActiveStar = 5;  // kept for the template; not read
    std::vector<engine::Ref<engine::Image>> imageStars;  // run time: the full star of each star
    engine::Ref<engine::Image> hand;
    engine::Ref<engine::Button> btnSubmit;  // RateUs

    void Show() override;
    void RateStar(int numOfStar);
    void RateUs();
    void Rate13Stars();
    void UpdateUiStar();
    void DirectlyOpen();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void TakeStarImages();
};
