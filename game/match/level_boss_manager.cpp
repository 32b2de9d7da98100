/*
 * Runs the dragon fight on top of the ordinary level rules. SetUpLevelEnvironment puts the dragon
 * in the character list, hangs the flight and power-up actions on the in-game state, and swaps in
 * the player with health. A hit on the dragon lowers CharacterAliveCount and asks CheckGameResult
 * for a verdict. A full-map attack arrives in two calls: DragonAction heats the ground on landing,
 * and the dragon's own event cools it. TearDown and the destructor both end in Leave, which undoes
 * the attachments.
 */
#include "game/match/level_boss_manager.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/characters/characters_container.h"
#include "game/characters/dragon_boss.h"
#include "game/characters/player_with_health.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/common/cooldown_sprite.h"
#include "game/match/boss_phase_actions.h"
#include "game/match/camera_controller.h"
#include "game/match/game_manager.h"
#include "game/match/level_boss_dragon_action.h"
#include "game/progression/player_data_manager.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_picker_manager.h"

#include <algorithm>

namespace brakko {
namespace {

const glm::vec4 kGlowEmission{0.3529412f, 0.03921569f, 0.03921569f, 1.0f};
const glm::vec4 kNoEmission{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// Does nothing when the swap is already made. The pooled player's pose and scale are read before
// ReturnCharacter, since after that the pool owns it.
void SwapInPlayerWithHealth(LevelManager& level, PlayerWithHealth& withHealth) {
    Character* pooled = level.player.Get();
    if (pooled == &withHealth) {
        return;
    }
    if (pooled != nullptr) {
        withHealth.transform().SetPosition(pooled->transform().position());
        withHealth.transform().SetRotation(pooled->transform().rotation());
    }
    withHealth.SetIsPlayer(true);
    // Hidden until the fight begins: DragonAction::OnEnter shows it again.
    if (CooldownSprite* bar = withHealth.HeathBar()) {
        BossHitCount::TopObjectOf(*bar, withHealth).SetActive(false);
    }
    withHealth.Renew(true);
    withHealth.SetScale(pooled != nullptr ? pooled->ScaleRatio() : 1.0f);
    withHealth.SetCanKill(true);
    if (pooled != nullptr) {
        if (GameManager* gm = GameManager::Instance) {
            gm->CharacterPool().ReturnCharacter(pooled);
        }
    }
    // Entries for the pooled player, or for another character marked as player, now point to the
    // new one; otherwise the level would go on using a character it has given back.
    for (engine::Ref<Character>& ref : level.characters) {
        if (ref.Get() == pooled || (ref && ref->IsPlayer() && ref.Get() != &withHealth)) {
            ref = &withHealth;
        }
    }
    level.player = &withHealth;
}

void HidePlayerHealthBar(const LevelManager& level) {
    if (auto* withHealth = dynamic_cast<PlayerWithHealth*>(level.player.Get())) {
        if (CooldownSprite* bar = withHealth->HeathBar()) {
            BossHitCount::TopObjectOf(*bar, *withHealth).SetActive(false);
        }
    }
}

void KeepSceneFightersOutOfPool(LevelManager& level, const Character* boss,
                                const PlayerWithHealth* withHealth) {
    for (engine::Ref<Character>& ref : level.characters) {
        const Character* c = ref.Get();
        if (c != nullptr && (c == boss || c == withHealth)) {
            // Emptied, not erased: the list keeps its length, and the running loop keeps its
            // iterators.
            ref.Reset();
        }
    }
}

LevelBossManager::LevelBossManager() = default;

LevelBossManager::~LevelBossManager() {
    // Covers a level destroyed without TearDown; after a TearDown it is a second call, so Leave
    // must bear being run twice.
    Leave();
}

WeaponPickerManager* LevelBossManager::GetWeaponPickerManager() const {
    return weaponPickerManager.Get();
}

engine::ParticleSystem* LevelBossManager::GroundFlameFX() const {
    return groundFlameFX.Get();
}

void LevelBossManager::StartUp() {
    LevelManager::StartUp();
    if (engine::MeshRenderer* ground = fovGround.Get()) {
        if (engine::Material* m = ground->material()) {
            m->SetFloat("_Metallic", 0.0f);
            m->SetColor("_EmissionColor", kNoEmission);
        }
    }
}

void LevelBossManager::SetUpLevelEnvironment() {
    // The base set-up comes first so that the list, player and counts set below have the last
    // word.
    LevelManager::SetUpLevelEnvironment();
    hitsLanded_ = 0;
    SetUpDragon();
    GameManager* gm = GameManager::Instance;
    if (gm != nullptr) {
        std::vector<const CollectibleParameter*> params(collectibleParameters.begin(),
                                                        collectibleParameters.end());
        // A shield comes on every full-map attack even when the level offers none of its own.
        std::vector<const CollectibleParameter*> fallbacks;
        for (engine::Template* t : gm->collectiblePrefabs) {
            engine::GameObject* root = t != nullptr ? t->root() : nullptr;
            const Collectible* c = root != nullptr ? root->GetComponent<Collectible>() : nullptr;
            if (c != nullptr && c->parameter != nullptr) {
                fallbacks.push_back(c->parameter);
            }
        }
        if (WeaponPickerManager* pickers = weaponPickerManager.Get()) {
            powerUpSpawnAction_ = std::make_unique<PowerUpSpawnAction>(
                gm->GameStateController().inGameState, *gm, std::move(params), std::move(fallbacks),
                *pickers);
            powerUpSlot_.Attach(*gm, *gm->GameStateController().inGameState, *powerUpSpawnAction_);
        } else {
            engine::LogError(
                "LevelBossManager: 'weaponPickerManager' is not set; no power-ups "
                "arrive in this fight");
        }
    }
    if (PlayerWithHealth* withHealth = playerWithHealth.Get()) {
        SwapInPlayerWithHealth(*this, *withHealth);
    } else {
        engine::LogError(
            "LevelBossManager: 'playerWithHealth' is not set; the pooled player "
            "fights with a single life");
    }
    if (DragonBoss* d = dragonBoss.Get()) {
        // The 1 is the player. With maxHealth 10 the count starts at 11 and shows 10 hits; the
        // tenth hit leaves 1 alive and 0 hits.
        CharacterAliveCount = d->maxHealth + 1;
        totalCharacter = CharacterAliveCount;
    }
    SetHitInfo(CharacterAliveCount - 1);
}

void LevelBossManager::SetUpDragon() {
    DragonBoss* d = dragonBoss.Get();
    if (d == nullptr) {
        engine::LogError("LevelBossManager: 'dragonBoss' is not set; the fight has no boss");
        return;
    }
    // Removed before being added, so a repeated set-up does not list the dragon twice.
    characters.erase(std::remove(characters.begin(), characters.end(), engine::Ref<Character>(d)),
                     characters.end());
    characters.emplace_back(d);
    d->SetRole(Role::Hunter);
    if (dragonRoleData != nullptr) {
        d->UseRoleData(dragonRoleData);
    }
    if (engine::NavMeshAgent* agent = d->NavMeshAgent()) {
        // The agent must not write the position, because the tweens of DragonAction move the
        // dragon.
        agent->updatePosition = false;
    }
    d->SetCanKill(true);
    GameManager* gm = GameManager::Instance;
    PlayerDataManager* data = gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
    if (data != nullptr && !dragonTextures.empty()) {
        dragonTextureIndex_ = data->GetDragonTextureIndex();
        // The cast turns a negative index into a huge one, so this single test rejects both ends:
        // with four textures 0 to 3 pass, and otherwise the dragon keeps its look.
        if (size_t(dragonTextureIndex_) < dragonTextures.size()) {
            ApplyBossTexture(d->bodyRenderers, dragonTextures[size_t(dragonTextureIndex_)]);
        }
    }
    // Drops the handlers of an earlier set-up; left in place, one hit would be counted twice.
    if (hitSource_.Get() != nullptr) {
        hitSource_->OnGetHit.Unsubscribe(hitToken_);
        hitSource_->OnFullForceAttack.Unsubscribe(fullForceToken_);
    }
    hitSource_ = d;
    hitToken_ = d->OnGetHit.Subscribe([this] { OnDragonHit(); });
    fullForceToken_ = d->OnFullForceAttack.Subscribe([this] { OnFullForceAttack(); });
    if (gm != nullptr) {
        FSMState* inGame = gm->GameStateController().inGameState;
        // DragonAction takes the points by value and shuffles its copy, so dragonPositions keeps
        // its order.
        dragonAction_ = std::make_unique<DragonAction>(inGame, *this, *d, dragonPositions,
                                                       gm->mainCamera.Get());
        dragonSlot_.Attach(*gm, *inGame, *dragonAction_);
    }
}

void LevelBossManager::OnDragonHit() {
    ++hitsLanded_;
    // Lowered before CheckGameResult, which has to see the new count to end the fight on the last
    // hit.
    --CharacterAliveCount;
    SetHitInfo(CharacterAliveCount - 1);
    CheckGameResult();
}

void LevelBossManager::SetRoleForCharacters() {
    if (Character* p = player.Get()) {
        p->SetRole(static_cast<Role>(engine::Random::RangeIntInclusive(0, kLastPlayerRole)));
    }
}

void LevelBossManager::EndGame(LevelResult result) {
    HidePlayerHealthBar(*this);
    LevelManager::EndGame(result);
}

void LevelBossManager::TearDown() {
    KeepSceneFightersOutOfPool(*this, dragonBoss.Get(), playerWithHealth.Get());
    LevelManager::TearDown();
    Leave();
}

// Uses hitSource_, the dragon that was subscribed to, rather than dragonBoss, which may have been
// changed or lost since. The actions are detached but stay alive, so their getters still answer.
void LevelBossManager::Leave() {
    dragonSlot_.Detach();
    powerUpSlot_.Detach();
    if (DragonBoss* d = hitSource_.Get()) {
        d->OnGetHit.Unsubscribe(hitToken_);
        d->OnFullForceAttack.Unsubscribe(fullForceToken_);
    }
    hitSource_.Reset();
}

// Fades metallic and emission from their present values side by side; `delay` holds back the
// metallic part alone. The glow runs metallic from 0.1 to 0.4 s and colour from 0 to 0.5 s;
// cooling runs them from 1.0 to 1.3 s and from 0 to 2.0 s.
void LevelBossManager::TweenGround(float metallic, const glm::vec4& emission, float delay,
                                   float metallicSeconds, float colorSeconds) {
    engine::MeshRenderer* ground = fovGround.Get();
    engine::Material* m = ground != nullptr ? ground->material() : nullptr;
    if (m == nullptr) {
        return;
    }
    // The setters look the material up again through this reference, so a step after the renderer
    // is gone writes nothing.
    engine::Ref<engine::MeshRenderer> ref(ground);
    auto material = [ref]() -> engine::Material* {
        engine::MeshRenderer* r = ref.Get();
        return r != nullptr ? r->material() : nullptr;
    };
    // Both tweens carry the material as target, so this one call ends a glow that is still running
    // when cooling starts.
    engine::Tween::KillTarget(m);
    engine::Tween::To([m] { return m->GetFloat("_Metallic"); },
                      [material](float v) {
                          if (engine::Material* mm = material()) {
                              mm->SetFloat("_Metallic", v);
                          }
                      },
                      metallic, metallicSeconds)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(m)
        .SetLink(&ground->gameObject());
    engine::Tween::Color([m] { return glm::vec4(m->GetColor("_EmissionColor")); },
                         [material](const glm::vec4& c) {
                             if (engine::Material* mm = material()) {
                                 mm->SetColor("_EmissionColor", c);
                             }
                         },
                         emission, colorSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(m)
        .SetLink(&ground->gameObject());
}

void LevelBossManager::OnDragonAttackFullMap() {
    if (PowerUpSpawnAction* spawner = powerUpSpawnAction_.get()) {
        spawner->SpawnShield();
    }
    TweenGround(kGlowMetallic, kGlowEmission, kGlowDelay, kGlowMetallicSeconds, kGlowColorSeconds);
    DragonBoss* d = dragonBoss.Get();
    if (engine::GameObject* fov = d != nullptr ? d->fovMeshFilter.Get() : nullptr) {
        // Hides the object itself, since DragonAction::ShowCone changes its scale alone. At normal
        // game speed the dragon takes off at 4.2 s, before the 5 s are over, so this landing shows
        // no cone.
        fov->SetActive(false);
        StartRoutine(ShowConeAfter(kConeHiddenSeconds));
    }
}

engine::Routine LevelBossManager::ShowConeAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    DragonBoss* d = dragonBoss.Get();
    if (engine::GameObject* fov = d != nullptr ? d->fovMeshFilter.Get() : nullptr) {
        // A dragon that can no longer kill keeps its cone hidden after the wait.
        fov->SetActive(d->CanKill());
    }
}

void LevelBossManager::OnFullForceAttack() {
    if (engine::ParticleSystem* flames = groundFlameFX.Get()) {
        flames->Play();
    }
    TweenGround(0.0f, kNoEmission, kCoolDelay, kCoolMetallicSeconds, kCoolColorSeconds);
}

}  // namespace brakko
