// CharacterTest: a GameManager with the real character templates, a loaded level, and a World
// with real physics (a floor box, optional walls), a navigation mesh over the same boxes, the
// animation, tween, input and effect-pool systems, run headless at a fixed frame time.
// Characters come from the GameManager's pool and are set up the way a level does.
#pragma once

#include "engine/anim/animation_system.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/input/scripted_input.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/object_pool.h"
#include "game/characters/character.h"
#include "game/characters/characters_container.h"
#include "game/characters/rotation_joystick.h"
#include "game/register_game_types.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/rectangle_fov_data.h"
#include "game/weapons/trap_data.h"
#include "game/weapons/weapon.h"
#include "tests/game/match/game_manager_fixture.h"

#include <memory>
#include <vector>

namespace brakko::test {

// Calls DoRoleAction on its characters every frame, as the in-game phase does.
class RoleTicker : public engine::Component {
public:
    std::vector<engine::Ref<Character>> characters;
    void Update() override {
        for (const engine::Ref<Character>& c : characters) {
            if (Character* character = c.Get()) {
                character->DoRoleAction();
            }
        }
    }
};

class CharacterTest : public GameManagerTest {
protected:
    static constexpr float kFloorHalf = 20.0f;  // metres

    // The objects go before the assets they point at, as in the game.
    ~CharacterTest() override { world_.DestroyAllObjects(); }

    void SetUp() override {
        GameManagerTest::SetUp();
        RegisterGameTypes(registry_);
        assets_ = std::make_unique<engine::AssetDatabase>(BRAKKO_CONTENT_DIR, registry_, world_);
        AddPhysics();
        world_.AddSystem(std::make_unique<engine::AnimationSystem>());
        world_.AddSystem(std::make_unique<engine::ObjectPool>());
        boxes_.push_back({{0.0f, -0.5f, 0.0f}, {kFloorHalf, 0.5f, kFloorHalf}, 0.0f});
        // Each role with the data kind its weapon needs.
        for (size_t i = 0; i < kRoleCount; ++i) {
            switch (WeaponKindForRole(static_cast<Role>(i))) {
                case WeaponKind::Rectangle:
                    roleDatas_[i] = std::make_unique<RectangleFOVData>();
                    break;
                case WeaponKind::Trap:
                    roleDatas_[i] = std::make_unique<TrapData>();
                    break;
                case WeaponKind::Cone:
                    roleDatas_[i] = std::make_unique<ConeFOVData>();
                    break;
            }
            // As the content's role files say who they are and hold one weapon.
            roleDatas_[i]->role = static_cast<Role>(i);
            roleDatas_[i]->weapons.resize(1);
        }
    }

    void TearDown() override {
        // Warnings and errors are the test's business; none may pass unnoticed.
        for (const std::string& line : log_.lines) {
            if (line.rfind("info:", 0) != 0 && !IsExpected(line)) {
                ADD_FAILURE() << line;
            }
        }
        RotationJoystick::Instance = nullptr;
        RotationJoystick::delta = glm::vec2(0.0f);
        RotationJoystick::isPointerDown = false;
        GameManagerTest::TearDown();
    }

    // A solid box of the level, in physics and in the navigation mesh. Before BuildLevel.
    void AddWall(const glm::vec3& center, const glm::vec3& halfExtents) {
        boxes_.push_back({center, halfExtents, 0.0f});
    }

    // The boxes, the mesh, the game manager (pool included) and its first level.
    GameManager& BuildLevel();
    // Adds the physics system (kept out of this header: its Bounds clashes with the renderer's).
    void AddPhysics();
    static bool CapsuleEnabled(const Character& c);

    GameManager& Gm() { return *GameManager::Instance; }
    LevelManager& Level() { return *Gm().CurrentLevelManager(); }
    CharactersContainer& Pool() { return Gm().CharacterPool(); }
    RoleData& Data(Role role) { return *roleDatas_[size_t(role)]; }

    // Places, renews and arms a pooled character as a level does; it may kill.
    Character& Spawn(Character* c, const glm::vec3& position, Role role = Role::Sword) {
        c->BeginReTransform();
        c->SetPosition(position);
        c->transform().SetEulerAngles(glm::vec3(0.0f));
        c->EndReTransform();
        c->gameObject().SetActive(true);
        c->Renew(true);
        c->SetRole(role);
        c->SetCanKill(true);
        return *c;
    }
    Character& SpawnBot(const glm::vec3& position, Role role = Role::Sword) {
        return Spawn(Pool().GetCharacter(false), position, role);
    }
    Character& SpawnPlayer(const glm::vec3& position, Role role = Role::Sword) {
        return Spawn(Pool().GetCharacter(true), position, role);
    }
    void Tick(Character& c) { ticker_->characters.push_back(&c); }

    // The look pad, shown as the match phases show it.
    RotationJoystick& ShowPad() {
        engine::GameObject* o = world_.CreateObject("RotationJoystick");
        RotationJoystick* pad = o->AddComponent<RotationJoystick>();
        o->SetActive(true);
        return *pad;
    }

    engine::ScriptedInput Script() { return engine::ScriptedInput(*input_); }

    bool IsExpected(const std::string& line) const {
        for (const std::string& e : expectedLog_) {
            if (line.find(e) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> expectedLog_;
    engine::TypeRegistry registry_;
    std::unique_ptr<engine::AssetDatabase> assets_;
    std::vector<engine::NavBox> boxes_;
    std::unique_ptr<RoleData> roleDatas_[kRoleCount];
    RoleTicker* ticker_ = nullptr;
};

}  // namespace brakko::test
