/*
 * Builds the running game that the character tests play in. The same list of boxes becomes both
 * colliders and navigation mesh, so walls must be added before BuildLevel. The game manager is
 * then filled with data, templates and roles, and a few frames run so that its first level and
 * pool exist before a test spawns anyone.
 */
#include "tests/game/characters/character_fixture.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_colliders.h"

namespace brakko::test {

void CharacterTest::AddPhysics() {
    world_.AddSystem(std::make_unique<engine::PhysicsSystem>());
}

bool CharacterTest::CapsuleEnabled(const Character& c) {
    return c.GetCharacterController() != nullptr && c.GetCharacterController()->enabled();
}

GameManager& CharacterTest::BuildLevel() {
    for (const engine::NavBox& b : boxes_) {
        engine::GameObject* o = world_.CreateObject("Box");
        o->transform().SetPosition(b.center);
        // The list holds half sizes and the collider takes full ones: the floor's 20 x 0.5 x 20
        // becomes 40 x 1 x 40, with its top at height 0.
        o->AddComponent<engine::BoxCollider>()->SetSize(b.halfExtents * 2.0f);
    }
    engine::NavGeometry geometry;
    geometry.boxes = boxes_;
    engine::NavBuildSettings settings;
    settings.agentRadius = 0.5f;
    settings.maxAgentRadius = 1.0f;
    engine::NavSystem::Get().SetNavWorld(engine::NavWorld::Create(geometry, settings));

    engine::GameObject* object = world_.CreateObject("GameManagerObject", &world_.templateScene());
    GameManager* gm = object->AddComponent<GameManager>();
    gm->playerDataManager = data_;
    gm->bonusStartIndex = 1;
    gm->lvlBossStartIndex = 3;
    gm->tutorialStartIndex = 5;
    gm->levelStartIndex = 6;
    for (const char* path :
         {"templates/characters/standard.json", "templates/characters/huggy.json",
          "templates/characters/bonus.json", "templates/characters/mommy.json",
          "templates/characters/bunny.json"}) {
        gm->characterPrefabs.push_back(assets_->LoadTemplate(path));
    }
    for (auto& r : roleDatas_) {
        gm->roleDatas.push_back(r.get());
    }
    // Moved out of the template scene only now, when its fields are filled, so it arrives
    // complete.
    world_.MoveGameObjectToScene(object, data_->gameObject().scene());
    ticker_ = world_.CreateObject("Ticker")->AddComponent<RoleTicker>();
    RunFrames(3);
    return *gm;
}

}  // namespace brakko::test
