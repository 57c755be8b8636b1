#pragma once
// One text file of the SDK under the data folder: <data folder>/data/<name>[.txt]. The folder is made
// when missing, each time the path is computed. Writes replace the file atomically.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Vantor {

class VFile {
public:
    static constexpr const char* kFolder = "data";

    explicit VFile(std::string fileName);

    // Before-splash hook: makes the SDK's data folder.
    static void OnStart();

    // The file's path; none when the data folder cannot hold it (logged).
    std::optional<std::filesystem::path> Path() const;
    // Name for messages: "data/Sdk/Data.txt".
    std::string DisplayName() const;

    bool Save(const nlohmann::json& value) const;  // the value's JSON text
    bool Save(const std::string& text) const;      // the text as the whole file
    bool Save(const char* text) const { return Save(std::string(text)); }
    bool Append(const std::string& text) const;
    std::optional<std::string> Load() const;
    // The file parsed as JSON (bounded); none when missing, unreadable or not JSON (logged but for missing).
    std::optional<nlohmann::json> LoadJson() const;
    template <class T>
    std::optional<T> Load() const {
        auto json = LoadJson();
        if (!json) return std::nullopt;
        try {
            return json->get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
    bool Delete() const;

private:
    std::string relative_;  // under the data folder
};

}  // namespace Vantor
