// AITest: the character test level with bots driven by their mover machine, tick by tick, and a
// test weapon whose advice to the AI the test sets. The floor is 40 x 40 m; walls are added
// before BuildLevel.
#pragma once

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/character_animator_hashed_key.h"
#include "game/characters/mover_fsm.h"
#include "game/weapons/weapon.h"
#include "tests/game/characters/character_fixture.h"

#include <glm/geometric.hpp>

namespace brakko::test {

// A weapon that reaches nobody and gives the advice it is told.
class AdviceWeapon : public Weapon {
public:
    using Weapon::Weapon;
    bool CanAttack() const override { return true; }
    bool IsInRange(const glm::vec3&, float) const override { return false; }
    void Renew() override {}
    void CleanUp() override {}
    AttackType ShouldAIAttack() override { return advice; }

    AttackType advice = AttackType::SHOULD_NOT_ATTACK;
};

class AITest : public CharacterTest {
protected:
    static constexpr float kBotSpeed = 8.0f;  // metres per second
    static constexpr float kFrame = 1.0f / 60.0f;

    // A bot that may move at kBotSpeed, armed with an AdviceWeapon.
    Character& ArmedBot(const glm::vec3& position) {
        Data(Role::Sword).speed = kBotSpeed;
        Character& bot = SpawnBot(position);
        bot.SetCanMove(true);
        bot.UpdateSpeed();
        auto weapon = std::make_unique<AdviceWeapon>(bot);
        lastWeapon_ = weapon.get();
        bot.SetWeapon(std::move(weapon));
        return bot;
    }
    static MoverFSM& Machine(Character& c) { return *dynamic_cast<MoverFSM*>(c.Mover()); }
    // One frame, then one movement tick of c.
    void Step(Character& c) {
        RunFrames(1);
        c.Move();
    }
    static bool OnMesh(const glm::vec3& p) {
        glm::vec3 snapped;
        return engine::NavSystem::Get().navWorld()->SamplePosition(p, 0.3f, &snapped) &&
               glm::distance(snapped, p) < 0.3f;
    }

    AdviceWeapon* lastWeapon_ = nullptr;
};

}  // namespace brakko::test
