// Bad content is refused with one logged message naming the file, the object and the field;
// the load returns null and nothing it built is left behind.
#include "content_fixture.h"

namespace content_test {
namespace {

// Feeds the content loaders bad files, bad paths and a wrong type, then inspects the single
// message captured in log.errors. The first test walks a table: each row names a loader, the text
// to write, the path to load and the fragments the message must hold. The rows share one world,
// one log and mostly one file path, so each pass must write, reopen, clear the log and only then
// load. The two later tests call the asset loader directly, for paths that leave the content root
// and for a file holding another type than the one asked for.
enum class Loader { Asset, Template };

// One row of the table. It passes when the load returns null and every fragment is found in the
// same message.
struct ErrorCase {
    // Goes into the failure trace, which is the only way to tell which row of the loop failed.
    const char* what;
    Loader loader;
    // Null writes nothing: the file is meant to be absent, was written before the table, or has a
    // path that must be refused.
    const char* file;  // written to "bad/x.json" unless the case loads another path
    const char* path;
    // Plain substrings, looked for one by one, so their order in the message does not matter.
    std::vector<const char*> mentions;
};

TEST_F(ContentTest, EachErrorIsOneMessageNamingFileObjectAndField) {
    Write("data/good.json", R"({"type": "KindsData", "fields": {}})");
    // The two files point at each other, so loading cycle_a goes to cycle_b and from there back to
    // cycle_a. Both must exist before the loop, because the "asset cycle" row writes nothing
    // itself.
    Write("data/cycle_a.json",
          R"({"type": "KindsData", "fields": {"other": "data/cycle_b.json"}})");
    Write("data/cycle_b.json",
          R"({"type": "KindsData", "fields": {"other": "data/cycle_a.json"}})");
    // Bad in itself, since true is not an integer, but loaded only through another asset's "other"
    // field. That row expects one message holding the outer file, the field "other", this path and
    // the inner field "count".
    Write("data/broken.json", R"({"type": "KindsData", "fields": {"count": true}})");
    const char* x = "bad/x.json";
    // Each row is meant to hold a single fault, so that its message can only be about that. In
    // "parent loop", for example, "r" gives the file its one root while "a" and "b" are each
    // other's parent. In "int out of range", 3000000000 is a whole number but above 2147483647,
    // the largest signed 32-bit value. List positions in messages count from 0, so the second
    // weapon is weapons[1].
    const ErrorCase cases[] = {
        {"malformed JSON", Loader::Asset, R"({"type": )", x, {x, "not valid JSON"}},
        {"missing file",
         Loader::Asset,
         nullptr,
         "bad/none.json",
         {"bad/none.json", "no such file"}},
        {"unknown asset type",
         Loader::Asset,
         R"({"type": "Nope", "fields": {}})",
         x,
         {x, "'Nope'"}},
        {"component used as asset", Loader::Asset, R"({"type": "Probe"})", x, {x, "'Probe'"}},
        {"unknown asset field",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"bogus": 1}})",
         x,
         {x, "field 'bogus'"}},
        {"string for int",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"count": "3"}})",
         x,
         {x, "field 'count'", "integer"}},
        {"fraction for int",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"count": 1.5}})",
         x,
         {x, "field 'count'"}},
        {"int out of range",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"count": 3000000000}})",
         x,
         {x, "field 'count'"}},
        {"short vector",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"v3": [1, 2]}})",
         x,
         {x, "field 'v3'", "3 numbers"}},
        {"bad colour",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"colour": "#12"}})",
         x,
         {x, "field 'colour'"}},
        {"unknown enum name",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"role": "Captain"}})",
         x,
         {x, "field 'role'", "Captain", "Gunner"}},
        {"enum number not listed",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"role": 3}})",
         x,
         {x, "field 'role'"}},
        {"bad record field",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"weapons": [{}, {"rarity": "x"}]}})",
         x,
         {x, "field 'weapons[1].rarity'"}},
        {"unknown record field",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"weapons": [{"colour": 1}]}})",
         x,
         {x, "field 'weapons[0].colour'"}},
        {"missing referenced asset",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"other": "data/none.json"}})",
         x,
         {x, "field 'other'", "data/none.json"}},
        {"broken referenced asset",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"other": "data/broken.json"}})",
         x,
         {x, "field 'other'", "data/broken.json", "field 'count'"}},
        {"asset cycle",
         Loader::Asset,
         nullptr,
         "data/cycle_a.json",
         {"data/cycle_a.json", "field 'other'", "refers back"}},
        {"escaping asset path",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"other": "../outside.json"}})",
         x,
         {x, "field 'other'", "refused"}},
        {"absolute asset path",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"other": "/etc/hosts"}})",
         x,
         {x, "field 'other'", "refused"}},
        {"object ref in an asset",
         Loader::Asset,
         R"({"type": "KindsData", "fields": {"weapons": [{"spriteName": {"object": "a"}}]}})",
         x,
         {x, "field 'weapons[0].spriteName'"}},
        {"no objects array", Loader::Template, R"({"objects": {}})", x, {x, "objects"}},
        {"settings in a template",
         Loader::Template,
         R"({"objects": [], "settings": {}})",
         x,
         {x, "settings"}},
        {"object without id",
         Loader::Template,
         R"({"objects": [{"name": "a"}]})",
         x,
         {x, "object #0", "id"}},
        {"duplicate id",
         Loader::Template,
         R"({"objects": [{"id": "a"}, {"id": "a"}]})",
         x,
         {x, "object 'a'", "twice"}},
        {"unknown object key",
         Loader::Template,
         R"({"objects": [{"id": "a", "colour": 1}]})",
         x,
         {x, "object 'a'", "'colour'"}},
        {"bad position",
         Loader::Template,
         R"({"objects": [{"id": "a", "position": [1]}]})",
         x,
         {x, "object 'a'", "field 'position'"}},
        {"layer out of range",
         Loader::Template,
         R"({"objects": [{"id": "a", "layer": 40}]})",
         x,
         {x, "object 'a'", "field 'layer'"}},
        {"missing parent",
         Loader::Template,
         R"({"objects": [{"id": "a", "parent": "b"}]})",
         x,
         {x, "object 'a'", "field 'parent'", "'b'"}},
        {"parent loop",
         Loader::Template,
         R"({"objects": [{"id": "r"}, {"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})",
         x,
         {x, "object 'b'", "field 'parent'"}},
        {"two roots",
         Loader::Template,
         R"({"objects": [{"id": "a"}, {"id": "b"}]})",
         x,
         {x, "one root"}},
        {"unknown component type",
         Loader::Template,
         R"({"objects": [{"id": "a", "components": [{"type": "Nope"}]}]})",
         x,
         {x, "object 'a'", "component 'Nope'"}},
        {"unknown component field",
         Loader::Template,
         R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"bogus": 1}}]}]})",
         x,
         {x, "object 'a'", "component 'Probe'", "field 'bogus'"}},
        {"ill-typed component field",
         Loader::Template,
         R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"hp": []}}]}]})",
         x,
         {x, "object 'a'", "component 'Probe'", "field 'hp'"}},
        {"dangling object ref",
         Loader::Template,
         R"({"objects": [{"id": "a", "components": [{"type": "Probe",
             "fields": {"target": {"object": "ghost"}}}]}]})",
         x,
         {x, "object 'a'", "field 'target'", "'ghost'"}},
        {"ref to a missing component",
         Loader::Template,
         R"({"objects": [{"id": "a", "components": [{"type": "Probe",
             "fields": {"marker": {"object": "a"}}}]}]})",
         x,
         {x, "object 'a'", "field 'marker'", "Marker"}},
        {"ref naming the wrong type",
         Loader::Template,
         R"({"objects": [{"id": "a", "components": [{"type": "Marker"}, {"type": "Probe",
             "fields": {"buddy": {"object": "a", "component": "Marker"}}}]}]})",
         x,
         {x, "object 'a'", "field 'buddy'", "Marker"}},
        {"dangling ref in a list",
         Loader::Template,
         R"({"objects": [{"id": "a", "components": [{"type": "Probe",
             "fields": {"list": [null, {"object": "zz"}]}}]}]})",
         x,
         {x, "object 'a'", "field 'list[1]'"}},
        {"missing template ref",
         Loader::Template,
         R"({"objects": [{"id": "a", "components": [{"type": "Probe",
             "fields": {"spawn": "templates/none.json"}}]}]})",
         x,
         {x, "object 'a'", "field 'spawn'", "templates/none.json"}},
        {"escaping template path",
         Loader::Template,
         nullptr,
         "../content/bad/x.json",
         {"../content/bad/x.json", "refused"}},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Most rows overwrite the same bad/x.json, so no row may rely on what an earlier one wrote
        // there.
        if (c.file != nullptr) {
            Write(c.path, c.file);
        }
        // Loaded assets are cached by path and the rows reuse one path, so the content is reopened
        // after the write and before the load.
        Reopen();
        // Cleared after reopening, so the count of one below covers this load alone.
        log.errors.clear();
        // Counted right before the load and compared after it, so the check holds whatever the
        // template scene already contains.
        const size_t objectsBefore = world->templateScene().objectCount();
        // The loaders return different pointer types, so each result is reduced to "not null"
        // before the two branches meet.
        const bool loaded = c.loader == Loader::Asset ? assets->LoadAsset(c.path) != nullptr
                                                      : assets->LoadTemplate(c.path) != nullptr;
        EXPECT_FALSE(loaded);
        // Catches a template that failed halfway, for instance at its second object, and left the
        // first one in the scene.
        EXPECT_EQ(world->templateScene().objectCount(), objectsBefore);
        // Exactly one: a nested failure must not log once for the inner file and again for the
        // outer one. It is an ASSERT because errors[0] is read next; a failure here also ends the
        // test, so later rows do not run.
        ASSERT_EQ(log.errors.size(), 1u);
        for (const char* mention : c.mentions) {
            EXPECT_NE(log.errors[0].find(mention), std::string::npos)
                << "'" << mention << "' not in: " << log.errors[0];
        }
    }
}

