#pragma once
// The room-complete text as a deformable grid mesh: width x height cells over the text picture,
// blown in from the centre column outwards by blowProgress and bounced by bounceProgress. Both
// inputs come from the object's own clip (custom clip properties "TextEffectDecorComplete.blowProgress"
// and "TextEffectDecorComplete.bounceProgress"); the mesh is rebuilt in place every frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/AnimationCurve.h"

class TextEffectDecorComplete : public engine::Behaviour {
public:
    TH_COMPONENT(TextEffectDecorComplete)
    void Fields(engine::FieldVisitor& visitor) override;

    engine::AnimationCurve tweenScaleCurve, scaleCurve, bounceCurve;
    float blowProgress = 0;
    float bounceProgress = 0;
    float bounceX = 0, bounceY = 0;
    int width = 30;
    int height = 10;
    std::string sortingLayerName = "Default";
    int sortingOrder = 1;
    engine::Ref<engine::Camera> scaleCamera;  // not used
    engine::AssetRef<engine::Sprite> textPicture;  // the completion text, drawn over the grid
    std::vector<engine::Vec3> cachedVertices;  // run time: the rest grid
    std::vector<engine::Vec3> vertices;        // run time: the animated grid
    std::shared_ptr<engine::Mesh> mesh;        // run time

    // The grid for width x height cells: rest vertices, texture coordinates and triangle indices.
    static void BuildGrid(int width, int height, std::vector<engine::Vec3>& rest, std::vector<engine::Vec2>& uvs,
                          std::vector<uint32_t>& triangles);
    // One animation step: the animated grid from the rest grid and the inputs.
    void Animate();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    static bool registered_;
};
