/*
 * Keeps animation clips in a name registry and writes their values onto scene objects. Load looks
 * in the registry, then parses a file through FromJson and stores the result; Apply evaluates each
 * track at one time and hands the value to SetProperty. Custom setters sit in a second registry
 * that FromJson checks while parsing, so they must be registered before a clip that uses them is
 * parsed.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {
// Built on first use, so it is ready even for calls made during static initialisation. Ownership
// is shared: emptying the map leaves clips alive that a player still holds.
std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& Clips() {
    static std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips;
    return clips;
}
std::map<std::string, AnimationClip::PropertySetter, std::less<>>& Properties() {
    static std::map<std::string, AnimationClip::PropertySetter, std::less<>> props;
    return props;
}

struct PropertyName {
    const char* name;
    AnimProperty property;
};
constexpr PropertyName kProperties[] = {
    {"positionX", AnimProperty::PositionX}, {"positionY", AnimProperty::PositionY}, {"positionZ", AnimProperty::PositionZ},
    {"rotation", AnimProperty::Rotation},   {"scaleX", AnimProperty::ScaleX},       {"scaleY", AnimProperty::ScaleY},
    {"alpha", AnimProperty::Alpha},         {"active", AnimProperty::Active},
};

// Axis cases read the whole vector, change one component and write it back, so separate positionX
// and positionY tracks on one object combine instead of erasing each other.
void SetProperty(SceneObject& o, const AnimationTrack& track, float v) {
    switch (track.property) {
        case AnimProperty::PositionX: { Vec3 p = o.localPosition(); p.x = v; o.SetLocalPosition(p); break; }
        case AnimProperty::PositionY: { Vec3 p = o.localPosition(); p.y = v; o.SetLocalPosition(p); break; }
        case AnimProperty::PositionZ: { Vec3 p = o.localPosition(); p.z = v; o.SetLocalPosition(p); break; }
        case AnimProperty::Rotation: o.SetLocalRotation(v); break;
        case AnimProperty::ScaleX: { Vec3 s = o.localScale(); s.x = v; o.SetLocalScale(s); break; }
        case AnimProperty::ScaleY: { Vec3 s = o.localScale(); s.y = v; o.SetLocalScale(s); break; }
        case AnimProperty::Alpha:
            for (auto* sr : o.GetComponents<SpriteRenderer>()) sr->color.a = v;
            break;
        // Interpolated keys reach this switch as fractions: from 0 at 0 s to 1 at 2 s, the object
        // turns on just after 1 s, since 0.5 itself counts as off.
        case AnimProperty::Active: o.SetActive(v > 0.5f); break;
        case AnimProperty::Custom:
            if (auto* setter = AnimationClip::FindProperty(track.customName)) (*setter)(o, v);
            break;
    }
}
}  // namespace

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The end checks leave a time strictly between the first and last key, so with ascending keys
    // the search finds neither begin() nor end() and it - 1 is valid. Keys (0, 0) and (2, 10) at
    // time 0.5 give 0 + 10 * 0.5 / 2 = 2.5. Where inner keys share a time, the last of them
    // applies from that time on.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    if (stepped || b.time <= a.time) return a.value;
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

// Without an explicit length, events count too: last keys at 1.0 and an event at 1.5 give 1.5.
float AnimationClip::duration() const {
    if (length > 0) return length;
    float d = 0;
    for (auto& t : tracks)
        if (!t.keys.empty()) d = std::max(d, t.keys.back().time);
    for (auto& e : events) d = std::max(d, e.time);
    return d;
}

void AnimationClip::Apply(SceneObject& root, float time) const {
    for (auto& track : tracks) {
        // Looked up again on each call; a track whose object is not found is skipped. A track
        // without keys still writes 0.
        SceneObject* target = track.path.empty() ? &root : root.Find(track.path);
        if (target) SetProperty(*target, track, track.Evaluate(time));
    }
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& name) {
    auto& clips = Clips();
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    std::string path = "clips/" + name + ".json";
    auto text = Resources::ReadText(path);
    if (!text) {
        TH_LOG_ERROR("animation clip '", name, "' not found (", path, ")");
        return nullptr;
    }
    const JsonReadResult read = ParseBoundedJson(*text, path);
    if (!read) {
        TH_LOG_ERROR("animation clip '", name, "': ", read.error);
        return nullptr;
    }
    const nlohmann::json& json = read.value;
    std::string error;
    auto clip = FromJson(json, error);
    if (!clip) {
        TH_LOG_ERROR("animation clip '", name, "' in ", path, ": ", error);
        return nullptr;
    }
    if (clip->name.empty()) clip->name = name;
    // Stored under the requested name even if the JSON gives another. Failures above are not
    // stored, so a later call reads the file and logs again.
    clips[name] = clip;
    return clip;
}

void AnimationClip::Register(std::shared_ptr<AnimationClip> clip) {
    if (!clip) return;
    Clips()[clip->name] = std::move(clip);
}

void AnimationClip::ClearRegistry() { Clips().clear(); }

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a clip is a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    try {
        clip->name = json.value("name", std::string());
        clip->length = json.value("length", 0.0f);
        clip->loop = json.value("loop", false);
        for (auto& jt : json.value("tracks", nlohmann::json::array())) {
            AnimationTrack track;
            track.path = jt.value("path", std::string());
            std::string prop = jt.at("property").get<std::string>();
            // Custom doubles as the mark for "no built-in match", so a built-in name wins over a
            // registered one spelled the same.
            track.property = AnimProperty::Custom;
            for (auto& p : kProperties)
                if (prop == p.name) track.property = p.property;
            if (track.property == AnimProperty::Custom) {
                if (!FindProperty(prop)) {
                    error = "track '" + track.path + "' animates unknown property '" + prop + "'";
                    return nullptr;
                }
                track.customName = prop;
            }
            track.stepped = jt.value("stepped", false);
            for (auto& k : jt.at("keys")) {
                if (!k.is_array() || k.size() != 2) {
                    error = "a key of track '" + track.path + "." + prop + "' is not [time, value]";
                    return nullptr;
                }
                track.keys.push_back({k[0].get<float>(), k[1].get<float>()});
            }
            // Evaluate needs ascending times; a stable sort also keeps keys with equal times in
            // file order, which decides the value after a jump.
            std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
            clip->tracks.push_back(std::move(track));
        }
        for (auto& je : json.value("events", nlohmann::json::array()))
            clip->events.push_back({je.at("time").get<float>(), je.at("name").get<std::string>()});
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return clip;
}

void AnimationClip::RegisterProperty(const std::string& name, PropertySetter setter) {
    Properties()[name] = std::move(setter);
}

// The pointer stays valid while other names are registered, because std::map nodes do not move.
const AnimationClip::PropertySetter* AnimationClip::FindProperty(std::string_view name) {
    auto& props = Properties();
    auto it = props.find(name);
    return it == props.end() ? nullptr : &it->second;
}

}  // namespace engine
