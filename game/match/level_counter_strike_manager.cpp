/*
 * Turns each death in the level into a ring of coins and casts and dresses the characters for the
 * show. StartLevel subscribes to Character::OnDie; a death then runs SpawnCollectibles, which
 * finds the landing points on the navigation mesh and hands each to SpawnCollectible for a pooled
 * coin. The coins join the base class's collectibles, so its teardown returns them. The handler
 * captures this object, so both TearDown and the destructor drop the subscription.
 */
#include "game/match/level_counter_strike_manager.h"

#include "engine/core/random.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_world.h"
#include "engine/tween/tween.h"
#include "game/appearance/skin_changer.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_container.h"
#include "game/collectibles/collector.h"
#include "game/vocabulary/appearance_enums.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace brakko {

namespace {
constexpr int32_t kSquidPlayerHat = 8;
constexpr int kLastRoleButBunny = 9;  // roles 0..9: every role but Bunny
}  // namespace

LevelCounterStrikeManager::~LevelCounterStrikeManager() {
    LeaveDeaths();
}

void LevelCounterStrikeManager::StartLevel() {
    LevelManager::StartLevel();
    if (Character* p = player.Get()) {
        p->SetCanMoveWhileAttack(true);
    }
    // Any earlier subscription goes first, so a second StartLevel cannot make one death drop two
    // rings.
    LeaveDeaths();
    deathToken_ = Character::OnDie.Subscribe([this](Character& c) { SpawnCollectibles(c); });
    DressUpForCharacter();
}

void LevelCounterStrikeManager::SetRoleForCharacters() {
    // The mix deals a role to the player too, so the player's own role has to be set after it.
    DealRoleMix();
    SetPlayerRoleWithVariants();
}

void LevelCounterStrikeManager::SetRolesWithoutVariants() {
    DealRoleMix();
    Character* p = player.Get();
    if (p == nullptr) {
        return;
    }
    p->SetCanKill(true);
    // A forced role wins over a random one; with neither flag the player keeps the role the mix
    // dealt.
    if (isForcePlayerRole) {
        p->SetRole(playerRole);
    } else if (isRandomPlayerRole) {
        p->SetRole(static_cast<Role>(engine::Random::RangeIntInclusive(0, kLastRoleButBunny)));
    }
}

void LevelCounterStrikeManager::TearDown() {
    LevelManager::TearDown();
    LeaveDeaths();
}

void LevelCounterStrikeManager::LeaveDeaths() {
    Character::OnDie.Unsubscribe(deathToken_);
}

void LevelCounterStrikeManager::DressUpForCharacter() {
    Character* p = player.Get();
    for (const engine::Ref<Character>& ref : characters) {
        Character* c = ref.Get();
        SkinChanger* skin = c != nullptr ? c->skinCharater.Get() : nullptr;
        if (skin == nullptr) {
            continue;
        }
        if (c == p) {
            skin->ChangeSkin(TypeEquipment::SKIN, int32_t(Skin::SKIN_SQUID_DOLL));
            skin->ChangeSkin(TypeEquipment::HAT, kSquidPlayerHat);
        } else {
            skin->ChangeSkin(TypeEquipment::SKIN, int32_t(Skin::SKIN_SQUID_PLAYER));
        }
    }
}

void LevelCounterStrikeManager::SpawnCollectibles(Character& character) {
    // Carried gold is rounded down: with minGoldDrop 3 and 2.7 gold, 3 + 2 = 5 coins fall, 72
    // degrees apart.
    const int32_t n =
        minGoldDrop +
        int32_t(std::floor(character.GetCollector().GetResource(CollectibleType::Gold)));
    // Also keeps the division for step below away from zero.
    if (n <= 0) {
        return;
    }
    const glm::vec3 from = character.transform().position();
    engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
    float angle = engine::Random::Range(0.0f, 360.0f);
    const float step = 360.0f / float(n);
    for (int32_t i = 0; i < n; ++i, angle += step) {
        const float a = glm::radians(angle);
        const glm::vec3 target = from + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * kRingRadius;
        glm::vec3 ground;
        // The snap reaches farther than the ring itself, so a coin can land well off the 5 m
        // circle.
        if (nav == nullptr || !nav->SamplePosition(target, kRingSnapRadius, &ground)) {
            continue;  // no floor there: the ring keeps its spacing without this coin
        }
        // A draw may land on 1 itself: a chance of 1 means every coin.
        const bool rainbow =
            chanceRainbowSpawn >= 1.0f || engine::Random::Value() < chanceRainbowSpawn;
        SpawnCollectible(rainbow ? rainbowParameter : goldParameter, from, ground);
    }
}

void LevelCounterStrikeManager::SpawnCollectible(const CollectibleParameter* parameter,
                                                 const glm::vec3& from, const glm::vec3& to) {
    RunState* run = RunState::Current();
    if (parameter == nullptr || run == nullptr || run->IsLevelLoading()) {
        return;
    }
    Collectible* c = run->CollectiblePool().GetCollectible(*parameter, true);
    if (c == nullptr) {
        return;  // no template of that kind; the pool logged it
    }
    // Jump gets only the landing point, so the coin has to stand at the body before the tween
    // starts.
    c->transform().SetPosition(from);
    engine::Tween::Jump(c->transform(), to, kDropJumpHeight, 1, kDropJumpSeconds)
        .SetEase(engine::Ease::InQuad);
    c->Respawn();
    // Listed so that DespawnCollectibles hands the coin back to the pool at teardown.
    collectibles.emplace_back(c);
}

}  // namespace brakko
