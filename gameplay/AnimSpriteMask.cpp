/*
 * Runs the erase loop of a mask made of pixels. ResetSprite feeds a shape through LoadShape, which
 * fills the pixel arrays, the texture and the collider size, then CountOpaque fixes the total that
 * progress is measured against. Each late update then passes its checks, tests the tool's point in
 * HitsOwnCollider and goes through Erase to UpdateTextureMask, which edits maskColor first and the
 * texture second. pendingUpload_ links the two: it holds the rectangle where the texture is behind
 * the array. Init has to run before a shape is loaded, because LoadShape sizes the collider that
 * Init looks up.
 */
#include "gameplay/AnimSpriteMask.h"


#include "engine/input/Input.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/BaseTool.h"
#include "gameplay/PlayHost.h"

using engine::Color32;
using engine::Vec2;
using gameplay::detail::MaskBrush;

namespace {
// Keeps the sampling step at 1 or more, since it is also used as a divisor: 0 and -5 both become
// 1, 30 stays 30.
int SafeSkip(int skip) { return skip < 1 ? 1 : skip; }
}  // namespace

void AnimSpriteMask::Init(BaseCustomLv* level, const std::shared_ptr<engine::Sprite>& startSprite) {
    // The collider must be found before the shape is loaded; otherwise LoadShape would have
    // nothing to size and the hit test would not match.
    Init(level);
    ResetSprite(startSprite);
}

void AnimSpriteMask::Init(BaseCustomLv* level) {
    _baseCustomLv = level;
    col = sceneObject()->GetComponent<engine::BoxCollider2D>();
    if (!col) TH_LOG_ERROR("AnimSpriteMask ", sceneObject()->name(), ": no BoxCollider2D on its object; it never erases");
}

// Checks run from cheapest to dearest, and the null test has to come first because the later ones
// read the texture. The text returned completes a sentence in FieldProblems; an empty string means
// the shape can be used.
std::string AnimSpriteMask::ShapeProblem(const engine::Sprite& sprite, int skip) {
    const auto& texture = sprite.texture();
    if (!texture || texture->gpuOnly()) return "its texture has no readable pixels";
    if (texture->width() < kColliderPixelsPerUnit || texture->height() < kColliderPixelsPerUnit)
        return engine::Str("its texture is ", texture->width(), " x ", texture->height(), " pixels; a side under ",
                           kColliderPixelsPerUnit, " pixels gives the mask a collider of 0 units");
    if (MaskBrush::CountOpaqueSamples(texture->pixels(), SafeSkip(skip)) == 0)
        return "it has no opaque pixel (alpha above 10) among the sampled ones, so no share can be measured";
    return {};
}

// Puts the object in the "no shape" state. With the arrays empty and both sides 0, the erase and
// refill methods return early, and _isSetSprite stops the late update before any hit test.
// textureMask and the sums are left as they were.
void AnimSpriteMask::ForgetPixels() {
    maskColor.clear();
    oriMaskColor.clear();
    wMask = hMask = 0;
    _isSetSprite = false;
    brush_.ForgetClean();
    pendingUpload_ = {};
}

// Builds everything that depends on the shape's size in one go, so the arrays, texture, collider
// and wMask/hMask agree. A side that is too short for the collider is only logged and still
// returns true; unreadable pixels return false before any member has changed.
bool AnimSpriteMask::LoadShape(const engine::Sprite& sprite) {
    const auto& source = sprite.texture();
    if (!source || source->gpuOnly()) {
        TH_LOG_ERROR("ReSetSpriteMask ", sprite.name(), ": its texture has no readable pixels; the mask stays empty");
        return false;
    }
    const int w = source->width(), h = source->height();
    // A new texture per shape: the previous one is released once the sprite mask lets go of it.
    auto texture = engine::Texture::Create(w, h);
    texture->SetName(sprite.name());
    maskColor = source->pixels();
    texture->SetPixels(maskColor);
    oriMaskColor = maskColor;
    engine::log::Info(engine::Str("Reset Mask Sprite with w= ", w, "h ", h));

    // The centre pivot and 100 pixels per unit are what UpdateTextureMask assumes when it turns a
    // world point into a pixel, so the two places must change together.
    auto maskSprite = engine::Sprite::Create(texture, {0.5f, 0.5f}, 100.0f);
    maskSprite->SetName(sprite.name());
    textureMask = std::move(texture);
    if (spriteMask)
        spriteMask->SetSprite(std::move(maskSprite));
    else
        TH_LOG_ERROR("AnimSpriteMask ", sceneObject()->name(), ": spriteMask is not set; the shape shows nowhere");

    wMask = w;
    hMask = h;
    // Whole units on purpose: a 1024-pixel side gives 11, a 170-pixel side 1.
    if (col)
        col->SetSize({static_cast<float>(wMask / kColliderPixelsPerUnit),
                      static_cast<float>(hMask / kColliderPixelsPerUnit)});
    if (wMask < kColliderPixelsPerUnit || hMask < kColliderPixelsPerUnit)
        TH_LOG_ERROR("ReSetSpriteMask ", sprite.name(), ": ", wMask, " x ", hMask,
                     " pixels gives a collider of 0 units; the mask cannot be erased");
    // The remembered clean disc and the waiting rectangle describe the previous shape's pixels;
    // kept, they would be applied to an array that may have another size.
    brush_.ForgetClean();
    pendingUpload_ = {};
    return true;
}

