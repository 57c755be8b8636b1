#pragma once
// A level card of the room screen. In an ordinary room it is a "spot" on the room picture (world
// space): the level's picture (imageItem, clickable over transformLevel), a marker pin above it that
// bobs while the level is playable, and a sparkle with a badge once the level is cleaned. In the
// house-work room it is a UI card with a picture, a padlock and a play icon.
//
// Units: the card sits at LevelData::offsetImg in world units of the room picture (like a layer's
// posLayer); the marker's offsetBtn and its bob are in pixels of the room picture (100 per unit).
//
// A card is cleaned (its room or the level is completed), playable (else unlocked) or locked.
// Tapping plays a playable level, replays a cleaned one after a home interstitial, or opens the
// unlock-by-ad popup for a locked one.
#include <string>

#include "core/LevelData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/BaseItemView.h"

class LevelItem : public BaseItemView {
public:
    TH_COMPONENT(LevelItem)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kMarkerBob = 10;          // pixels above and below offsetBtn
    static constexpr float kMarkerBobSeconds = 0.5f;
    static constexpr float kPixelsPerUnit = 100;
    // A spot whose picture is smaller (or missing) is still this easy to tap, in world units.
    static constexpr float kMinTapSize = 1.4f;

    engine::Ref<engine::BoxCollider2D> transformLevel;  // the spot's clickable rectangle
    engine::Ref<engine::SpriteRenderer> imageCircle;    // the marker (open or closed icon)
    engine::Ref<engine::Button> itemBtn;                // the spot's own button (special card: the card's)
    engine::Ref<engine::Button> itemBtn2;               // the marker's button
    engine::Ref<engine::ParticleEmitter> animBtnUnlockLv;  // sparkle of a cleaned spot
    int _indexLevel = 0;
    LevelData levelData;
    engine::Ref<engine::Image> itemImg;   // special card: picture
    engine::Ref<engine::Image> lockImg;   // special card: padlock
    engine::Ref<engine::Image> playImg;   // special card: play icon
    engine::Ref<engine::Text> txtLevel;   // special card: optional "Level n" title
    // Marker icons for a level whose table row names none.
    engine::AssetRef<engine::Sprite> icOpenDefault;
    engine::AssetRef<engine::Sprite> icCloseDefault;

    // Run time, from the last SetLevelOpened / SetOpenLvSpecial.
    bool isClean = false;
    bool canInteract = false;

    void Init(const LevelData& lv, bool finishRoom);
    // finishRoom is not used: a special card is set as if it were false.
    void InitSpecialLv(const LevelData& lv, bool finishRoom);
    void SetLevelOpened(bool finishRoom);
    void SetOpenLvSpecial(bool finishRoom);
    void OpenLevel(bool canInteract, bool isClean);
    void PlayLevel();

    // Cleaned / playable from the saved progress of the current room (see the class comment).
    void ComputeState();
    // The marker when it shows, else the card: where the tutorial hand points.
    engine::SceneObject* PointTarget() const;

private:
    void BindClick(engine::Button* button, bool bind);
    void SetMarkerSprite(const std::string& path, const engine::AssetRef<engine::Sprite>& fallback);
    engine::Vec3 MarkerPlace(engine::Vec3 pixels) const;
    void SetAnimatorEnabled(engine::SceneObject* object, bool enabled);
};