// A missing file is reported as "no such file" in the table above, so asking for "refused" here
// shows that the path itself was turned down.
TEST_F(ContentTest, PathsOutsideTheContentRootAreNeverRead) {
    // A real file just outside the root, reachable with "..".
    std::ofstream(root.parent_path() / "secret.json") << R"({"type": "KindsData"})";
    // The second path enters data, steps back to the root and then above it, so it reaches the
    // same secret.json as the first. The others cover an absolute path, a drive letter and a
    // backslash used as separator.
    for (const char* path : {"../secret.json", "data/../../secret.json", "/etc/hosts",
                             "C:/secret.json", "data\\a.json", ""}) {
        SCOPED_TRACE(path);
        // Without this the messages of earlier paths would add up and break the count of one.
        log.errors.clear();
        EXPECT_EQ(assets->LoadAsset(path), nullptr);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("refused"), std::string::npos) << log.errors[0];
    }
}

// The file itself is well formed; only the type asked for by the caller does not match it.
TEST_F(ContentTest, WrongAssetTypeIsRefused) {
    Write("data/a.json", R"({"type": "KindsData"})");
    // An asset type unrelated to KindsData, so returning the loaded object as this type would be
    // an invalid cast.
    struct OtherData : engine::Asset {};
    EXPECT_EQ(assets->Load<OtherData>("data/a.json"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    // The message has to name the type the file really holds, not just report a failure.
    EXPECT_NE(log.errors[0].find("KindsData"), std::string::npos);
}

}  // namespace
}  // namespace content_test
