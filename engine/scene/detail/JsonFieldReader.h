#pragma once
// Reads component fields from a template's JSON, recording every problem with its place.
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TemplateError.h"

namespace engine::detail {

struct ReadContext {
    std::string file;
    std::string object;  // object path for errors
    std::vector<TemplateError>* errors = nullptr;
    // Points `ref` at what `text` names; false and a reason when it cannot.
    std::function<bool(std::string_view text, FieldVisitor::RefAccess& ref, std::string& error)> resolveRef;
    // Whether a "tpl:" reference names a loadable template.
    std::function<bool(const std::string& path, std::string& error)> checkTemplate;

    void Error(const std::string& field, std::string message) const;
};

class JsonFieldReader final : public FieldVisitor {
public:
    // Object mode: `node` is a JSON object and fields are its keys. Value mode: `node` is the value
    // itself (list elements) and field names are ignored. `path` names the node in errors.
    JsonFieldReader(const nlohmann::json& node, const ReadContext& context, std::string path, bool valueMode);

    // Object mode: reports every key no Field call asked for, except `reserved` and // comments.
    void ReportUnusedKeys(std::initializer_list<std::string_view> reserved);
    // Names a Fields list must not use here (the keys of a component entry).
    void Reserve(std::span<const std::string_view> names) { reservedNames_ = names; }

    bool IsReading() const override { return true; }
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
    // The value for `name`, or null when absent (the field keeps its value).
    const nlohmann::json* Find(std::string_view name);
    std::string PathOf(std::string_view name) const;
    void Fail(std::string_view name, const std::string& expected, const nlohmann::json& found);
    bool ReadNumber(std::string_view name, const nlohmann::json& v, double& out);

    const nlohmann::json& node_;
    const ReadContext& context_;
    std::string path_;
    bool valueMode_;
    std::set<std::string, std::less<>> used_;
    std::span<const std::string_view> reservedNames_;
};

// Short form of a JSON value for messages.
std::string Describe(const nlohmann::json& value);

}  // namespace engine::detail
