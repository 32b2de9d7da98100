// Every field kind reads from a data asset file: one row per kind and per accepted spelling.
#include "content_fixture.h"

#include "engine/scene/transform.h"

#include <functional>

namespace content_test {
namespace {

// Checks what JSON values turn into once loaded, first for the fields of KindsData and then for
// the objects of a template. The main test splices each row's JSON into one asset file, loads it
// and lets the row's own lambda judge the result; Near serves its colour rows and accepts a
// difference below 0.0001 in each channel. Files that rows refer to are written before the loop,
// and the content is reopened between writing and loading because the path stays the same. The
// other tests cover the cache and the object keys of a template.
bool Near(const glm::vec4& a, const glm::vec4& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-4f)));
}

// One field and one way to write it. The JSON text is pasted in as it stands, so a string value
// must bring its own quotes.
struct KindCase {
    const char* field;
    const char* json;
    // A predicate rather than an expected value, because the fields have different types and some
    // need a tolerance.
    std::function<bool(const KindsData&)> check;
};

TEST_F(ContentTest, EachFieldKindLoads) {
    // Target of the "prefab" row. Its object has an id but no name, which that row makes use of.
    Write("templates/thing.json", R"({"objects": [{"id": "root"}]})");
    // Target of the "other" row; the count of 9 shows that this file was the one loaded.
    Write("data/other.json", R"({"type": "KindsData", "fields": {"count": 9}})");
    // A field appears more than once where several spellings are accepted: a float as 2.5 or 3, an
    // enum as "Gunner" or 5, a colour as numbers or hex. The two "range" rows expect 4 to come
    // back as 4 and -4 as 0.
    const KindCase cases[] = {
        {"count", "42", [](const KindsData& d) { return d.count == 42; }},
        {"count", "-7", [](const KindsData& d) { return d.count == -7; }},
        {"speed", "2.5", [](const KindsData& d) { return d.speed == 2.5f; }},
        {"speed", "3", [](const KindsData& d) { return d.speed == 3.0f; }},
        {"flag", "true", [](const KindsData& d) { return d.flag; }},
        {"label", R"("Sword")", [](const KindsData& d) { return d.label == "Sword"; }},
        {"role", R"("Gunner")", [](const KindsData& d) { return d.role == Role::Gunner; }},
        {"role", "5", [](const KindsData& d) { return d.role == Role::Trapper; }},
        {"v2", "[1, 2]", [](const KindsData& d) { return d.v2 == glm::vec2(1, 2); }},
        {"v3", "[1, 2, 3]", [](const KindsData& d) { return d.v3 == glm::vec3(1, 2, 3); }},
        {"colour", "[0.1, 0.2, 0.3, 0.4]",
         [](const KindsData& d) {
             return Near(d.colour, {0.1f, 0.2f, 0.3f, 0.4f});
         }},
        {"colour", R"("#FF8000")",
         [](const KindsData& d) {
             // FF is 255, giving 1.0, and 80 is 128, giving 128/255 or about 0.5. Six digits carry
             // no alpha, which is then expected to be 1.
             return Near(d.colour, {1.0f, 128 / 255.0f, 0.0f, 1.0f});
         }},
        {"colour", R"("#00ff0080")",
         [](const KindsData& d) {
             // With eight digits the last pair is alpha, here 128/255. Lower-case digits must work
             // too.
             return Near(d.colour, {0.0f, 1.0f, 0.0f, 128 / 255.0f});
         }},
        {"rotation", "[0, 90, 0]",
         [](const KindsData& d) {
             // A yaw of +90 turns +z towards +x.
             const glm::vec3 f = d.rotation * glm::vec3(0, 0, 1);
             // Compares a rotated direction instead of the quaternion, since q and -q describe the
             // same rotation.
             return glm::length(f - glm::vec3(1, 0, 0)) < 1e-4f;
         }},
        {"ints", "[3, 1, 2]",
         [](const KindsData& d) {
             return d.ints == std::vector{3, 1, 2};
         }},
        {"flags", "[true, false]",
         [](const KindsData& d) {
             return d.flags == std::vector<bool>{true, false};
         }},
        {"roles", R"(["Trapper", 1])",
         [](const KindsData& d) {
             // Names and numbers may be mixed in one list; 1 is Gunner.
             return d.roles == std::vector{Role::Trapper, Role::Gunner};
         }},
        {"points", "[[1, 2, 3], [4, 5, 6]]",
         [](const KindsData& d) { return d.points.size() == 2 && d.points[1].z == 6.0f; }},
        {"weapons",
         R"([{"weaponType": "Gunner", "spriteName": "gun", "rarity": 2}, {"rarity": 1}])",
         [](const KindsData& d) {
             // The second record leaves out weaponType and is expected to have Imposter, so a
             // field that is absent does not take over the previous record's value.
             return d.weapons.size() == 2 && d.weapons[0].weaponType == Role::Gunner &&
                    d.weapons[0].spriteName == "gun" && d.weapons[0].rarity == 2 &&
                    d.weapons[1].weaponType == Role::Imposter && d.weapons[1].rarity == 1;
         }},
        {"other", R"("data/./other.json")",
         [](const KindsData& d) { return d.other != nullptr && d.other->count == 9; }},
        {"other", "null", [](const KindsData& d) { return d.other == nullptr; }},
        {"prefab", R"("templates/thing.json")",
         [](const KindsData& d) {
             // The pointers are tested before they are followed. The name "root" comes from the
             // object's id, as the file gives no name.
             return d.prefab != nullptr && d.prefab->root() != nullptr &&
                    d.prefab->root()->name() == "root";
         }},
        {"range", "4", [](const KindsData& d) { return d.range() == 4.0f; }},
        {"range", "-4", [](const KindsData& d) { return d.range() == 0.0f; }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.json);
        // For the first row this builds {"type": "KindsData", "fields": {"count": 42}}. The
        // leading std::string is needed because two char pointers cannot be added.
        Write("data/kinds.json", std::string(R"({"type": "KindsData", "fields": {")") + c.field +
                                     "\": " + c.json + "}}");
        // Without reopening, the path would still be in the cache and later rows would be checked
        // against the first row's values.
        Reopen();
        const KindsData* d = assets->Load<KindsData>("data/kinds.json");
        // Stops the test here, since the next lines follow the pointer.
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(c.check(*d));
        EXPECT_EQ(d->path(), "data/kinds.json");
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// Comparing pointers shows that the spellings share one object and not merely equal contents. The
// typed and the untyped call must use the same cache.
TEST_F(ContentTest, AssetsAreCachedByNormalisedPath) {
    Write("data/a.json", R"({"type": "KindsData", "fields": {"count": 1}})");
    KindsData* a = assets->Load<KindsData>("data/a.json");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(assets->Load<KindsData>("./data//a.json"), a);
    EXPECT_EQ(assets->LoadAsset("data/./a.json"), a);
}

TEST_F(ContentTest, ObjectFieldsSetNameTagLayerActivityAndLocalTransforms) {
    // The head has no name and is switched off, and its position is relative to the body.
    Write("templates/rig.json", R"({"objects": [
        {"id": "body", "name": "Body", "tag": "Player", "layer": 8,
         "position": [0, 1, 0], "scale": [2, 2, 2]},
        {"id": "head", "parent": "body", "active": false, "position": [0, 1, 0],
         "rotation": [0, 90, 0]}]})");
    engine::Template* t = assets->LoadTemplate("templates/rig.json");
    ASSERT_NE(t, nullptr);
    engine::GameObject& body = *t->root();
    EXPECT_EQ(body.name(), "Body");
    EXPECT_EQ(body.tag(), "Player");
    EXPECT_EQ(body.layer(), 8);
    // Objects of a template live in the world's separate template scene.
    EXPECT_EQ(body.scene(), &world->templateScene());
    // Asserted because child 0 is fetched next.
    ASSERT_EQ(body.transform().childCount(), 1);
    engine::GameObject& head = body.transform().GetChild(0)->gameObject();
    // Without a "name" key the id serves as the name.
    EXPECT_EQ(head.name(), "head");
    EXPECT_FALSE(head.activeSelf());
    EXPECT_EQ(head.transform().localPosition(), glm::vec3(0, 1, 0));
    // Local values: the parent's scale doubles the child's offset in world space.
    EXPECT_NEAR(head.transform().position().y, 3.0f, 1e-5f);
    // The angle goes through a quaternion and back, hence the wider tolerance.
    EXPECT_NEAR(head.transform().localEulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace content_test
