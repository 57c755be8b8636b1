/*
 * Fills C++ fields from a JSON node, visiting them by name through one overload per value type.
 * Find looks the name up and records the key; a missing key leaves the field at its current value,
 * and a value of the wrong type adds an error through ReadContext. Reading goes on after an error,
 * so one pass can gather several. Lists and records are read by nested readers that carry the path
 * so far. ReportUnusedKeys has to run after the fields are visited, since it treats keys that Find
 * never met as unknown.
 */
#include "engine/scene/detail/JsonFieldReader.h"

#include <cmath>
#include <limits>

#include "engine/log/Assert.h"
#include "engine/scene/AssetResolvers.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateRef.h"
#include "engine/storage/BoundedJson.h"

namespace engine::detail {

using nlohmann::json;

void ReadContext::Error(const std::string& field, std::string message) const {
    if (errors) errors->push_back({file, object, field, std::move(message)});
}

std::string Describe(const json& value) { return JsonExcerpt(value, 40); }

JsonFieldReader::JsonFieldReader(const json& node, const ReadContext& context, std::string path, bool valueMode)
    : node_(node), context_(context), path_(std::move(path)), valueMode_(valueMode) {}

std::string JsonFieldReader::PathOf(std::string_view name) const {
    // For the name "speed" a reader at "Mover" gives "Mover.speed", while a value-mode reader at
    // "Mover.points[2]" gives its own path, as a list element has no name.
    if (valueMode_) return path_;
    if (path_.empty()) return std::string(name);
    return path_ + "." + std::string(name);
}

const json* JsonFieldReader::Find(std::string_view name) {
    // In value mode the node is itself the value, so it is returned whatever name is asked for.
    if (valueMode_) return &node_;
    for (auto reserved : reservedNames_) {
        TH_ASSERT(reserved != name, "a component field may not be named type, id or enabled: rename it in Fields()");
        if (reserved == name) return nullptr;
    }
    if (!node_.is_object()) return nullptr;
    std::string key(name);
    auto it = node_.find(key);
    if (it == node_.end()) return nullptr;
    // Marked as used even if its value then proves wrong, so a bad value gives one error and not a
    // second one for an unknown field.
    used_.insert(std::move(key));
    return &*it;
}

void JsonFieldReader::ReportUnusedKeys(std::initializer_list<std::string_view> reserved) {
    if (valueMode_ || !node_.is_object()) return;
    for (auto& [key, value] : node_.items()) {
        if (used_.count(key) || key.rfind("//", 0) == 0) continue;
        bool isReserved = false;
        for (auto r : reserved) isReserved = isReserved || r == key;
        if (!isReserved) context_.Error(PathOf(key), "unknown field");
    }
}

void JsonFieldReader::Fail(std::string_view name, const std::string& expected, const json& found) {
    context_.Error(PathOf(name), "expected " + expected + ", found " + Describe(found));
}

namespace {
// A double beyond float range has no float value (the conversion would be undefined).
bool FitsFloat(double d) { return std::fabs(d) <= std::numeric_limits<float>::max(); }
}  // namespace

bool JsonFieldReader::ReadNumber(std::string_view name, const json& v, double& out) {
    if (!v.is_number()) {
        Fail(name, "a number", v);
        return false;
    }
    // `out` is written before the finite test, so callers may use it only when this returns true.
    out = v.get<double>();
    if (!std::isfinite(out)) {
        Fail(name, "a finite number", v);
        return false;
    }
    return true;
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    const json* v = Find(name);
    if (!v) return;
    if (v->is_boolean())
        value = v->get<bool>();
    else
        Fail(name, "true or false", *v);
}

void JsonFieldReader::Field(std::string_view name, int& value) {
    const json* v = Find(name);
    if (!v) return;
    // A non-number becomes 0.5, which fails the whole-number test below, so one message serves
    // both cases: 3.0 is stored as 3, while 3.5 and "3" are refused. The range test has to precede
    // the cast, which is undefined for a double outside int.
    const double d = v->is_number() ? v->get<double>() : 0.5;
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max()) {
        Fail(name, "a whole number", *v);
        return;
    }
    value = static_cast<int>(d);
}

void JsonFieldReader::Field(std::string_view name, float& value) {
    const json* v = Find(name);
    double d = 0;
    if (!v || !ReadNumber(name, *v, d)) return;
    if (!FitsFloat(d)) {
        Fail(name, "a number within float range", *v);
        return;
    }
    value = static_cast<float>(d);
}

void JsonFieldReader::Field(std::string_view name, double& value) {
    const json* v = Find(name);
    double d = 0;
    if (v && ReadNumber(name, *v, d)) value = d;
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    const json* v = Find(name);
    if (!v) return;
    if (v->is_string())
        value = v->get<std::string>();
    else
        Fail(name, "a string", *v);
}

namespace {
// [x, y] or [x, y, z] of numbers into out (z untouched for two numbers).
bool ReadFloats(const json& v, size_t minCount, size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    // All elements are checked before the first is written, so a refused array leaves `out` as it
    // was. NaN fails FitsFloat too, as its comparison is false.
    for (auto& e : v)
        if (!e.is_number() || !FitsFloat(e.get<double>())) return false;
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
    return true;
}

}  // namespace

void JsonFieldReader::Field(std::string_view name, Vec2& value) {
    const json* v = Find(name);
    if (!v) return;
    float f[2];
    if (ReadFloats(*v, 2, 2, f))
        value = {f[0], f[1]};
    else
        Fail(name, "[x, y]", *v);
}

