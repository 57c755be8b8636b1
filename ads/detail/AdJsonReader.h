#pragma once
// Field readers of the ad documents: a missing key leaves the default, a wrong type is an error
// naming the source and the field. Unknown keys are ignored (documents may carry more than we read).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ads::detail {

// Thrown inside the readers only; the documents' FromJson turn it into their error text.
struct AdJsonError {
    std::string text;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what);

const nlohmann::json* Field(const nlohmann::json& object, const char* key);
void RequireObject(const nlohmann::json& value, const std::string& where);

void ReadBool(const nlohmann::json& object, const char* key, const std::string& where, bool& field);
// Whole numbers in the 32-bit range.
void ReadInt(const nlohmann::json& object, const char* key, const std::string& where, int& field);
void ReadDouble(const nlohmann::json& object, const char* key, const std::string& where, double& field);
void ReadString(const nlohmann::json& object, const char* key, const std::string& where, std::string& field);
// A member name, parsed by `parse`; `what` names the enumeration in the error.
template <typename Enum, typename ParseFn>
void ReadEnum(const nlohmann::json& object, const char* key, const std::string& where, const char* what,
              ParseFn parse, Enum& field) {
    const nlohmann::json* value = Field(object, key);
    if (!value) return;
    std::optional<Enum> parsed;
    if (value->is_string()) parsed = parse(value->get_ref<const std::string&>());
    if (!parsed) Fail(where, std::string("\"") + key + "\" must name " + what);
    field = *parsed;
}

// Where an array element sits: "<where>.<key>[<index>]".
std::string At(const std::string& where, const char* key, size_t index);

}  // namespace ads::detail
