// WeaponMatchTest: the character fixture with a level whose characters and breakable objects
// the weapons read, the shared trap template, and helpers to arm pooled characters.
#pragma once

#include "engine/content/asset_database.h"
#include "engine/scene/transform.h"
#include "game/collectibles/breakable_object.h"
#include "game/common/prefab_storage.h"
#include "game/match/level_manager.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/rectangle_fov_data.h"
#include "game/weapons/trap_data.h"
#include "game/weapons/weapon.h"
#include "tests/game/characters/character_fixture.h"

namespace brakko::test {

class WeaponMatchTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        Cone(Role::Sword).fov = 75.0f;
        Cone(Role::Sword).viewDistance = 7.0f;
    }

    void Build() {
        BuildLevel();
        engine::GameObject* store = world_.CreateObject("PrefabStorage");
        PrefabStorage* p = store->AddComponent<PrefabStorage>();
        p->Trap = assets_->LoadTemplate("templates/weapons/trap.json");
    }

    ConeFOVData& Cone(Role role) { return static_cast<ConeFOVData&>(Data(role)); }
    RectangleFOVData& Rectangle() { return static_cast<RectangleFOVData&>(Data(Role::Gunner)); }
    TrapData& Traps() { return static_cast<TrapData&>(Data(Role::Trapper)); }

    // A bot in the level's character list; it faces +z.
    Character& Listed(Character& c) {
        Level().characters.push_back(&c);
        return c;
    }
    Character& Victim(const glm::vec3& position) { return Listed(SpawnBot(position)); }

    BreakableObject& Crate(const glm::vec3& position) {
        engine::GameObject* o =
            assets_->Instantiate(*assets_->LoadTemplate("templates/props/breakable_crate.json"),
                                 position, glm::quat(1, 0, 0, 0));
        auto* crate = o->GetComponent<BreakableObject>();
        Level().breakableObjects.push_back(crate);
        return *crate;
    }
};

}  // namespace brakko::test
