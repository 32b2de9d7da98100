// FovWorld: a World with a PhysicsSystem, a view mesh holder at the origin looking along +z,
// and a bearer whose player flag, scale and body radius a case sets.
#pragma once

#include "engine/core/log.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/characters/field_of_view.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/weapon_bearer.h"

#include <gtest/gtest.h>

#include <memory>

namespace brakko::test {

struct TestBearer : WeaponBearer {
    bool isPlayer = false;
    float scaleRatio = 1.0f;
    float size = 0.5f;
    bool isAttacking = true;
    WeaponUser* model = nullptr;

    bool IsPlayer() const override { return isPlayer; }
    float ScaleRatio() const override { return scaleRatio; }
    float Size() const override { return size; }
    void SetIsAttacking(bool attacking) override { isAttacking = attacking; }
    WeaponUser* HeldWeaponModel() const override { return model; }
};

class FovWorld : public ::testing::Test {
protected:
    FovWorld() {
        // Logging to stderr is a global switch, so the destructor turns it on again for the tests
        // that follow.
        engine::SetStderrLogEnabled(false);
        world.CreateScene("Test");
        world.AddSystem(std::make_unique<engine::PhysicsSystem>());
        holder = world.CreateObject("FovMesh");
        fov = std::make_unique<FieldOfView>(&bearer, *holder);
        fov->SetParameter(&data);
    }
    ~FovWorld() override { engine::SetStderrLogEnabled(true); }

    // The yaw turns the object, while the size is set on the collider in the object's own axes, so
    // a turned box keeps its proportions.
    engine::BoxCollider* Box(glm::vec3 centre, glm::vec3 size, float yawDegrees = 0.0f) {
        engine::GameObject* o = world.CreateObject("Box");
        o->transform().SetPosition(centre);
        o->transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // Members are destroyed in reverse order, so fov goes before the data, bearer and world it
    // points into. Keep it last.
    engine::World world;
    engine::GameObject* holder = nullptr;
    TestBearer bearer;
    ConeFOVData data;  // 75 degrees, 7 m, 50 rays
    std::unique_ptr<FieldOfView> fov;
};

}  // namespace brakko::test