// Samples the untouched copy, so LoadShape must have run. Example for 1024 x 1024 at skip 30 with
// 20000 opaque samples: sumOfPixel is about 34952.5, sumOfOriTran about 14952.5 and sumOfOriColor
// 600000.
void AnimSpriteMask::CountOpaque() {
    if (skip < 1) TH_LOG_ERROR("AnimSpriteMask ", sceneObject()->name(), ": skip ", skip, " is below 1; 1 is used");
    const int step = SafeSkip(skip);
    sumOfPixel = static_cast<float>(wMask) * static_cast<float>(hMask) / static_cast<float>(step);
    const int count = MaskBrush::CountOpaqueSamples(oriMaskColor, step);
    sumOfOriTran = sumOfPixel - static_cast<float>(count);
    sumOfOriColor = static_cast<float>(count) * kSampleFactor;
    engine::log::Info(engine::Str("sumOfPixel= ", sumOfPixel, " sumOfOriColor= ", sumOfOriColor,
                                  " sumOfOriTran= ", sumOfOriTran));
    if (count == 0)
        TH_LOG_ERROR("AnimSpriteMask ", sceneObject()->name(),
                     ": the shape has no opaque pixel among the samples; percentDelete stays 0");
}

// The counters go back to 0 only after a successful load, and _isSetSprite is raised last, so the
// late update does not erase a shape that is half set up. On a null or unreadable sprite the
// pixels are dropped, but percentDelete keeps its last value.
void AnimSpriteMask::ResetSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    maskColor.clear();
    oriMaskColor.clear();
    if (!sprite) {
        engine::log::Error(" Mask not found  Sprite have a sprite!");
        ForgetPixels();  // nothing left to erase or measure, so nothing reads past the empty arrays
        return;
    }
    engine::log::Info("ReSetSpriteMask " + sprite->name());
    _isSetSprite = false;
    if (!LoadShape(*sprite)) {
        ForgetPixels();
        return;
    }
    CountOpaque();
    sumOfUpdateColor = 0;
    percentDelete = 0;
    _isSetSprite = true;
}

// Does the same as ResetSprite without CountOpaque, so later erases are measured against the total
// of the last counted shape. If none was counted, sumOfOriColor is 0 and percentDelete stays 0.
void AnimSpriteMask::ResetSpriteNotCal(const std::shared_ptr<engine::Sprite>& sprite) {
    maskColor.clear();
    oriMaskColor.clear();
    if (!sprite) {
        engine::log::Error(" Mask not found  Sprite have a sprite!");
        ForgetPixels();
        return;
    }
    engine::log::Info("ReSetSpriteMask " + sprite->name());
    _isSetSprite = false;
    if (!LoadShape(*sprite)) {
        ForgetPixels();
        return;
    }
    sumOfUpdateColor = 0;
    percentDelete = 0;
    _isSetSprite = true;
}

// Restores the shape from oriMaskColor without reading the sprite again. The totals stay valid
// because the shape is the same, while the brush must forget its clean disc, whose pixels are
// opaque again.
void AnimSpriteMask::RefillTextureMask() {
    if (oriMaskColor.empty() || !textureMask) return;
    if (oriMaskColor.size() != static_cast<size_t>(textureMask->width()) * textureMask->height()) {
        engine::log::Error("failSize RefillSpriteMask");
        return;
    }
    textureMask->SetPixels(oriMaskColor);
    maskColor = oriMaskColor;
    sumOfUpdateColor = 0;
    percentDelete = 0;
    brush_.ForgetClean();
    pendingUpload_ = {};
}

