/*
 * Checks and copies single fields of a parsed JSON object into C++ variables. The readers look a
 * key up through Field and report a bad value through Fail, which throws. A field is assigned only
 * after its checks pass, so a throw leaves it unchanged.
 */
#include "ads/detail/AdJsonReader.h"

#include <limits>

namespace ads::detail {

void Fail(const std::string& where, const std::string& what) { throw AdJsonError{where + ": " + what}; }

const nlohmann::json* Field(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    // An explicit null counts as a missing key, so the default stays.
    if (it == object.end() || it->is_null()) return nullptr;
    // Points into the object, so it must not be used after the object is changed or gone.
    return &*it;
}

void RequireObject(const nlohmann::json& value, const std::string& where) {
    if (!value.is_object()) Fail(where, "must be an object");
}

void ReadBool(const nlohmann::json& object, const char* key, const std::string& where, bool& field) {
    const nlohmann::json* value = Field(object, key);
    if (!value) return;
    if (!value->is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
    field = value->get<bool>();
}

void ReadInt(const nlohmann::json& object, const char* key, const std::string& where, int& field) {
    const nlohmann::json* value = Field(object, key);
    if (!value) return;
    // Goes by the JSON type, so 5.0 is refused although its value is whole.
    if (!value->is_number_integer()) Fail(where, std::string("\"") + key + "\" must be a whole number");
    // The library stores non-negative parsed numbers as unsigned. They are compared as such,
    // because a value above the signed 64-bit range would turn negative in int64_t and could pass.
    // 3000000000 is refused.
    const bool fits = value->is_number_unsigned()
                          ? value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : value->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                value->get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) Fail(where, std::string("\"") + key + "\" is out of range");
    field = value->get<int>();
}

void ReadDouble(const nlohmann::json& object, const char* key, const std::string& where, double& field) {
    const nlohmann::json* value = Field(object, key);
    if (!value) return;
    // Whole numbers are accepted here as well.
    if (!value->is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
    field = value->get<double>();
}

void ReadString(const nlohmann::json& object, const char* key, const std::string& where, std::string& field) {
    const nlohmann::json* value = Field(object, key);
    if (!value) return;
    if (!value->is_string()) Fail(where, std::string("\"") + key + "\" must be a text");
    field = value->get<std::string>();
}

std::string At(const std::string& where, const char* key, size_t index) {
    // For "rules", "configs" and 2 this gives "rules.configs[2]".
    return where + "." + key + "[" + std::to_string(index) + "]";
}

}  // namespace ads::detail
