#pragma once
// The dirt the player wipes away. A level loads a dirt shape (a sprite) into it; the shape is copied
// into an editable texture that becomes the sprite mask's shape, so the dirt pictures set to show
// inside the mask appear only where it is still opaque. After every frame, while the step's tool is
// held over the mask's box collider, the pixels around the tool's working point are made transparent
// (alpha 0, colour kept) along the stroke and counted: percentDelete is the share of the shape's
// opaque area (alpha above 10, estimated from every skip-th pixel) erased so far, in percent.
// Only the rectangle the erase changed is written to the texture, once per frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "gameplay/Vector2Int.h"
#include "gameplay/detail/MaskBrush.h"
#include "gameplay/TemplateFieldCheck.h"

class BaseCustomLv;

class AnimSpriteMask : public engine::Behaviour, public TemplateFieldCheck {
    TH_COMPONENT(AnimSpriteMask)
public:
    // Pixels per world unit that the collider is sized by (a 1024-pixel side gives 11 units).
    static constexpr int kColliderPixelsPerUnit = 90;
    // The estimate's factor per opaque sample, fixed whatever skip holds.
    static constexpr float kSampleFactor = 30.0f;

    engine::Ref<BaseCustomLv> _baseCustomLv;
    std::vector<engine::Color32> maskColor;     // working pixels, bottom row first: x + wMask * y
    std::vector<engine::Color32> oriMaskColor;  // untouched copy, for refills
    std::shared_ptr<engine::Texture> textureMask;
    float sumOfPixel = 0;        // samples: wMask * hMask / skip
    float sumOfOriColor = 0;     // estimated opaque pixels: opaque samples * 30
    float sumOfColor = 0;        // opaque samples counted by PercentDelete
    float sumOfOriTran = 0;      // transparent samples
    float sumOfUpdateColor = 0;  // pixels erased since the last load, refill or reset
    engine::Vec2 lastPosMouse;   // working point of the last erase
    engine::Vec2 worldPosMouse;  // working point of this frame
    int wMask = 0, hMask = 0;
    int skip = 30;
    Vector2Int start, end;
    Vector2Int lastPosMask;  // pixel of the previous erase (stroke start)
    Vector2Int PMask;        // pixel of the current erase
    int erSize = 56;         // the step tool's own erSize is what erases
    bool drawing = false;    // a stroke is in progress
    bool isUpdateTexture = true;
    std::vector<engine::RaycastHit2D> hits;
    engine::Ref<engine::BoxCollider2D> col;
    bool _isSetSprite = false;
    int lastFactorTool = 0;
    float percentDelete = 0;
    engine::Ref<engine::SpriteMask> spriteMask;
    bool isTapeCleanMode = false;  // erase once per pointer release

    void Init(BaseCustomLv* level, const std::shared_ptr<engine::Sprite>& startSprite);
    void Init(BaseCustomLv* level);
    void ResetSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void ResetSpriteNotCal(const std::shared_ptr<engine::Sprite>& sprite);
    void RefillTextureMask();
    void ResetPercentDelete();
    void SetUpdateTexture(bool isUpdate) { isUpdateTexture = isUpdate; }
    void UpdateTextureMask(engine::Vec2 worldPosMouse, int erSize);
    void UpdateTextureMask();
    float CalPercentWinLargeMask(float scaleMask);
    engine::Color32 GetColor(int index) const;
    void SetAlpha0Color(int index);
    float PercentDelete(int skip);

    // The after-frame erase.
    void OnLateUpdate() override;

    // Why `sprite` cannot serve as a dirt shape (empty when it can): not readable, a side under
    // kColliderPixelsPerUnit pixels, or no opaque sample at this skip.
    static std::string ShapeProblem(const engine::Sprite& sprite, int skip = 30);

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    // Loads the shape's pixels and texture; false (logged) when the sprite cannot be read.
    bool LoadShape(const engine::Sprite& sprite);
    void CountOpaque();
    // Working point over the mask's collider, after the ray cast into hits.
    bool HitsOwnCollider(engine::Vec2 point);
    void Erase(engine::Vec2 point);
    void ForgetPixels();

    gameplay::detail::BrushState brush_;  // the clean disc of the last erase and the row tables
    engine::TexelRect pendingUpload_;    // erased but not yet written to the texture
};