// Restarts the count only; pixels already erased stay transparent.
void AnimSpriteMask::ResetPercentDelete() {
    sumOfUpdateColor = 0;
    percentDelete = 0;
}

void AnimSpriteMask::UpdateTextureMask(Vec2 point, int radius) {
    engine::log::Info("222updateTexture");
    if (maskColor.empty() || maskColor.size() != static_cast<size_t>(wMask) * hMask) return;

    // World point to mask pixel through the sprite mask's local space (pivot at the centre).
    Vec2 local = point;
    Vec2 size{wMask / 100.0f, hMask / 100.0f};
    if (spriteMask) {
        local = spriteMask->sceneObject()->InverseTransformPoint({point, 0}).xy();
        if (spriteMask->sprite) size = spriteMask->sprite->size();
    }
    // Shifts the origin from the centre to the bottom-left corner, then scales units to pixels.
    // For a 1024-pixel side shown 10.24 units wide, local x 0 gives 5.12 * 100 = 512 and local x
    // -5.12 gives 0.
    PMask = {MaskBrush::ToPixel((size.x / 2 + local.x) * (static_cast<float>(wMask) / size.x)),
             MaskBrush::ToPixel((size.y / 2 + local.y) * (static_cast<float>(hMask) / size.y))};
    // A new stroke starts and ends on the same pixel; without this it would be joined to the place
    // where the previous stroke stopped.
    if (!drawing) lastPosMask = PMask;

    const auto result = MaskBrush::Erase(maskColor, wMask, hMask, lastPosMask, PMask, drawing, radius, &brush_);
    if (result.erased > 0) {
        sumOfUpdateColor += static_cast<float>(result.erased);
        // With sumOfOriColor at 30000, 600 erased pixels add 2 percent. The total is an estimate
        // from samples and nothing clamps the result, so a shape wiped completely can end a little
        // under or over 100.
        if (sumOfOriColor > 0) percentDelete = sumOfUpdateColor / sumOfOriColor * 100.0f;
    }
    lastPosMask = PMask;
    pendingUpload_.Include(result.changed);

    // Only the changed rectangle (with what waited while uploads were off) goes to the texture.
    if (isUpdateTexture && textureMask && !pendingUpload_.empty() &&
        textureMask->width() == wMask && textureMask->height() == hMask) {
        MaskBrush::CopyRect(maskColor, textureMask->mutablePixels(), wMask, pendingUpload_);
        textureMask->MarkDirty(pendingUpload_);
        pendingUpload_ = {};
    }
}

// Writes the whole array, which covers any waiting rectangle, so that one is dropped.
void AnimSpriteMask::UpdateTextureMask() {
    if (!textureMask || maskColor.size() != static_cast<size_t>(textureMask->width()) * textureMask->height()) return;
    textureMask->SetPixels(maskColor);
    pendingUpload_ = {};
}

// Compares the opaque samples that fit the screen with those of the whole mask at this scale. At
// 1000 x 1000 pixels, skip 10, 40000 transparent samples and scale 2, whole is 400000 - 160000 =
// 240000. The transparent count comes from CountOpaque, so skip must not have changed since.
float AnimSpriteMask::CalPercentWinLargeMask(float scaleMask) {
    const float sw = engine::Camera::kScreenWidth, sh = engine::Camera::kScreenHeight;
    const float s = static_cast<float>(SafeSkip(skip));
    const float t = sumOfOriTran, s2 = scaleMask * scaleMask;
    const float shown = sh * sw / s - t * s2;
    const float whole = static_cast<float>(hMask * wMask) * s2 / s - t * s2;
    float share = 0;
    if (sumOfOriColor > 0 && whole > 0)
        share = shown / whole * 100.0f;
    else
        TH_LOG_ERROR("CalPercentWinLargeMask: the mask has no opaque sample; 0 is returned");
    engine::log::Info(engine::Str("percentLargeMask= ", share, " scaleMask= ", scaleMask, " wSr= ", sw, " hSr= ", sh,
                                  " wM= ", wMask, " hM= ", hMask));
    return share;
}

Color32 AnimSpriteMask::GetColor(int index) const {
    if (!TH_ASSERT(index >= 0 && static_cast<size_t>(index) < maskColor.size(), "GetColor: index outside the mask pixels"))
        return {};  // transparent
    return maskColor[static_cast<size_t>(index)];
}

