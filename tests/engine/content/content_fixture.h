// Test types and a fixture for the content tests: a scratch content root per test, a World,
// an AssetDatabase over the root and a sink that records every error logged.
#pragma once

#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace content_test {

// The gap before 5 is useful: Trapper is third in the list, so code that confuses an enumerator's
// position with its value gives 2 and is caught.
enum class Role { Imposter = 0, Gunner = 1, Trapper = 5 };

// A plain value type without identity of its own, registered as a struct so that it can be nested
// inside KindsData::weapons.
struct WeaponRecord {
    Role weaponType = Role::Imposter;
    std::string spriteName;
    int32_t rarity = 0;
};

// Collects the kinds of value the registry has to bind: scalars, text, an enum, vectors, a
// quaternion, lists, nested records and pointers to other content. The pointers are not deleted
// here, so this class does not own what they refer to.
class KindsData : public engine::Asset {
public:
    int32_t count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    Role role = Role::Imposter;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 colour{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<int32_t> ints;
    // std::vector<bool> packs its elements into bits and hands out proxies instead of bool
    // references, so generic list code needs to cope with it separately.
    std::vector<bool> flags;
    std::vector<Role> roles;
    std::vector<glm::vec3> points;
    std::vector<WeaponRecord> weapons;
    KindsData* other = nullptr;
    engine::Template* prefab = nullptr;

    float range() const { return range_; }
    // Negative ranges make no sense; the setter is where that rule lives.
    void SetRange(float r) { range_ = r < 0.0f ? 0.0f : r; }

private:
    // Private, so it is registered as a property with getter and setter. A loaded value therefore
    // passes through SetRange, and -2 becomes 0.
    float range_ = 1.0f;
};

class Marker : public engine::Component {
public:
    std::string label;
};

// Holds references to an object, to its own type and to another component type, singly and in a
// list, next to plain content pointers. The counters belong to the instance, so a test can tell
// which lifecycle calls a particular clone received.
class Probe : public engine::Component {
public:
    int32_t hp = 0;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> buddy;
    engine::Ref<Marker> marker;
    std::vector<engine::Ref<engine::GameObject>> list;
    KindsData* data = nullptr;
    engine::Template* spawn = nullptr;

    int awakes = 0, enables = 0, starts = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
};

// Not registered: cloning must skip it.
class Unregistered : public engine::Component {};

// The registry knows only what is listed here: a member added to one of the types above stays
// invisible to it until it gets a Field or Property line. The enum and the struct come before
// KindsData, whose fields use them.
inline void RegisterTestTypes(engine::TypeRegistry& r) {
    r.Enum<Role>({{"Imposter", 0}, {"Gunner", 1}, {"Trapper", 5}});
    r.Struct<WeaponRecord>("WeaponRecord")
        .Field("weaponType", &WeaponRecord::weaponType)
        .Field("spriteName", &WeaponRecord::spriteName)
        .Field("rarity", &WeaponRecord::rarity);
    r.Asset<KindsData>("KindsData")
        .Field("count", &KindsData::count)
        .Field("speed", &KindsData::speed)
        .Field("flag", &KindsData::flag)
        .Field("label", &KindsData::label)
        .Field("role", &KindsData::role)
        .Field("v2", &KindsData::v2)
        .Field("v3", &KindsData::v3)
        .Field("colour", &KindsData::colour)
        .Field("rotation", &KindsData::rotation)
        .Field("ints", &KindsData::ints)
        .Field("flags", &KindsData::flags)
        .Field("roles", &KindsData::roles)
        .Field("points", &KindsData::points)
        .Field("weapons", &KindsData::weapons)
        .Field("other", &KindsData::other)
        .Field("prefab", &KindsData::prefab)
        .Property("range", &KindsData::range, &KindsData::SetRange);
    r.Component<Marker>("Marker").Field("label", &Marker::label);
    r.Component<Probe>("Probe")
        .Field("hp", &Probe::hp)
        .Field("target", &Probe::target)
        .Field("buddy", &Probe::buddy)
        .Field("marker", &Probe::marker)
        .Field("list", &Probe::list)
        .Field("data", &Probe::data)
        .Field("spawn", &Probe::spawn);
}

struct ErrorSink : engine::LogSink {
    std::vector<std::string> errors;
    void Write(engine::LogLevel level, engine::LogSource, std::string_view message) override {
        if (level == engine::LogLevel::Error) {
            // Copies the text, since the view need not outlive the call.
            errors.emplace_back(message);
        }
    }
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together give each test its own folder. Other characters become
        // underscores, because a slash in a parameterised test's name would otherwise split the
        // path.
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            // The cast is needed because std::isalnum is undefined for negative char values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        root = std::filesystem::path(BRAKKO_TEST_SCRATCH) / name / "content";
        // Removes the folder above content as well, so files an earlier run left beside the root
        // are gone too.
        std::filesystem::remove_all(root.parent_path());
        std::filesystem::create_directories(root);
        engine::SetStderrLogEnabled(false);
        engine::AddLogSink(&log);
        RegisterTestTypes(registry);
        // The database is constructed from the registry and the world, so both must exist first,
        // with the types already registered.
        world = std::make_unique<engine::World>();
        assets = std::make_unique<engine::AssetDatabase>(root, registry, *world);
    }
    void TearDown() override {
        // Reverse order of SetUp: the database was given the world, so it goes first. The sink
        // stays attached until both are gone, which also records errors logged during their
        // destruction.
        assets.reset();
        world.reset();
        engine::RemoveLogSink(&log);
        engine::SetStderrLogEnabled(true);
    }
    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the test reads it. An existing file is replaced.
        std::ofstream(file) << text;
    }
    // A fresh database, so a file rewritten by the test is read again.
    void Reopen() { assets = std::make_unique<engine::AssetDatabase>(root, registry, *world); }

    std::filesystem::path root;
    engine::TypeRegistry registry;
    ErrorSink log;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::AssetDatabase> assets;
};

}  // namespace content_test
