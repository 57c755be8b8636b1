#pragma once
// Writes component fields to JSON in the template format (dumps and clones).
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

namespace engine::detail {

struct WriteContext {
    // String form of a reference to `target` (never null).
    std::function<nlohmann::json(Object* target)> encodeRef;
};

class JsonFieldWriter final : public FieldVisitor {
public:
    // Object mode fills keys of `node`; value mode sets `node` itself (list elements).
    JsonFieldWriter(nlohmann::json& node, const WriteContext& context, bool valueMode);

    bool IsReading() const override { return false; }
    using FieldVisitor::Field;
    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vec2& value) override;
    void Field(std::string_view name, Vec3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, TemplateRef& value) override;

protected:
    void EnumField(std::string_view name, int& value, std::span<const EnumName> names) override;
    void ListField(std::string_view name, ListAccess& list) override;
    void RefField(std::string_view name, RefAccess& ref) override;
    void AssetField(std::string_view name, AssetAccess& asset) override;
    void RecordField(std::string_view name, const std::function<void(FieldVisitor&)>& fields) override;

private:
    void Put(std::string_view name, nlohmann::json value);

    nlohmann::json& node_;
    const WriteContext& context_;
    bool valueMode_;
};

// The float as the shortest decimal that reads back to the same float (0.1f -> 0.1).
nlohmann::json ShortFloat(float value);

}  // namespace engine::detail
