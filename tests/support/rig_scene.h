// A scene of the game's size for render tests and benchmarks: `rigs` characters, each a rig of
// eight primitive parts (capsule body, sphere head, box visor and backpack, four cylinder
// limbs) with a per-character colour through a property block, on a ground of `boxes` boxes
// and a ramp, under one shadowed directional light, seen by a main camera from above.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/world.h"

#include <cmath>
#include <memory>

namespace testsupport {

// Raw pointers to objects made through the world: the struct frees nothing, so the world has to
// outlive any use of them.
struct RigScene {
    engine::Camera* camera = nullptr;
    // Root objects in build order, so rigs[i] has the place, heading and tint worked out from i.
    // Parts are not listed here; they hang below their root's transform.
    std::vector<engine::GameObject*> rigs;
};

// Makes one object under the parent, with the mesh filter added before the renderer. It returns
// the renderer so that the caller can chain a property block onto it, as the body and head do.
inline engine::MeshRenderer* AddPart(engine::World& world, engine::GameObject* parent,
                                     engine::PrimitiveType type,
                                     const std::shared_ptr<engine::Material>& material,
                                     const glm::vec3& position, const glm::vec3& scale) {
    engine::GameObject* o = world.CreateObject("part");
    // The parent is set first so that the position and scale below count in the rig's space, and
    // moving or turning the rig carries the part along.
    o->transform().SetParent(&parent->transform(), false);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(scale);
    o->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(type));
    return o->AddComponent<engine::MeshRenderer>(material);
}

// Adds to whatever the world already holds and uses no random numbers, so equal counts give equal
// scenes. It makes 4 fixed objects, one per box and 9 per rig (a root and eight parts): 10 boxes
// and 20 rigs come to 194. A count of zero or less skips its loop.
inline RigScene BuildRigScene(engine::World& world, int rigs, int boxes) {
    using engine::Material;
    using engine::PrimitiveType;
    RigScene scene;

    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    // As far back as it is high, so the 45 degree pitch aims the view at the origin, which the
    // rigs stand around.
    cam->transform().SetPosition({0.0f, 18.0f, -18.0f});
    cam->transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    scene.camera = cam->AddComponent<engine::Camera>();

    engine::GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun->AddComponent<engine::Light>();

    // Shared by the bodies and heads of all rigs. Its colour is left unset because each rig's tint
    // supplies it; setting a colour here per rig would recolour the others too.
    auto body = std::make_shared<Material>(engine::MaterialShader::Lit, "Body");
    auto visor = std::make_shared<Material>(engine::MaterialShader::Lit, "Visor");
    visor->SetColor("_Color", {0.1f, 0.15f, 0.2f, 1.0f});
    visor->SetFloat("_Metallic", 0.8f);
    auto limbs = std::make_shared<Material>(engine::MaterialShader::Lit, "Limbs");
    limbs->SetColor("_Color", {0.25f, 0.25f, 0.3f, 1.0f});
    const std::shared_ptr<Material> level[3] = {
        std::make_shared<Material>(engine::MaterialShader::Lit, "Wall"),
        std::make_shared<Material>(engine::MaterialShader::Lit, "Crate"),
        std::make_shared<Material>(engine::MaterialShader::Lit, "Pillar")};
    level[0]->SetColor("_Color", {0.85f, 0.85f, 0.8f, 1.0f});
    level[1]->SetColor("_Color", {0.8f, 0.55f, 0.3f, 1.0f});
    level[2]->SetColor("_Color", {0.4f, 0.6f, 0.85f, 1.0f});
    auto ground = std::make_shared<Material>(engine::MaterialShader::Lit, "Ground");
    ground->SetColor("_Color", {0.45f, 0.7f, 0.4f, 1.0f});

    engine::GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetLocalScale({60.0f, 1.0f, 60.0f});
    floor->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(PrimitiveType::Plane));
    // The boxes and rigs stand on the floor, so a shadow cast by it would have nothing to fall on.
    floor->AddComponent<engine::MeshRenderer>(ground)->castShadows = false;

    engine::GameObject* ramp = world.CreateObject("Ramp");
    ramp->transform().SetPosition({6.0f, 0.0f, 8.0f});
    ramp->transform().SetLocalScale({3.0f, 1.5f, 5.0f});
    ramp->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(PrimitiveType::Ramp));
    ramp->AddComponent<engine::MeshRenderer>(level[0]);

    // Rows of ten, 5 apart, from -22.5 to 22.5 in x; 100 boxes also end at 22.5 in z, and more run
    // on beyond. Box 23 gets x = 3 * 5 - 22.5 = -7.5, z = 2 * 5 - 22.5 = -12.5, height 2.5, width
    // 2 and level[2].
    for (int i = 0; i < boxes; ++i) {
        engine::GameObject* box = world.CreateObject("Box");
        const float x = float(i % 10) * 5.0f - 22.5f;
        const float z = float(i / 10) * 5.0f - 22.5f;
        const float h = 0.5f + float(i % 3);
        // Half the height as y rests the box on the ground instead of sinking it.
        box->transform().SetPosition({x, h * 0.5f, z});
        box->transform().SetLocalScale({1.0f + float(i % 2), h, 1.0f});
        box->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(PrimitiveType::Box));
        box->AddComponent<engine::MeshRenderer>(level[i % 3]);
    }

    for (int i = 0; i < rigs; ++i) {
        engine::GameObject* rig = world.CreateObject("Rig");
        // About a fortieth of a turn, with the radius cycling from 6 to 10. Rig 40 therefore lands
        // almost on rig 0: larger crowds overlap.
        const float a = float(i) * 0.157f;
        rig->transform().SetPosition(
            {std::cos(a) * (6.0f + float(i % 5)), 0.0f, std::sin(a) * (6.0f + float(i % 5))});
        rig->transform().SetEulerAngles({0.0f, float(i) * 37.0f, 0.0f});
        engine::MaterialPropertyBlock tint;
        // Four tints, from blue at i % 4 = 0 (red 0.3, blue 1.0) to red at 3 (red 1.0, blue 0.3).
        tint.SetColor("_Color", {0.3f + 0.7f * float(i % 4) / 3.0f, 0.4f,
                                 1.0f - 0.7f * float(i % 4) / 3.0f, 1.0f});
        AddPart(world, rig, PrimitiveType::Capsule, body, {0, 1.0f, 0}, {0.8f, 0.5f, 0.6f})
            ->SetPropertyBlock(tint);
        AddPart(world, rig, PrimitiveType::Sphere, body, {0, 1.75f, 0}, glm::vec3(0.6f))
            ->SetPropertyBlock(tint);
        AddPart(world, rig, PrimitiveType::Box, visor, {0, 1.8f, 0.25f}, {0.4f, 0.15f, 0.1f});
        AddPart(world, rig, PrimitiveType::Box, limbs, {0, 1.1f, -0.35f}, {0.4f, 0.5f, 0.2f});
        // Runs for -1 and 1 only, adding an arm and a leg on each side.
        for (int side = -1; side <= 1; side += 2) {
            AddPart(world, rig, PrimitiveType::Cylinder, limbs, {0.45f * side, 1.0f, 0},
                    {0.15f, 0.3f, 0.15f});
            AddPart(world, rig, PrimitiveType::Cylinder, limbs, {0.18f * side, 0.3f, 0},
                    {0.18f, 0.3f, 0.18f});
        }
        scene.rigs.push_back(rig);
    }
    return scene;
}

}  // namespace testsupport
