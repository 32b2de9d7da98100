// TrapWeapon: the Trapper's weapon. Each hit throws a ring of traps ahead of the trapper; its
// TrapController, an action of the in-game state (attached when the weapon is built, removed
// when it goes away), sets them off on characters that come close. All numbers are the role
// table's Trapper entry (6), whatever the owner's role; without a TrapData there (logged) the
// weapon throws nothing. A trapper owns at most maxTrap live traps: the next one makes the
// oldest explode harmlessly. Renew and CleanUp put every live trap back silently.
// The player's trap weapon shows its planting cooldown on the HUD (PrefabStorage's CooldownSprite
// widget, taken while the match is in play and given back when play stops, on Renew and CleanUp).
#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "game/vocabulary/fsm.h"
#include "game/weapons/weapon.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace brakko {

class BreakableObject;
class CooldownSprite;
class RunState;
class Trap;
class TrapData;
class TrapWeapon;

class TrapController : public FSMAction {
public:
    TrapController(FSMState* owner, TrapWeapon& trapWeapon);

    // A new live trap taken from the pool for the trapper; null (logged) without a template.
    Trap* AddTrap();
    // Forgets the trap (no explosion).
    void RemoveTrap(Trap* trap);
    // Every live trap back to the pool without explosion.
    void ReleaseAll();
    // Live traps, oldest first.
    const std::vector<engine::Ref<Trap>>& PlannedTrap() const { return plannedTrap; }

    void OnUpdate() override;
    void OnExit() override;
    // Sets off the traps near characters that may die, newest trap first.
    void UpdateTrap();

private:
    TrapWeapon& trapWeapon;
    std::vector<engine::Ref<Trap>> plannedTrap;
};

class TrapWeapon : public Weapon {
public:
    explicit TrapWeapon(Character& character);
    ~TrapWeapon() override;

    void OnAttackFrame() override;
    bool CanAttack() const override;
    // A trapper threatens nobody at a distance.
    bool IsInRange(const glm::vec3&, float) const override { return false; }
    bool IsInCooldown() const;
    // Share of the planting cooldown that has passed: 0 just after a planting, 1 once over.
    float CooldownProgress() const;
    AttackType ShouldAIAttack() override;
    void Renew() override;
    void CleanUp() override;

    // The ring of trapsPerPlant points on the navigation mesh; an empty slot where no mesh
    // point lies near the candidate. Written into `out` (at least trapsPerPlant long); returns
    // how many slots were written.
    size_t GetTrapPositions(std::span<std::optional<glm::vec3>> out) const;
    // Whether a throw towards `position` meets a breakable object (layer 11 only); fills the
    // hit (empty for an object right at the trapper) and its BreakableObject [opt].
    bool IsBlocked(const glm::vec3& position, engine::RaycastHit& raycastHit,
                   BreakableObject*& breakableObject);
    void AddTraps();

    Character& Owner() const { return owner_; }
    const TrapData* Data() const { return trapData; }
    TrapController* Controller() const { return trapController.get(); }
    float LastTimePlanTrap() const { return lastTimePlanTrap; }
    // The HUD widget while it is shown, else null.
    CooldownSprite* ShownCooldownSprite() const;
    // Shows the cooldown for a living player (taking the widget when needed); gives the widget
    // back otherwise.
    void UpdateCooldownSprite();
    void ReleaseCooldownSprite();

private:
    Character& owner_;
    const TrapData* trapData = nullptr;
    float lastTimePlanTrap = 0.0f;
    engine::Ref<CooldownSprite> cooldownSprite;
    std::unique_ptr<TrapController> trapController;
    engine::Ref<RunState> stateOwner_;  // its machine holds the controller's state
    std::array<engine::Collider*, 1> checkColliders{};
    std::vector<std::optional<glm::vec3>> positions_;  // ring buffer, sized to trapsPerPlant
};

}  // namespace brakko
