// CharacterController components inside a running World: walking into walls, onto steps,
// through triggers, and teleports.
#include "engine/physics/character_controller.h"
#include "tests/engine/physics/component_fixture.h"

namespace physics_test {
namespace {

// Walks at a fixed velocity every frame, the way game code drives the player.
struct Walker : Component {
    glm::vec3 velocity{0.0f};
    bool grounded = false;
    // The controller is fetched each frame and used without a null check, so a Walker needs a
    // CharacterController on the same object. grounded keeps the result of the latest move.
    void Update() override { grounded = GetComponent<CharacterController>()->SimpleMove(velocity); }
};

class ControllerComponent : public ComponentWorld {
protected:
    // Builds a walking player whose transform marks the feet: a centre at 0.9 is half the height
    // of 1.8, so y = 0 means standing on the floor.
    GameObject* Player(glm::vec3 position, glm::vec3 velocity) {
        GameObject* o = world.CreateObject("Player");
        o->transform().SetPosition(position);
        auto* cc = o->AddComponent<CharacterController>();
        cc->SetRadius(0.4f);
        cc->SetHeight(1.8f);
        cc->SetCenter({0, 0.9f, 0});
        cc->SetStepOffset(0.3f);
        o->AddComponent<Walker>()->velocity = velocity;
        return o;
    }
};

TEST_F(ControllerComponent, WalkingIntoAWallStopsAtIt) {
    Box("Wall", {3, 1.5f, 0}, {1, 3, 4});
    GameObject* player = Player({0, 0, 0}, {2, 0, 0});
    Run(100);
    const glm::vec3 p = player->transform().position();
    // Two seconds at 2 m/s would reach x = 4. The wall's near face is at 2.5, and the capsule's
    // radius stops its centre 0.4 before that, at 2.1.
    EXPECT_NEAR(p.x, 3.0f - 0.5f - 0.4f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    EXPECT_TRUE(player->GetComponent<CharacterController>()->isGrounded());
    EXPECT_TRUE(player->GetComponent<Walker>()->grounded);
}

TEST_F(ControllerComponent, ClimbsLedgesUpToStepOffsetOnly) {
    struct Case {
        float ledge;
        bool climbs;
    };
    const Case cases[] = {{0.2f, true}, {0.6f, false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledge);
        // Both cases share one world, so each gets its own lane 6 m further on; the ledges are 3 m
        // wide and cannot touch.
        x += 6.0f;
        // The ledge is 4 m deep around z = 4, so its front face is at z = 2 and its top at y =
        // ledge. A climber covers 4 m and passes z = 3, while a blocked player stops at 2 - 0.4 =
        // 1.6.
        Box("Ledge", {x, c.ledge * 0.5f, 4}, {3, c.ledge, 4});
        GameObject* player = Player({x, 0, 0}, {0, 0, 2});
        Run(100);
        const glm::vec3 p = player->transform().position();
        if (c.climbs) {
            EXPECT_NEAR(p.y, c.ledge, 0.05f);
            EXPECT_GT(p.z, 3.0f);
        } else {
            EXPECT_NEAR(p.y, 0.0f, 0.05f);
            EXPECT_NEAR(p.z, 2.0f - 0.4f, 0.05f);
        }
        world.Destroy(player);
        Run(1);
    }
}

TEST_F(ControllerComponent, IsSeenByTriggersAsACollider) {
    GameObject* pickup = Box("Pickup", {3, 1, 0}, {1, 2, 1}, true);
    pickup->AddComponent<TriggerLog>(&log);
    GameObject* player = Player({0, 0, 0}, {2, 0, 0});
    player->AddComponent<TriggerLog>(&log);
    // The trigger spans x 2.5 to 3.5, so with radius 0.4 the player touches it from about 2.1 to
    // 3.9. 200 frames cover 8 m, enough to enter and leave.
    Run(200);
    // Comparing the whole list also proves that nothing repeats while the player is inside, and
    // that the pickup is told before the player both times.
    EXPECT_EQ(log, (std::vector<std::string>{"Pickup enter Player", "Player enter Pickup",
                                             "Pickup exit Player", "Player exit Pickup"}));
}

TEST_F(ControllerComponent, TeleportsBySettingTheTransform) {
    GameObject* player = Player({0, 0, 0}, {0, 0, 0});
    auto* cc = player->GetComponent<CharacterController>();
    Run(5);
    // While disabled (dead), then enabled again where it was put.
    cc->SetEnabled(false);
    player->transform().SetPosition({5, 0, 5});
    cc->SetEnabled(true);
    // The Walker keeps calling SimpleMove with zero velocity, so a controller still holding its
    // old position would pull the transform back here.
    Run(5);
    EXPECT_NEAR(glm::length(player->transform().position() - glm::vec3(5, 0, 5)), 0.0f, 0.05f);
    // While enabled: the next move starts from the new place.
    player->transform().SetPosition({-5, 0, -5});
    // Move takes a displacement, not a velocity, and acts at once: x goes from -5 to -4 without a
    // frame being run.
    cc->Move({1, 0, 0});
    EXPECT_NEAR(glm::length(player->transform().position() - glm::vec3(-4, 0, -5)), 0.0f, 0.05f);
    cc->Teleport({8, 0, 0});
    Run(5);
    EXPECT_NEAR(glm::length(player->transform().position() - glm::vec3(8, 0, 0)), 0.0f, 0.05f);
}

}  // namespace
}  // namespace physics_test
