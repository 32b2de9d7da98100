// Trigger hooks through components: both objects hear enter and exit, a collider leaving the
// world reports its exits once, and handlers may destroy or disable what they like.
#include <map>

#include "tests/engine/physics/component_fixture.h"

namespace physics_test {
namespace {

// A kinematic body with a solid box, moved by its Transform.
GameObject* Mover(World& world, glm::vec3 position) {
    GameObject* o = world.CreateObject("Mover");
    o->transform().SetPosition(position);
    o->AddComponent<Rigidbody>()->SetIsKinematic(true);
    o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    return o;
}

// Every receiver heard an exit only after an enter, and at most one enter is open per pair.
void ExpectBalanced(const std::vector<std::string>& log) {
    std::map<std::string, int> open;
    for (const std::string& line : log) {
        const bool enter = line.find(" enter ") != std::string::npos;
        std::string key = line;
        key.replace(key.find(enter ? " enter " : " exit "), enter ? 7 : 6, "|");
        open[key] += enter ? 1 : -1;
        ASSERT_GE(open[key], 0) << line;
        ASSERT_LE(open[key], 1) << line;
    }
}

using TriggerDelivery = ComponentWorld;

TEST_F(TriggerDelivery, MovingKinematicBodyEntersAndLeavesWithBothSidesTold) {
    GameObject* zone = Box("Zone", {5, 1, 0}, {2, 2, 2}, true);
    zone->AddComponent<TriggerLog>(&log);
    GameObject* mover = Mover(world, {0, 1, 0});
    mover->AddComponent<TriggerLog>(&log);
    for (int i = 0; i < 100; ++i) {
        mover->transform().Translate({0.1f, 0, 0});
        Run(1);
        if (i == 50) {
            EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Mover", "Mover enter Zone"}));
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Mover", "Mover enter Zone",
                                             "Zone exit Mover", "Mover exit Zone"}));
    EXPECT_NEAR(mover->transform().position().x, 10.0f, 1e-4f);  // kinematic: not pushed
}

// A collider leaving the world while inside a trigger.
struct Leaving {
    const char* name;
    bool zoneLeaves;  // else the mover leaves
    int action;  // 0 disable collider, 1 deactivate object, 2 destroy collider, 3 destroy object
    bool leaverHearsExit;  // its own object is still active and hears the exit too
};

TEST_F(TriggerDelivery, ColliderLeavingTheWorldReportsExitOnce) {
    const Leaving cases[] = {
        {"mover collider disabled", false, 0, true},  {"mover deactivated", false, 1, false},
        {"mover collider destroyed", false, 2, true}, {"mover destroyed", false, 3, false},
        {"zone collider disabled", true, 0, true},    {"zone destroyed", true, 3, false},
    };
    float z = 0.0f;
    for (const Leaving& c : cases) {
        SCOPED_TRACE(c.name);
        z += 5.0f;
        log.clear();
        GameObject* zone = Box("Zone", {0, 1, z}, {2, 2, 2}, true);
        zone->AddComponent<TriggerLog>(&log);
        GameObject* mover = Mover(world, {0, 1, z});
        mover->AddComponent<TriggerLog>(&log);
        const Ref<GameObject> zoneRef(zone), moverRef(mover);
        Run(2);
        ASSERT_EQ(log.size(), 2u);
        log.clear();
        GameObject* leaver = c.zoneLeaves ? zone : mover;
        GameObject* stayer = c.zoneLeaves ? mover : zone;
        const std::string leaverName = leaver->name(), stayerName = stayer->name();
        switch (c.action) {
            case 0:
                leaver->GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case 1:
                leaver->SetActive(false);
                break;
            case 2:
                world.Destroy(leaver->GetComponent<BoxCollider>());
                break;
            case 3:
                world.Destroy(leaver);
                break;
        }
        Run(3);
        std::vector<std::string> expected{stayerName + " exit " + leaverName};
        if (c.leaverHearsExit) {
            expected.insert(c.zoneLeaves ? expected.begin() : expected.end(),
                            leaverName + " exit " + stayerName);
        }
        std::sort(expected.begin(), expected.end());
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, expected);
        world.Destroy(zoneRef.Get());  // the leaver may be gone already
        world.Destroy(moverRef.Get());
        Run(1);
    }
}

// Destroys what touches it and switches another zone off, from inside the hooks.
struct Vandal : Component {
    Ref<Collider> victimZone;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().name() == "Mover") {
            World::Current().Destroy(&other.gameObject());
        }
        if (Collider* z = victimZone.Get()) {
            z->SetEnabled(false);
        }
    }
};

TEST_F(TriggerDelivery, HandlersDestroyingAndDisablingKeepEventsConsistent) {
    GameObject* a = Box("ZoneA", {0, 1, 0}, {2, 2, 2}, true);
    GameObject* b = Box("ZoneB", {0, 1, 0}, {2, 2, 2}, true);
    GameObject* c = Box("ZoneC", {0, 1, 0}, {2, 2, 2}, true);
    for (GameObject* zone : {a, b, c}) {
        zone->AddComponent<TriggerLog>(&log);
    }
    a->AddComponent<Vandal>()->victimZone = b->GetComponent<Collider>();
    GameObject* first = Mover(world, {0, 1, 0});
    first->AddComponent<TriggerLog>(&log);
    const Ref<GameObject> firstRef(first);
    GameObject* second = Mover(world, {0, 1, 0.2f});
    second->SetName("Other");
    second->AddComponent<TriggerLog>(&log);
    Run(5);
    EXPECT_FALSE(firstRef);  // destroyed at the end of the frame
    ExpectBalanced(log);
    // Whatever was told that B entered was told that it left.
    int open = 0;
    for (const std::string& line : log) {
        if (line.find("ZoneB") != std::string::npos) {
            open += line.find(" enter ") != std::string::npos ? 1 : -1;
        }
    }
    EXPECT_EQ(open, 0);
    // C and the other mover are untouched and still overlapping: their enters stand.
    EXPECT_NE(std::find(log.begin(), log.end(), "ZoneC enter Other"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "ZoneC exit Other"), log.end());
}

}  // namespace
}  // namespace physics_test
