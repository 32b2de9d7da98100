/*
 * Exercises effect and material behaviours in a full world: pooled spawning and return, a particle
 * effect that retires itself, per-frame material changes, and the weapon effect lookup. The
 * fixture writes its own template file, which the asset database loads for the tests that need an
 * effect. Material and storage tests build their object in the template scene, set its fields,
 * then move it into the active scene, where the behaviour starts with those values.
 */
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/world.h"
#include "game/common/auto_destructor_fx.h"
#include "game/common/effect_pool.h"
#include "game/common/material_behaviours.h"
#include "game/common/prefab_storage.h"
#include "game/register_game_types.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace brakko {
namespace {

// A world with a headless renderer, an object pool and a content folder of the test's own.
class EffectBehaviours : public ::testing::Test {
protected:
    // The template is written first and the game types are registered before the database is built
    // on both. The effect does not loop, so its particles run out and AutoDestructorFX has an end
    // to react to.
    void SetUp() override {
        std::filesystem::create_directories(root_ / "templates");
        std::ofstream(root_ / "templates" / "spark.json") << R"({"objects": [{"id": "fx",
            "name": "Spark", "components": [{"type": "ParticleSystem",
            "fields": {"preset": "Sparks", "loop": false}}, {"type": "AutoDestructorFX"}]}]})";
        std::string error;
        world_.AddSystem(engine::RenderSystem::Create({}, &error));
        world_.AddSystem(std::make_unique<engine::ObjectPool>());
        RegisterGameTypes(registry_);
        assets_ = std::make_unique<engine::AssetDatabase>(root_, registry_, world_);
        world_.CreateScene("main");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world_.Frame(1.0f / 60.0f);
        }
    }

    // Leaves the object in the template scene; the caller adds a behaviour, fills in its fields
    // and then moves the object into the active scene.
    engine::MeshRenderer* RendererWith(std::shared_ptr<engine::Material> material) {
        auto* object = world_.CreateObject("renderer", &world_.templateScene());
        auto* renderer = object->AddComponent<engine::MeshRenderer>(std::move(material));
        return renderer;
    }

    std::filesystem::path root_ = testsupport::FreshScratchDir();
    engine::World world_;
    engine::TypeRegistry registry_;
    // Declared last, so it is destroyed before the registry and world it was built with.
    std::unique_ptr<engine::AssetDatabase> assets_;
};

