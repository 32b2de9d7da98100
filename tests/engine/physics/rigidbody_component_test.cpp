// Rigidbody components: Transforms follow the simulation, explosions throw pieces, kinematic
// bodies follow MovePosition, and colliders find their body whatever the order they come in.
#include "engine/physics/joint.h"
#include "tests/engine/physics/component_fixture.h"

namespace physics_test {
namespace {

using RigidbodyComponent = ComponentWorld;

GameObject* Crate(World& world, const char* name, glm::vec3 position, float mass = 1.0f) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    o->AddComponent<Rigidbody>()->SetMass(mass);
    return o;
}

TEST_F(RigidbodyComponent, DroppedCrateLandsAndItsTransformFollows) {
    GameObject* crate = Crate(world, "Crate", {0, 3, 0});
    Run(150);
    EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.03f);
    auto* body = crate->GetComponent<Rigidbody>();
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.05f);
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), body);
    // Moving the Transform by hand teleports the body.
    crate->transform().SetPosition({3, 2, 0});
    Run(1);
    EXPECT_NEAR(crate->transform().position().x, 3.0f, 1e-3f);
    EXPECT_GT(crate->transform().position().y, 1.9f);
}

TEST_F(RigidbodyComponent, ExplosionThrowsPiecesOutAndUp) {
    // A ring of pieces resting on the floor around the blast, and one far outside its radius.
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * static_cast<float>(i));
        pieces.push_back(Crate(world, "Piece", {2.0f * std::cos(a), 0.25f, 2.0f * std::sin(a)}));
    }
    GameObject* far = Crate(world, "Far", {12, 0.25f, 0});
    Run(30);
    std::vector<glm::vec3> before;
    for (GameObject* p : pieces) {
        before.push_back(p->transform().position());
    }
    for (GameObject* p : pieces) {
        p->GetComponent<Rigidbody>()->AddExplosionForce(8.0f, {0, 0, 0}, 6.0f, 1.0f,
                                                        ForceMode::Impulse);
    }
    far->GetComponent<Rigidbody>()->AddExplosionForce(8.0f, {0, 0, 0}, 6.0f, 1.0f,
                                                      ForceMode::Impulse);
    Run(10);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const glm::vec3 now = pieces[i]->transform().position();
        const glm::vec2 out(before[i].x, before[i].z);
        EXPECT_GT(glm::dot(glm::vec2(now.x, now.z) - out, glm::normalize(out)), 0.3f) << i;
        EXPECT_GT(now.y, 0.5f) << i;
    }
    EXPECT_NEAR(far->transform().position().x, 12.0f, 1e-3f);
}

TEST_F(RigidbodyComponent, KinematicMovePositionPushesACrate) {
    GameObject* pusher = world.CreateObject("Pusher");
    pusher->transform().SetPosition({-2, 0.5f, 0});
    pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
    pusher->AddComponent<BoxCollider>();
    GameObject* crate = Crate(world, "Crate", {0, 0.25f, 0});
    Run(10);
    auto* body = pusher->GetComponent<Rigidbody>();
    for (int i = 0; i < 100; ++i) {
        body->MovePosition(pusher->transform().position() + glm::vec3(0.04f, 0, 0));
        Run(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-3f);
    EXPECT_GT(crate->transform().position().x, 2.4f);
}

TEST_F(RigidbodyComponent, CollidersAttachWhicheverComesFirstAndDetachWithTheBody) {
    // Collider first, body added later, on a child: the child collider rides the body.
    GameObject* root = world.CreateObject("Root");
    root->transform().SetPosition({0, 3, 0});
    GameObject* child = world.CreateObject("Child");
    child->transform().SetParent(&root->transform());
    child->transform().SetLocalPosition({0, -0.5f, 0});
    auto* box = child->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* body = root->AddComponent<Rigidbody>();
    EXPECT_EQ(box->attachedRigidbody(), body);
    Run(150);
    // The box at local -0.5 rests on the floor: the root sits 0.75 m up.
    EXPECT_NEAR(root->transform().position().y, 0.75f, 0.05f);
    body->SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_FALSE(box->id().IsNull());
    const float y = root->transform().position().y;
    Run(20);
    EXPECT_EQ(root->transform().position().y, y);  // no body, no fall
}

TEST_F(RigidbodyComponent, HingeHoldsAPendulumAtItsAnchor) {
    GameObject* bob = Crate(world, "Bob", {1.5f, 4, 0});
    auto* hinge = bob->AddComponent<HingeJoint>();
    hinge->SetAxis({0, 0, 1});
    hinge->SetAnchor({-1.5f, 0, 0});  // the pivot at (0, 4, 0), world-fixed
    Run(100);
    const glm::vec3 p = bob->transform().position();
    EXPECT_NEAR(glm::length(p - glm::vec3(0, 4, 0)), 1.5f, 0.05f);
    EXPECT_LT(p.y, 3.9f);  // it swung down
    EXPECT_FALSE(hinge->id().IsNull());
    // Remaking the body (switched off and on) remakes the joint.
    auto* body = bob->GetComponent<Rigidbody>();
    body->SetEnabled(false);
    body->SetEnabled(true);
    Run(1);
    EXPECT_FALSE(hinge->id().IsNull());
}

}  // namespace
}  // namespace physics_test