void JsonFieldReader::Field(std::string_view name, Vec3& value) {
    const json* v = Find(name);
    if (!v) return;
    float f[3] = {value.x, value.y, value.z};  // [x, y] keeps z
    if (ReadFloats(*v, 2, 3, f))
        value = {f[0], f[1], f[2]};
    else
        Fail(name, "[x, y] or [x, y, z]", *v);
}

void JsonFieldReader::Field(std::string_view name, Color& value) {
    const json* v = Find(name);
    if (!v) return;
    // Three numbers give alpha 1, whatever alpha the field had, unlike Vec3, where a missing z
    // keeps its value.
    float f[4] = {1, 1, 1, 1};
    if (v->is_string() && Color::ParseHex(v->get<std::string>(), value)) return;
    if (ReadFloats(*v, 3, 4, f)) {
        value = {f[0], f[1], f[2], f[3]};
        return;
    }
    Fail(name, "[r, g, b(, a)] or \"#RRGGBB(AA)\"", *v);
}

void JsonFieldReader::Field(std::string_view name, TemplateRef& value) {
    const json* v = Find(name);
    if (!v) return;
    // null or "" clears the reference, whereas a missing key leaves the default in place.
    if (v->is_null() || (v->is_string() && v->get<std::string>().empty())) {
        value = TemplateRef();
        return;
    }
    if (!v->is_string() || v->get<std::string>().rfind("tpl:", 0) != 0) {
        Fail(name, "a \"tpl:path\" reference", *v);
        return;
    }
    TemplateRef ref(v->get<std::string>());
    std::string error;
    // The check is optional: without a checkTemplate callback the reference is stored untested.
    if (context_.checkTemplate && !context_.checkTemplate(ref.path(), error)) {
        context_.Error(PathOf(name), "unresolved template " + v->get<std::string>() + ": " + error);
        return;
    }
    value = ref;
}

void JsonFieldReader::EnumField(std::string_view name, int& value, std::span<const EnumName> names) {
    const json* v = Find(name);
    if (!v) return;
    if (v->is_string()) {
        const std::string text = v->get<std::string>();
        for (auto& n : names)
            if (n.name == text) {
                value = n.value;
                return;
            }
        std::string known;
        for (auto& n : names) known += (known.empty() ? "" : ", ") + std::string(n.name);
        context_.Error(PathOf(name), names.empty() ? "expected a number (this enum has no value names), found " + Describe(*v)
                                                   : "unknown value " + Describe(*v) + " (one of: " + known + ")");
        return;
    }
    // Anything but a string is read as a plain int, so a whole number is stored without being
    // matched against `names`.
    Field(name, value);
}

void JsonFieldReader::ListField(std::string_view name, ListAccess& list) {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_array()) {
        Fail(name, "a list", *v);
        return;
    }
    // The list takes the array's length before elements are read, so that slot i exists when
    // Element fills it; [] asks for an empty list.
    list.Resize(v->size());
    const std::string base = PathOf(name);
    for (size_t i = 0; i < v->size(); ++i) {
        // Value mode makes the element reader hand over its node under any name. If the elements
        // are records, RecordField opens a normal reader on that node, and a field x of element 2
        // is reported as "Mover.points[2].x".
        JsonFieldReader element((*v)[i], context_, base + "[" + std::to_string(i) + "]", true);
        list.Element(element, i);
    }
}

void JsonFieldReader::RefField(std::string_view name, RefAccess& ref) {
    const json* v = Find(name);
    if (!v) return;
    if (v->is_null() || (v->is_string() && v->get<std::string>().empty())) {
        ref.set(nullptr);
        return;
    }
    if (!v->is_string()) {
        Fail(name, "a reference (\"#id\", \"#id:Type\")", *v);
        return;
    }
    std::string error;
    // Storing the target is left to resolveRef, which gets `ref` itself; this method calls set
    // only to clear. A context without the callback reports each non-empty reference as
    // unresolved.
    if (!context_.resolveRef || !context_.resolveRef(v->get<std::string>(), ref, error))
        context_.Error(PathOf(name), "unresolved reference " + Describe(*v) + ": " + error);
}

void JsonFieldReader::AssetField(std::string_view name, AssetAccess& asset) {
    const json* v = Find(name);
    if (!v) return;
    if (v->is_null() || (v->is_string() && v->get<std::string>().empty())) {
        asset.text.clear();
        asset.setResolved(nullptr);
        return;
    }
    const std::string prefix = std::string(asset.prefix) + ":";
    if (!v->is_string() || v->get<std::string>().rfind(prefix, 0) != 0) {
        Fail(name, "a \"" + prefix + "...\" reference", *v);
        return;
    }
    std::string text = v->get<std::string>();
    std::string error;
    auto resolved = AssetResolvers::Resolve(text, error);
    // Null counts as a failure only with an error text. On failure the old text and asset both
    // stay, as neither is assigned before this point.
    if (!resolved && !error.empty()) {
        context_.Error(PathOf(name), "unresolved reference " + Describe(*v) + ": " + error);
        return;
    }
    asset.text = std::move(text);
    asset.setResolved(std::move(resolved));  // null: no resolver yet, resolved on first use
}

void JsonFieldReader::RecordField(std::string_view name, const std::function<void(FieldVisitor&)>& fields) {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_object()) {
        Fail(name, "an object of fields", *v);
        return;
    }
    // The nested reader keeps its own set of used keys, so a name used in the outer object does
    // not hide a stray key of the same name in the record.
    JsonFieldReader record(*v, context_, PathOf(name), false);
    fields(record);
    record.ReportUnusedKeys({});
}

}  // namespace engine::detail