void AnimSpriteMask::SetAlpha0Color(int index) {
    if (!TH_ASSERT(index >= 0 && static_cast<size_t>(index) < maskColor.size(),
                   "SetAlpha0Color: index outside the mask pixels"))
        return;
    maskColor[static_cast<size_t>(index)].a = 0;
    // Marks one pixel, with the right and top edges exclusive: at wMask 100, index 250 gives the
    // rectangle 50, 2 to 51, 3. The texture gets it with the next UpdateTextureMask, and
    // percentDelete does not count it.
    if (wMask > 0) pendingUpload_.Include({index % wMask, index / wMask, index % wMask + 1, index / wMask + 1});
}

float AnimSpriteMask::PercentDelete(int sampleSkip) {
    sumOfColor = static_cast<float>(MaskBrush::CountOpaqueSamples(maskColor, SafeSkip(sampleSkip)));
    const float value = sumOfOriColor > 0 ? (sumOfOriColor - sumOfColor) / sumOfOriColor * 100.0f : 0.0f;
    engine::log::Info(engine::Str("percent=== ", value));
    return value;
}

// Rebuilds hits on every call from all colliders under the point, so another collider lying on top
// does not block the mask. The null check on each hit keeps a missing col from matching.
bool AnimSpriteMask::HitsOwnCollider(Vec2 point) {
    hits.clear();
    engine::Physics2D* physics = engine::Physics2D::TryCurrent();
    if (!physics) return false;
    for (engine::Collider2D* c : physics->OverlapPointAll(point)) hits.push_back({c, point, {}, 0, 0});
    for (const auto& hit : hits)
        if (hit.collider && hit.collider == col.get()) return true;
    return false;
}

void AnimSpriteMask::Erase(Vec2 point) {
    lastPosMouse = point;
    BaseTool* tool = _baseCustomLv ? _baseCustomLv->curStepToolOb.get() : nullptr;
    UpdateTextureMask(point, tool ? tool->erSize : erSize);
    // Set after the update, so the first erase of a stroke is a single dab and the following ones
    // are joined to it.
    drawing = true;
}

// In tape mode, frames without a release keep drawing false, so every release makes its own dab.
// In held mode a wrong tool or a lifted pointer ends the stroke.
void AnimSpriteMask::OnLateUpdate() {
    BaseCustomLv* lv = _baseCustomLv.get();
    if (!PlayHost::IsPlaying() || !_isSetSprite || !lv || !lv->isUseSpriteMaskInStep) return;
    const engine::Input& input = engine::Input::Get();
    if (isTapeCleanMode) {
        if (lv->curToolOb.id() != lv->curStepToolOb.id()) return;
        if (!input.pointerUp()) {
            drawing = false;
            return;
        }
    } else if (!lv->isUsingCorrectTool || !input.pointerHeld()) {
        drawing = false;
        return;
    }
    BaseTool* tool = lv->curStepToolOb.get();
    if (!tool) return;
    const Vec2 point = tool->WorkingPoint();
    worldPosMouse = point;
    const bool overMask = HitsOwnCollider(point);
    // drawing is left alone here: a held tool that leaves the collider and returns continues its
    // stroke from the last erased pixel.
    if (!lv->canCheckPercent || !overMask) return;
    // A held tool must move by more than 0.01 units; a tape release erases where it is.
    if (!isTapeCleanMode && Vec2::Distance(point, lastPosMouse) <= 0.01f) return;
    Erase(point);
}

void AnimSpriteMask::Fields(engine::FieldVisitor& v) {
    v.Field("spriteMask", spriteMask);
    v.Field("col", col);
    v.Field("skip", skip);
    v.Field("erSize", erSize);
    v.Field("drawing", drawing);
    v.Field("isUpdateTexture", isUpdateTexture);
    v.Field("isTapeCleanMode", isTapeCleanMode);
    v.Field("start", start);
    v.Field("end", end);
    v.Field("lastFactorTool", lastFactorTool);
    v.Field("percentDelete", percentDelete);
}

// Uses the component's own skip, so a shape is judged by the same samples that CountOpaque will
// take.
void AnimSpriteMask::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "spriteMask", spriteMask);
    if (skip < 1) out.push_back({"skip", engine::Str("must be 1 or more, not ", skip)});
    if (spriteMask && spriteMask->sprite) {
        if (std::string problem = ShapeProblem(*spriteMask->sprite, skip); !problem.empty())
            out.push_back({"spriteMask", "the mask's shape '" + spriteMask->sprite->name() + "' cannot be erased: " + problem});
    }
}
