// Malformed templates: each problem is an error naming the file, the object and the field, and
// nothing is built. Also the template checker over folders.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateChecker.h"
#include "engine/storage/ScopedDataFolder.h"
#include "tests/engine/scene/TestComponents.h"

using engine::Template;
using engine::TemplateError;

namespace {

// Creates missing parent folders first, since ofstream does not. The stream is a temporary, so the
// file is flushed and closed when the statement ends and can be read straight away.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

struct BadCase {
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    std::string name;
    std::string text;  // the file "bad.json"; "part.json" and "loop.json" lie beside it
    // The file the error must name. It need not be bad.json: the cycle case is reported in
    // loop.json, where the reference back is found.
    std::string file;
    // Path of names from the root, such as "Root/Child". Empty when the file is refused before any
    // object is read.
    std::string object;
    // Component type and field, with list positions and record fields added, as in
    // "Mover.steps[1].gaol". For a problem with the object itself it is the bare key.
    std::string field;
    std::string message;  // a fragment of the message
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// A root with one child whose Mover carries the listed fields.
std::string Child(const std::string& mover, const std::string& extraChildKeys = "") {
    // The commas decide how this may be called. `extraChildKeys` must begin with its own comma, as
    // it follows the id directly, while `mover` must not, as one is put before it. With "speed": 3
    // as `mover`, the component reads {"type": "Mover", "speed": 3}.
    return R"({"name": "Root", "children": [{"name": "Child", "id": "child")" + extraChildKeys +
           R"(, "components": [{"type": "Mover")" + (mover.empty() ? "" : ", " + mover) + "}]}]}";
}

// Arrays nested `depth` deep.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// Objects whose only child nests `depth` deep.
std::string NestedChildren(int depth) {
    // The opening halves come first, then the leaf, then as many closings: depth 2 gives N, inside
    // it N, inside that Leaf. Loops and not recursion, because the depth asked for goes up to
    // 20000.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

class BadTemplates : public ::testing::TestWithParam<BadCase> {
protected:
    // Members are destroyed in reverse, so the world goes first, while the template root and the
    // folder behind it still exist.
    engine::ScopedDataFolder folder;
    // A pointer, so that the root can be set up in SetUp, after the side files have been written.
    std::unique_ptr<Template::ScopedRoot> root;
    engine::World world;
    void SetUp() override {
        // The id "inner" exists in this file alone. One case shows that the outer file cannot
        // refer to it, another that an override can aim at it but finds no Spin there.
        Write(folder.Path() / "part.json", R"({"name": "Part", "children": [{"name": "Inner", "id": "inner"}]})");
        // Points back to bad.json, which the test itself writes later. A bad.json that nests loop
        // therefore closes the circle.
        Write(folder.Path() / "loop.json", R"({"name": "Loop", "children": [{"template": "tpl:bad"}]})");
        root = std::make_unique<Template::ScopedRoot>(folder.Path());
        // Any clip name resolves except "missing", which returns null and sets the error text that
        // the unresolved_asset case expects to find in the message.
        engine::AssetResolvers::Register<test::FakeClip>([](std::string_view name, std::string& error) {
            if (name == "missing") {
                error = "no clip named missing";
                return std::shared_ptr<test::FakeClip>();
            }
            return std::make_shared<test::FakeClip>();
        });
    }
    // The resolver table belongs to no fixture object, so the entry would otherwise stay behind
    // for later tests.
    void TearDown() override { engine::AssetResolvers::Unregister("clip"); }
};

TEST_P(BadTemplates, ErrorNamesFileObjectAndField) {
    const BadCase& c = GetParam();
    Write(folder.Path() / "bad.json", c.text);
    // Taken before the attempt, so a half-built object left in the world shows up as a difference.
    const size_t objectsBefore = world.objectCount();
    engine::log::ScopedCapture capture;

    auto result = Template::Instantiate("bad");
    EXPECT_EQ(result.object, nullptr);
    EXPECT_EQ(world.objectCount(), objectsBefore) << "a failed template leaves nothing behind";
    // One bad file may give several errors, so it is enough that one of them matches. File, object
    // and field must be equal; the message need only contain the fragment.
    bool found = false;
    for (const TemplateError& e : result.errors)
        found = found || (e.file == c.file && e.object == c.object && e.field == c.field &&
                          e.message.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << c.name << ": wanted " << c.file << " | " << c.object << " | " << c.field << " | "
                       << c.message << "\ngot:\n"
                       << result.ErrorText();
    // Stops here on an empty list, because the next line reads the first error.
    ASSERT_FALSE(result.errors.empty());
    EXPECT_TRUE(capture.Contains(result.errors[0].ToString()));

    // The checker finds the same problems without building anything that lasts.
    auto report = engine::TemplateChecker::CheckAll(folder.Path());
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(world.objectCount(), objectsBefore);
}

// The misspelt keys (sped, gaol, positon) are deliberate. The very deep cases need the depth limit
// to act before anything walks the nesting recursively, or the stack could run out; they name no
// object, as the file is refused as a whole. 1e39 is a valid double but lies above the largest
// float, about 3.4e38, so it must be refused and not turned into infinity. An error inside a
// nested template's added component is charged to bad.json, which wrote it, not to part.json.
INSTANTIATE_TEST_SUITE_P(
    Core, BadTemplates,
    ::testing::Values(
        BadCase{"not_json", "{\"name\": ", "bad.json", "", "", "not valid JSON"},
        BadCase{"children_nested_20000_deep", NestedChildren(20000), "bad.json", "", "", "deeper than 128 levels"},
        BadCase{"field_nested_100000_deep", Child(R"("points": )" + Nested(100000)), "bad.json", "", "",
                "deeper than 128 levels"},
        BadCase{"root_not_object", "[1, 2]", "bad.json", "", "", "expected an object"},
        BadCase{"unknown_field", Child(R"("sped": 3)"), "bad.json", "Root/Child", "Mover.sped",
                "unknown field"},
        BadCase{"string_for_number", Child(R"("speed": "fast")"), "bad.json", "Root/Child", "Mover.speed",
                "expected a number"},
        BadCase{"float_beyond_float_range", Child(R"("speed": 1e39)"), "bad.json", "Root/Child", "Mover.speed",
                "within float range"},
        BadCase{"vector_beyond_float_range", Child(R"("offset": [1e39, 0])"), "bad.json", "Root/Child",
                "Mover.offset", "[x, y]"},
        BadCase{"fraction_for_int", Child(R"("count": 1.5)"), "bad.json", "Root/Child", "Mover.count",
                "whole number"},
        BadCase{"number_for_bool", Child(R"("loop": 1)"), "bad.json", "Root/Child", "Mover.loop",
                "true or false"},
        BadCase{"short_vector", Child(R"("offset": [1])"), "bad.json", "Root/Child", "Mover.offset",
                "[x, y]"},
        BadCase{"bad_colour", Child(R"("tint": "#GG0000")"), "bad.json", "Root/Child", "Mover.tint",
                "#RRGGBB"},
        BadCase{"unknown_enum_name", Child(R"("mode": "Fly")"), "bad.json", "Root/Child", "Mover.mode",
                "one of: Idle, Walk, Run"},
        BadCase{"name_for_unnamed_enum", Child(R"("plain": "B")"), "bad.json", "Root/Child",
                "Mover.plain", "no value names"},
        BadCase{"bad_list_element", Child(R"("points": [[0, 0], "x"])"), "bad.json", "Root/Child",
                "Mover.points[1]", "[x, y]"},
        BadCase{"unknown_record_field", Child(R"("steps": [{}, {"gaol": 3}])"), "bad.json",
                "Root/Child", "Mover.steps[1].gaol", "unknown field"},
        BadCase{"missing_id", Child(R"("follow": "#nobody")"), "bad.json", "Root/Child", "Mover.follow",
                "no object or component with id \"nobody\""},
        BadCase{"wrong_component_type", Child(R"("spinner": "#child:Mover")"), "bad.json", "Root/Child",
                "Mover.spinner", "not a test::Spin"},
        BadCase{"object_without_that_component", Child(R"("spinner": "#child")"), "bad.json",
                "Root/Child", "Mover.spinner", "no component of type test::Spin"},
        BadCase{"missing_child_path", Child(R"("follow": "#child/Nope")"), "bad.json", "Root/Child",
                "Mover.follow", "no object \"Nope\""},
        BadCase{"raw_id_in_a_file", Child(R"("follow": "@1:1")"), "bad.json", "Root/Child",
                "Mover.follow", "only for copies"},
        BadCase{"wrong_asset_prefix", Child(R"("sprite": "clip:walk")"), "bad.json", "Root/Child",
                "Mover.sprite", "\"spr:...\""},
        BadCase{"unresolved_asset", Child(R"("clip": "clip:missing")"), "bad.json", "Root/Child",
                "Mover.clip", "no clip named missing"},
        BadCase{"missing_template_field", Child(R"("spawn": "tpl:nowhere")"), "bad.json", "Root/Child",
                "Mover.spawn", "unresolved template"},
        BadCase{"unknown_component_type", R"({"name": "Root", "components": [{"type": "Nope"}]})", "bad.json",
                "Root", "components[0]", "unknown component type \"Nope\""},
        BadCase{"unregistered_type_in_reference", Child(R"("spinner": "#child:Unlisted")"), "bad.json",
                "Root/Child", "Mover.spinner", "unknown component type"},
        BadCase{"unknown_object_key", R"({"name": "Root", "positon": [1, 2]})", "bad.json", "Root", "positon",
                "unknown key"},
        BadCase{"wrong_object_key_type", Child("", R"(, "active": "yes")"), "bad.json", "Root/Child",
                "active", "true or false"},
        BadCase{"duplicate_id", Child("", R"(, "children": [{"name": "Twin", "id": "child"}])"),
                "bad.json", "Root/Child/Twin", "id", "duplicate id"},
        BadCase{"missing_nested_template", R"({"name": "Root", "children": [{"template": "tpl:none"}]})",
                "bad.json", "Root", "template", "unresolved template"},
        BadCase{"nested_ids_stay_inside", Child(R"("follow": "#inner")", R"(, "children": [{"template": "tpl:part"}])")
                                              .c_str(),
                "bad.json", "Root/Child", "Mover.follow", "no object or component with id \"inner\""},
        BadCase{"template_cycle", R"({"name": "Root", "children": [{"template": "tpl:loop"}]})", "loop.json",
                "Loop", "template", "template cycle"},
        BadCase{"bad_override_target", R"({"name": "Root", "children": [{"template": "tpl:part",
                "overrides": {"#inner:Spin": {"speed": 1}}}]})",
                "bad.json", "Root/Part", "overrides.#inner:Spin", "no Spin"},
        BadCase{"added_component_belongs_to_the_outer_file",
                R"({"name": "Root", "children": [{"template": "tpl:part", "components": [{"type": "Spin", "speed": []}]}]})",
                "bad.json", "Root/Part", "Spin.speed", "expected a number"}),
    [](const auto& info) { return info.param.name; });

TEST(TemplateErrors, EveryErrorOfAFileIsReported) {
    engine::ScopedDataFolder folder;
    Template::ScopedRoot root(folder.Path());
    engine::World world;
    Write(folder.Path() / "many.json", Child(R"("speed": "x", "count": "y", "nope": 1)"));
    auto result = Template::Instantiate("many");
    // A string for a number, a string for a whole number and an unknown field: reading goes on
    // after the first problem, so an author sees all three in one run.
    EXPECT_EQ(result.errors.size(), 3u) << result.ErrorText();
}

TEST(TemplateChecker, FixturesPassAndEmptyOrMissingFoldersHoldNothing) {
    auto fixtures = engine::TemplateChecker::CheckAll(std::filesystem::path(TIDYHOME_SOURCE_DIR) /
                                                      "tests/engine/scene/fixtures");
    EXPECT_TRUE(fixtures.ok()) << fixtures.ToString();
    // ok() is also true when no file was found, as the empty folder below shows, so the count
    // proves that the fixtures were really read.
    EXPECT_EQ(fixtures.checked, 3u);
    engine::ScopedDataFolder empty;
    auto none = engine::TemplateChecker::CheckAll(empty.Path());
    EXPECT_TRUE(none.ok());
    EXPECT_EQ(none.checked, 0u);
    // A folder that does not exist is treated like an empty one and is not an error.
    EXPECT_TRUE(engine::TemplateChecker::CheckAll(empty.Path() / "missing").ok());
    EXPECT_EQ(engine::World::TryCurrent(), nullptr);  // the checker's scratch world is gone
}

TEST(TemplateChecker, ReportsFilesInSubfolders) {
    engine::ScopedDataFolder folder;
    // Two levels down, so the checker has to descend through all subfolders and not just the
    // first.
    Write(folder.Path() / "rooms/kitchen/level1.json", R"({"name": "L", "components": [{"type": "Nope"}]})");
    Write(folder.Path() / "rooms/ok.json", R"({"name": "Ok"})");
    Write(folder.Path() / "rooms/readme.txt", "not a template");
    auto report = engine::TemplateChecker::CheckAll(folder.Path());
    // The two JSON files; readme.txt is neither counted nor reported.
    EXPECT_EQ(report.checked, 2u);
    ASSERT_EQ(report.errors.size(), 1u);
    // The path is given relative to the checked folder, with forward slashes.
    EXPECT_EQ(report.errors[0].file, "rooms/kitchen/level1.json");
}

}  // namespace
