#pragma once
// Component types that use every kind of template field.
#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TemplateRef.h"

namespace test {

// An asset kind of the tests' own, resolved by a resolver the tests install.
struct FakeClip {
    std::string name;
};

enum class Mode { Idle = 0, Walk = 1, Run = 2 };
TH_ENUM_NAMES(Mode, {0, "Idle"}, {1, "Walk"}, {2, "Run"})
enum class Plain { A = 0, B = 7 };  // no names: numbers only

class Spin;

struct Step {
    Mode mode = Mode::Idle;
    int goal = 80;
    engine::Ref<Spin> tool;
    void Fields(engine::FieldVisitor& v) {
        v.Field("mode", mode);
        v.Field("goal", goal);
        v.Field("tool", tool);
    }
};

class Spin : public engine::Behaviour {
    TH_COMPONENT(Spin)
    float speed = 90;
    void Fields(engine::FieldVisitor& v) override { v.Field("speed", speed); }
};

class Mover : public engine::Behaviour {
    TH_COMPONENT(Mover)
    bool loop = false;
    int count = 0;
    float speed = 1;
    double weight = 0;
    std::string label;
    engine::Vec2 offset;
    engine::Vec3 target;
    engine::Color tint;
    Mode mode = Mode::Idle;
    Plain plain = Plain::A;
    std::vector<engine::Vec2> points;
    std::vector<bool> flags;
    engine::Ref<engine::SceneObject> follow;
    engine::Ref<Spin> spinner;
    std::vector<engine::Ref<Spin>> spinners;
    engine::AssetRef<engine::Sprite> sprite;
    engine::AssetRef<FakeClip> clip;
    engine::TemplateRef spawn;
    Step step;
    std::vector<Step> steps;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("loop", loop);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("weight", weight);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("target", target);
        v.Field("tint", tint);
        v.Field("mode", mode);
        v.Field("plain", plain);
        v.Field("points", points);
        v.Field("flags", flags);
        v.Field("follow", follow);
        v.Field("spinner", spinner);
        v.Field("spinners", spinners);
        v.Field("sprite", sprite);
        v.Field("clip", clip);
        v.Field("spawn", spawn);
        v.Field("step", step);
        v.Field("steps", steps);
    }

    // What OnCreate saw: every field is set before any create hook runs.
    int countAtCreate = -1;
    bool spinnerSetAtCreate = false;
    float spinnerSpeedAtCreate = 0;
    void OnCreate() override {
        countAtCreate = count;
        spinnerSetAtCreate = static_cast<bool>(spinner);
        spinnerSpeedAtCreate = spinner ? spinner->speed : 0;
    }
};

// Registered, no fields.
class Tag : public engine::Component {
    TH_COMPONENT_NAMED(Tag, "TestTag")
};

// Not registered: templates cannot create it and copies leave it out.
class Unlisted : public engine::Behaviour {};

}  // namespace test

TH_ASSET_KIND(test::FakeClip, "clip")
