// Scenes load through the World's builder from the build list; every file under content/
// passes the content check.
#include "content_fixture.h"

#include "engine/content/content_check.h"
#include "engine/content/scene_loading.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace content_test {
namespace {

// Takes scene files from the build list to a running world. The order is the same in each scene
// test: write the files, give the world the list and a builder, start the load by index, run two
// frames, then read the operation's result. Between those tests, faulty build lists are each
// refused with one message, and the content check counts how many files it loaded, failed or
// skipped. The last tests cover scene entries made from a template, which may override some keys
// but may not add components.
TEST_F(ContentTest, BuildListScenesLoadWithSettingsHierarchyAndHooks) {
    Write("build.json", R"({"scenes": ["scenes/main.json", "./scenes/level1.json"]})");
    Write("scenes/main.json", R"({"objects": [{"id": "m"}]})");
    // The arm stands before its parent, so a parent may appear later in the file. The lamp is
    // inactive to show that its hooks are held back.
    Write("scenes/level1.json", R"({
        "settings": {"layerMatrix": [[0, 1]]},
        "objects": [
            {"id": "arm", "parent": "base", "position": [0, 2, 0],
             "components": [{"type": "Probe", "fields": {"target": {"object": "base"}}}]},
            {"id": "base", "position": [3, 0, 0]},
            {"id": "lamp", "active": false, "components": [{"type": "Probe"}]}]})");
    const std::vector<std::string> list = engine::LoadBuildList(*assets);
    // The leading "./" is gone, so the list holds normalised paths in the order of the file.
    EXPECT_EQ(list, (std::vector<std::string>{"scenes/main.json", "scenes/level1.json"}));
    world->SetBuildList(list);
    world->SetSceneBuilder(engine::MakeSceneBuilder(*assets));

    // The index counts from 0 in the build list, so 1 is level1.json.
    auto op = world->LoadSceneAsync(1);
    world->Frame(0.016f);
    world->Frame(0.016f);
    // Checked before op->scene is followed below.
    ASSERT_TRUE(op->isDone);
    ASSERT_TRUE(op->succeeded);
    engine::Scene& scene = *op->scene;
    EXPECT_EQ(scene.objectCount(), 3u);
    std::vector<engine::GameObject*> roots;
    scene.GetRootObjects(roots);
    // The arm has a parent, which leaves base and lamp, in file order.
    ASSERT_EQ(roots.size(), 2u);
    engine::GameObject& base = *roots[0];
    EXPECT_EQ(base.name(), "base");
    engine::GameObject& arm = base.transform().GetChild(0)->gameObject();
    // The base at (3, 0, 0) plus the local offset (0, 2, 0).
    EXPECT_EQ(arm.transform().position(), glm::vec3(3, 2, 0));
    Probe* p = arm.GetComponent<Probe>();
    EXPECT_EQ(p->target.Get(), &base);
    EXPECT_EQ(p->awakes, 1);
    EXPECT_EQ(p->starts, 1);
    EXPECT_EQ(roots[1]->GetComponent<Probe>()->awakes, 0);  // inactive objects wait

    // The settings are looked up by scene, so they are read before it is unloaded.
    const nlohmann::json* settings = assets->SceneSettings(scene);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ((*settings)["layerMatrix"][0][1], 1);
    // Unloading is given two frames as well. The references taken from the scene must not be used
    // after this.
    world->UnloadSceneAsync(&scene);
    world->Frame(0.016f);
    world->Frame(0.016f);
    EXPECT_EQ(world->sceneCount(), 0);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ContentTest, ABrokenSceneIsNotOpened) {
    Write("build.json", R"({"scenes": ["scenes/bad.json"]})");
    Write("scenes/bad.json", R"({"objects": [{"id": "a", "components": [{"type": "Nope"}]}]})");
    world->SetBuildList(engine::LoadBuildList(*assets));
    world->SetSceneBuilder(engine::MakeSceneBuilder(*assets));
    auto op = world->LoadSceneAsync(0);
    world->Frame(0.016f);
    world->Frame(0.016f);
    // A failed load still finishes; isDone alone therefore says nothing about success, and callers
    // must read succeeded too.
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->succeeded);
    EXPECT_EQ(world->sceneCount(), 0);
    // Asks for at least one message, not exactly one, and looks only at the first.
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors[0].find("scenes/bad.json"), std::string::npos);
    EXPECT_NE(log.errors[0].find("'Nope'"), std::string::npos);
}

