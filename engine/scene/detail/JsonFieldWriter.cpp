/*
 * Turns each field into a JSON value and passes it to Put, which stores it in the bound node.
 * Lists and records recurse: a fresh writer with the same context fills a local value, which is
 * then moved into the parent. References are encoded by the context's callback, so ids are not
 * handled here.
 */
#include "engine/scene/detail/JsonFieldWriter.h"

#include <charconv>
#include <cstdlib>

#include "engine/scene/TemplateRef.h"

namespace engine::detail {

using nlohmann::json;

// Widening 0.1f directly would store 0.10000000149011612. Going through text, to_chars gives "0.1"
// and strtod reads that as the double nearest 0.1.
json ShortFloat(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

JsonFieldWriter::JsonFieldWriter(json& node, const WriteContext& context, bool valueMode)
    : node_(node), context_(context), valueMode_(valueMode) {}

// In value mode the name is dropped and a second call would overwrite the first. In object mode
// only a repeated name overwrites.
void JsonFieldWriter::Put(std::string_view name, json value) {
    if (valueMode_)
        node_ = std::move(value);
    else
        node_[std::string(name)] = std::move(value);
}

void JsonFieldWriter::Field(std::string_view name, bool& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, int& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, float& value) { Put(name, ShortFloat(value)); }
void JsonFieldWriter::Field(std::string_view name, double& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, std::string& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, Vec2& value) {
    Put(name, json::array({ShortFloat(value.x), ShortFloat(value.y)}));
}
void JsonFieldWriter::Field(std::string_view name, Vec3& value) {
    Put(name, json::array({ShortFloat(value.x), ShortFloat(value.y), ShortFloat(value.z)}));
}
void JsonFieldWriter::Field(std::string_view name, Color& value) {
    Put(name, json::array({ShortFloat(value.r), ShortFloat(value.g), ShortFloat(value.b), ShortFloat(value.a)}));
}
void JsonFieldWriter::Field(std::string_view name, TemplateRef& value) {
    Put(name, value.empty() ? json(nullptr) : json(value.text()));
}

// The first entry with a matching value wins when names share one. A value without a name is
// written as its number, so it is not lost.
void JsonFieldWriter::EnumField(std::string_view name, int& value, std::span<const EnumName> names) {
    for (auto& n : names)
        if (n.value == value) {
            Put(name, std::string(n.name));
            return;
        }
    Put(name, value);
}

void JsonFieldWriter::ListField(std::string_view name, ListAccess& list) {
    json array = json::array();
    for (size_t i = 0; i < list.Size(); ++i) {
        json element;
        JsonFieldWriter writer(element, context_, true);
        list.Element(writer, i);
        array.push_back(std::move(element));
    }
    Put(name, std::move(array));
}

void JsonFieldWriter::RefField(std::string_view name, RefAccess& ref) {
    Object* target = ref.get();
    // A missing target or an unset encodeRef both give null, which keeps the promise that
    // encodeRef never receives null.
    Put(name, target && context_.encodeRef ? context_.encodeRef(target) : json(nullptr));
}

void JsonFieldWriter::AssetField(std::string_view name, AssetAccess& asset) {
    Put(name, asset.text.empty() ? json(nullptr) : json(asset.text));
}

// Starting from an object makes a record without fields come out as {} and not null.
void JsonFieldWriter::RecordField(std::string_view name, const std::function<void(FieldVisitor&)>& fields) {
    json record = json::object();
    JsonFieldWriter writer(record, context_, false);
    fields(writer);
    Put(name, std::move(record));
}

}  // namespace engine::detail
