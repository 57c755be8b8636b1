/*
 * Finds bad field values in gameplay templates by building each one and asking its components for
 * their problems. CheckAll feeds the files of a folder to CheckTemplate, which runs the engine's
 * own check first and passes the built tree to Check. The copy is built with lifecycle suspended
 * and destroyed before lifecycle resumes, so that order must hold.
 */
#include "gameplay/GameplayTemplateCheck.h"

#include <algorithm>

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "gameplay/TemplateFieldCheck.h"

namespace {
void Walk(const engine::SceneObject* object, const std::string& file, std::vector<engine::TemplateError>& out) {
    for (const auto& component : object->components()) {
        // Only components that also derive from TemplateFieldCheck take part; the cast gives null
        // for the others and they are skipped.
        const auto* checked = dynamic_cast<const TemplateFieldCheck*>(component.get());
        if (!checked) continue;
        std::vector<FieldProblem> problems;
        checked->FieldProblems(problems);
        for (auto& p : problems)
            out.push_back({file, GameplayTemplateCheck::PathOf(object),
                           std::string(component->TypeName()) + "." + p.field, std::move(p.message)});
    }
    for (const engine::SceneObject* child : object->children()) Walk(child, file, out);
}
}  // namespace

std::string GameplayTemplateCheck::PathOf(const engine::SceneObject* object) {
    std::string path = object->name();
    // Prepends one parent per turn: "Sponge", then "Tools/Sponge", then "Level/Tools/Sponge".
    for (const engine::SceneObject* p = object->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

std::vector<engine::TemplateError> GameplayTemplateCheck::Check(engine::SceneObject* root, const std::string& file) {
    std::vector<engine::TemplateError> out;
    if (root) Walk(root, file, out);
    return out;
}

std::vector<engine::TemplateError> GameplayTemplateCheck::CheckTemplate(std::string_view path) {
    std::vector<engine::TemplateError> errors = engine::Template::Check(path);
    // A template that fails the engine's check is not built, so its field problems show up only
    // after these errors are gone.
    if (!errors.empty()) return errors;
    engine::World& world = engine::World::Current();
    // Must be paired with ResumeLifecycle below: a return added between the two would leave the
    // world suspended.
    world.SuspendLifecycle();  // fields only: no hook runs on the copy
    engine::TemplateResult built = engine::Template::Instantiate(path);
    if (built) {
        errors = Check(built.object, engine::Template::NormalizePath(path));
        engine::SceneObject::Destroy(built.object);  // freed at the end of the frame, never started
    } else {
        // A build can still fail after the check passed; its errors are then the result.
        errors = built.errors;
    }
    world.ResumeLifecycle();
    return errors;
}

engine::TemplateCheckReport GameplayTemplateCheck::CheckAll(const std::filesystem::path& folder) {
    engine::TemplateCheckReport report;
    std::error_code ec;
    // A missing folder gives an empty report with nothing checked, not an error.
    if (!std::filesystem::is_directory(folder, ec)) return report;
    // Template paths resolve against this folder while the guard lives, which is why the files are
    // listed relative to it.
    engine::Template::ScopedRoot root(folder);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        ++report.checked;
        for (auto& e : CheckTemplate(file)) report.errors.push_back(std::move(e));
    }
    return report;
}
