#pragma once
// A named, keyframed animation of an object and its children: each track drives one property of
// the object at a child path ("" = the animated object itself, "Arm/Hand" = a descendant) through
// linearly interpolated (or stepped) keys. Events fire as playback passes their time.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/RenderAssets.h"
#include "engine/scene/AssetRef.h"

namespace engine {

class SceneObject;

enum class AnimProperty { PositionX, PositionY, PositionZ, Rotation, ScaleX, ScaleY, Alpha, Active, Custom };

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::PositionX;
    std::string customName;  // AnimProperty::Custom: a name registered with RegisterProperty
    std::vector<Keyframe> keys;  // ascending time
    bool stepped = false;        // hold each key until the next one
    float Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
public:
    using PropertySetter = std::function<void(SceneObject&, float)>;

    std::string name;
    float length = 0;  // seconds; 0 = the time of the last key
    bool loop = false;  // default loop flag of players that do not choose one
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    float duration() const;
    // Writes every track's value at `time` onto the objects under `root`.
    void Apply(SceneObject& root, float time) const;

    // Clips by name: registered ones first, then assets "clips/<name>.json" (cached). A missing or
    // broken clip logs an error naming it and gives null.
    static std::shared_ptr<AnimationClip> Load(const std::string& name);
    static void Register(std::shared_ptr<AnimationClip> clip);
    static void ClearRegistry();
    // {"name", "length", "loop", "tracks": [{"path", "property", "keys": [[t, v], ...], "stepped"}],
    //  "events": [{"time", "name"}]}; property is one of positionX, positionY, positionZ, rotation,
    // scaleX, scaleY, alpha, active or a registered custom name. Null plus `error` when malformed.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, std::string& error);

    // Custom float properties ("CanvasGroup.alpha", a behaviour's field, ...).
    static void RegisterProperty(const std::string& name, PropertySetter setter);
    static const PropertySetter* FindProperty(std::string_view name);
};

}  // namespace engine

TH_ASSET_KIND(engine::AnimationClip, "clip")