TEST_F(ContentTest, BadBuildListsAreRefused) {
    // A scene that exists, so the rows naming it fail for their own fault and not for a missing
    // file.
    Write("scenes/a.json", R"({"objects": []})");
    // Null text stands for no build list at all. In the "twice" row the two spellings differ but
    // normalise to the same path.
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "no such file"},
        {R"(["scenes/a.json"])", "expected"},
        {R"({"scenes": []})", "no scene"},
        {R"({"scenes": [1]})", "scenes[0]"},
        {R"({"scenes": ["scenes/a.json", "scenes//a.json"]})", "twice"},
        {R"({"scenes": ["scenes/missing.json"]})", "scenes/missing.json"},
        {R"({"scenes": ["../a.json"]})", "refused"},
        {R"({"scenes": ["scenes/a.json"], "main": 0})", "'main'"},
    };
    for (const auto& [text, mention] : cases) {
        SCOPED_TRACE(mention);
        // Removes the previous row's list, which matters for a row that writes none. Removing a
        // file that is not there is not an error.
        std::filesystem::remove(root / engine::kBuildListPath);
        if (text != nullptr) {
            Write(engine::kBuildListPath, text);
        }
        log.errors.clear();
        // There is no reopening between rows, so the list has to be read from disk on each call.
        EXPECT_TRUE(engine::LoadBuildList(*assets).empty());
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(mention), std::string::npos) << log.errors[0];
        // The build list must be named even when the fault concerns a scene it mentions.
        EXPECT_NE(log.errors[0].find("build.json"), std::string::npos) << log.errors[0];
    }
}

TEST_F(ContentTest, ContentCheckSendsEachFileToItsLoader) {
    Write("build.json", R"({"scenes": ["levels/one.json"]})");
    // Two roots and a settings block would be refused in a template, so this passes only as a
    // scene. It lies outside scenes/ but is in the build list.
    Write("levels/one.json", R"({"objects": [{"id": "a"}, {"id": "b"}], "settings": {}})");
    // The reverse case: in scenes/ but not in the build list, and with two roots still no valid
    // template.
    Write("scenes/two.json", R"({"objects": [{"id": "a"}, {"id": "b"}]})");
    Write("templates/t.json", R"({"objects": [{"id": "a"}]})");
    Write("data/d.json", R"({"type": "KindsData", "fields": {"count": 1}})");
    // Has a "type" key as an asset does, yet is expected to be skipped, like the array in
    // ui/strings.json.
    Write("config/ads.json", R"({"type": "local", "fillRate": 0.5})");
    Write("ui/strings.json", R"(["hello"])");
    Write("notes.txt", "not json, not looked at");
    engine::ContentCheckResult r = engine::CheckContentFolder(*assets);
    // The five are build.json, levels/one.json, scenes/two.json, templates/t.json and data/d.json.
    // notes.txt appears in none of the counts.
    EXPECT_EQ(r.checked, 5);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(r.skipped, 2);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // Scenes opened for checking must not stay open.
    EXPECT_EQ(world->sceneCount(), 0);

    Write("data/d.json", R"({"type": "KindsData", "fields": {"count": "one"}})");
    Write("templates/broken.json", "{");
    // data/d.json was loaded by the first check, so without reopening its cached object could hide
    // the new fault.
    Reopen();
    r = engine::CheckContentFolder(*assets);
    // One bad asset and one bad template; the check goes on after a failure and logs one message
    // for each.
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
}  // namespace content_test