TEST_F(EffectBehaviours, EffectPoolReusesAReturnedInstanceOfTheSameTemplate) {
    engine::Template* spark = assets_->LoadTemplate("templates/spark.json");
    ASSERT_NE(spark, nullptr);
    engine::GameObject* first = EffectPool::Spawn(spark, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(EffectPool::Return(*first));
    EXPECT_FALSE(first->activeSelf());
    // Returning the first instance made it available, so this spawn gets the same object back at a
    // new place. The next spawn finds it in use and has to yield another, and a null template
    // yields null.
    engine::GameObject* second = EffectPool::Spawn(spark, {4, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(second, first);
    EXPECT_NE(EffectPool::Spawn(spark, {0, 0, 0}, glm::quat(1, 0, 0, 0)), first);
    EXPECT_EQ(EffectPool::Spawn(nullptr, {0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
}

TEST_F(EffectBehaviours, SpentParticleEffectReturnsItselfToThePool) {
    engine::Template* spark = assets_->LoadTemplate("templates/spark.json");
    engine::GameObject* fx = EffectPool::Spawn(spark, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(fx, nullptr);
    Frames(10);
    EXPECT_TRUE(fx->activeSelf()) << "still sparking";
    // Ten seconds of game time, ample for a one-shot effect to burn out. No test code calls Return
    // here; the effect does it itself.
    Frames(600);
    EXPECT_FALSE(fx->activeSelf());
    // The template pointer is the pool key, so the count covers the instances of this template
    // alone.
    EXPECT_EQ(world_.GetSystem<engine::ObjectPool>()->AvailableCount(spark), 1u);
}

TEST_F(EffectBehaviours, MaterialValueBouncesBetweenItsBoundsPerFrame) {
    auto shared = std::make_shared<engine::Material>();
    shared->SetFloat("_Metallic", 0.0f);
    engine::MeshRenderer* renderer = RendererWith(shared);
    auto* modifier = renderer->gameObject().AddComponent<MaterialValueModifier>();
    modifier->propertyName = "_Metallic";
    modifier->valueMin = 0.0f;
    modifier->valueMax = 0.25f;
    modifier->speed = 0.1f;
    world_.MoveGameObjectToScene(&renderer->gameObject(), world_.GetActiveScene());
    std::vector<float> values;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        values.push_back(modifier->value());
    }
    // The step is added once a frame and is not scaled by frame time. From 0 it goes to 0.1 and
    // 0.2; 0.3 is clamped to 0.25 and the direction flips, then 0.15, 0.05, and -0.05 is clamped
    // to 0.
    const std::vector<float> expected{0.1f, 0.2f, 0.25f, 0.15f, 0.05f, 0.0f};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(values[i], expected[i], 1e-5f) << i;
    }
    EXPECT_EQ(shared->GetFloat("_Metallic"), 0.0f) << "the shared material is left alone";
    EXPECT_NEAR(renderer->sharedMaterials[0]->GetFloat("_Metallic"), 0.0f, 1e-5f);
}

TEST_F(EffectBehaviours, TextureScrollsBySpeedTimesFrameTime) {
    engine::MeshRenderer* renderer = RendererWith(std::make_shared<engine::Material>());
    auto* scroll = renderer->gameObject().AddComponent<AutoScrollUV>();
    scroll->scrollSpeed = {0.6f, -1.2f};
    world_.MoveGameObjectToScene(&renderer->gameObject(), world_.GetActiveScene());
    Frames(30);  // half a second: the first frame reads the offset and scrolls it too
    // 0.6 * 30/60 gives 0.3 and -1.2 * 30/60 gives -0.6. The negative offset is kept as it is, not
    // wrapped into 0..1.
    const glm::vec2 offset = renderer->sharedMaterials[0]->GetTextureOffset("_MainTex");
    EXPECT_NEAR(offset.x, 0.3f, 1e-4f);
    EXPECT_NEAR(offset.y, -0.6f, 1e-4f);
}

TEST_F(EffectBehaviours, RandomMaterialColourHasTheFixedSaturationAndValue) {
    engine::Random::Seed(3);
    for (bool isRandom : {true, false}) {
        engine::MeshRenderer* renderer = RendererWith(std::make_shared<engine::Material>());
        auto* modifier = renderer->gameObject().AddComponent<MaterialModifier>();
        modifier->isRandom = isRandom;
        modifier->mainColor = {0.1f, 0.2f, 0.3f, 1.0f};
        world_.MoveGameObjectToScene(&renderer->gameObject(), world_.GetActiveScene());
        // No frame runs between the move and this read, so the colour has to be set during the
        // move itself.
        const engine::Color c = renderer->material()->GetColor("_Color");
        if (isRandom) {
            // In HSV the value is the largest channel and the saturation is (max - min) / max.
            // With 0.87 and 0.25 the smallest channel is 0.87 * 0.75 = 0.6525, and only the hue is
            // left to chance.
            const float maxC = std::max({c.x, c.y, c.z});
            const float minC = std::min({c.x, c.y, c.z});
            EXPECT_NEAR(maxC, 0.87f, 1e-4f);
            EXPECT_NEAR((maxC - minC) / maxC, 0.25f, 1e-4f);
        } else {
            EXPECT_EQ(c, modifier->mainColor);
        }
    }
}

TEST_F(EffectBehaviours, PrefabStorageFindsWeaponEffectsAndIsTheInstance) {
    auto* object = world_.CreateObject("storage", &world_.templateScene());
    auto* storage = object->AddComponent<PrefabStorage>();
    engine::Template* spark = assets_->LoadTemplate("templates/spark.json");
    storage->DictWeaponsFX = {{WeaponType::bunny, spark}};
    // Entering the active scene is what publishes the storage as Instance, so the dictionary is
    // filled before the move.
    world_.MoveGameObjectToScene(object, world_.GetActiveScene());
    EXPECT_EQ(PrefabStorage::Instance, storage);
    EXPECT_EQ(storage->GetWeaponFx(WeaponType::bunny), spark);
    // A weapon type with no entry gives null, so callers have to expect it.
    EXPECT_EQ(storage->GetWeaponFx(WeaponType{}), nullptr);
    world_.DestroyImmediate(object);
    // Instance is cleared as part of the destruction, so it does not dangle after the storage has
    // gone.
    EXPECT_EQ(PrefabStorage::Instance, nullptr);
}

}  // namespace
}  // namespace brakko
