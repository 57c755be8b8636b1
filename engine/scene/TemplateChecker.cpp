/*
 * Lists the .json files below a folder, points the template root at that folder and runs
 * Template::Check on each, gathering the errors into one report that can be printed.
 */
#include "engine/scene/TemplateChecker.h"

#include <algorithm>

#include "engine/scene/Template.h"

namespace engine {

std::string TemplateCheckReport::ToString() const {
    return std::to_string(checked) + " template(s), " + std::to_string(errors.size()) + " error(s)\n" +
           engine::ToString(errors);
}

TemplateCheckReport TemplateChecker::CheckAll(const std::filesystem::path& folder) {
    TemplateCheckReport report;
    std::error_code error;
    // The error_code overload makes a missing folder return false instead of throwing, which gives
    // an empty report that counts as ok.
    if (!std::filesystem::is_directory(folder, error)) return report;
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(std::filesystem::relative(it->path(), folder).generic_string());
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    // References between templates resolve inside the checked folder for the duration of the check.
    Template::ScopedRoot root(folder);
    for (auto& file : files) {
        auto found = Template::Check(file);
        report.errors.insert(report.errors.end(), found.begin(), found.end());
        ++report.checked;
    }
    return report;
}

}  // namespace engine