namespace content_test {
namespace {

// A scene object may be a copy of a template: the copy sits where the entry says, takes the
// entry's name and activity, and the scene's references reach its root and components.
TEST_F(ContentTest, SceneObjectsMadeFromTemplatesAreReachableCopies) {
    Write("build.json", R"({"scenes": ["scenes/main.json"]})");
    // Inactive by default and with a reference to its own child, so both activity and remapping
    // can be seen in the copies.
    Write("ui/panel.json", R"({"objects": [
        {"id": "panel", "name": "Panel", "active": false, "components": [
            {"type": "Probe", "fields": {"hp": 7, "target": {"object": "label"}}}]},
        {"id": "label", "parent": "panel"}]})");
    // "win" overrides name, activity and position, while "lose" overrides none of them. The "ui"
    // probe addresses the copies by their ids in the scene, not by the id "panel" from the
    // template.
    Write("scenes/main.json", R"({"objects": [
        {"id": "canvas"},
        {"id": "win", "parent": "canvas", "template": "ui/panel.json", "name": "Win",
         "active": true, "position": [0, 4, 0]},
        {"id": "lose", "parent": "canvas", "template": "ui/panel.json"},
        {"id": "ui", "components": [{"type": "Probe", "fields": {
            "target": {"object": "win"}, "buddy": {"object": "lose", "component": "Probe"}}}]}]})");
    world->SetBuildList(engine::LoadBuildList(*assets));
    world->SetSceneBuilder(engine::MakeSceneBuilder(*assets));
    auto op = world->LoadSceneAsync(0);
    world->Frame(0.016f);
    world->Frame(0.016f);
    ASSERT_TRUE(op->succeeded);
    std::vector<engine::GameObject*> roots;
    op->scene->GetRootObjects(roots);
    ASSERT_EQ(roots.size(), 2u);
    engine::Transform& canvas = roots[0]->transform();
    // Both copies hang under the canvas, in file order, so child 0 is "win".
    ASSERT_EQ(canvas.childCount(), 2);
    engine::GameObject& win = canvas.GetChild(0)->gameObject();
    engine::GameObject& lose = canvas.GetChild(1)->gameObject();
    EXPECT_EQ(win.name(), "Win");
    // With no name in the entry, the copy keeps the template's name; the id "lose" does not
    // replace it.
    EXPECT_EQ(lose.name(), "Panel");
    EXPECT_TRUE(win.activeSelf());
    EXPECT_FALSE(lose.activeSelf()) << "the template's own activity";
    EXPECT_EQ(win.transform().localPosition(), glm::vec3(0, 4, 0));
    Probe* winProbe = win.GetComponent<Probe>();
    EXPECT_EQ(winProbe->hp, 7);
    // Each copy needs its own label; the target must not lead to the template's.
    EXPECT_EQ(winProbe->target.Get(), &win.transform().GetChild(0)->gameObject());
    EXPECT_EQ(winProbe->awakes, 1);
    // The inactive copy is not awoken, while the active one above was awoken once.
    EXPECT_EQ(lose.GetComponent<Probe>()->awakes, 0);
    Probe* ui = roots[1]->GetComponent<Probe>();
    EXPECT_EQ(ui->target.Get(), &win);
    // The probe found here came with the template, so references can reach components that the
    // scene file does not list.
    EXPECT_EQ(ui->buddy.Get(), lose.GetComponent<Probe>());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ContentTest, TemplateObjectsInScenesRefuseComponentsAndMissingFiles) {
    Write("build.json", R"({"scenes": ["scenes/a.json", "scenes/b.json"]})");
    Write("t.json", R"({"objects": [{"id": "t"}]})");
    // The template exists and is valid, which leaves the "components" key as the only fault.
    Write("scenes/a.json", R"({"objects": [{"id": "x", "template": "t.json",
                                            "components": [{"type": "Probe"}]}]})");
    Write("scenes/b.json", R"({"objects": [{"id": "x", "template": "none.json"}]})");
    world->SetBuildList(engine::LoadBuildList(*assets));
    world->SetSceneBuilder(engine::MakeSceneBuilder(*assets));
    // The second load starts after the first has failed, in the same world and with the same log.
    for (int index : {0, 1}) {
        auto op = world->LoadSceneAsync(index);
        world->Frame(0.016f);
        world->Frame(0.016f);
        EXPECT_FALSE(op->succeeded);
    }
    // Searches all messages, because the log now holds those of both loads and the test does not
    // fix their number or order.
    const auto logged = [&](const std::string& part) {
        return std::any_of(log.errors.begin(), log.errors.end(),
                           [&](const std::string& e) { return e.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged("takes no \"components\""));
    EXPECT_TRUE(logged("none.json"));
}

}  // namespace
}  // namespace content_test
