/*
 * Before play, the cyclops joins the roster while hidden, the scene's own player replaces the
 * pooled one, and actions are attached to both countdown states. From then on CharacterAliveCount
 * is the shared score: each hit lowers it and asks CheckGameResult for a verdict. Teardown runs in
 * the opposite direction, keeping the scene's two fighters from the pool before the subscriptions
 * and slots are released.
 */
#include "game/match/level_mini_boss_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/characters/cyclops.h"
#include "game/characters/player_with_health.h"
#include "game/match/boss_phase_actions.h"
#include "game/match/game_manager.h"

#include <algorithm>

namespace brakko {

float LevelMiniBossManager::BonusSpeedFor(int32_t displayLevel) {
    // Whole steps only: level 60 gives 60 / 25 = 2, level 400 gives 16 and is capped at 10, and a
    // negative level counts as 0.
    return float(std::min(std::max(displayLevel, 0) / kDisplayLevelsPerSpeedStep, kMaxSpeedSteps));
}

int32_t LevelMiniBossManager::HitsLanded() const {
    const Cyclops* c = cyclops.Get();
    return c != nullptr ? c->maxHealth - c->CurrentHealth() : 0;
}

LevelMiniBossManager::LevelMiniBossManager() = default;

LevelMiniBossManager::~LevelMiniBossManager() {
    Leave();
}

void LevelMiniBossManager::Awake() {
    LevelManager::Awake();
    if (GameManager* gm = GameManager::Instance) {
        bonusAISpeed += BonusSpeedFor(gm->GetDataLevel().displayLevel);
    }
}

void LevelMiniBossManager::SetUpLevelEnvironment() {
    LevelManager::SetUpLevelEnvironment();
    Cyclops* c = cyclops.Get();
    if (c == nullptr) {
        engine::LogError("LevelMiniBossManager: 'cyclops' is not set; the fight has no boss");
    } else {
        // A repeated setup must drop the earlier subscription first, or one hit would lower the
        // count twice.
        if (hitSource_.Get() != nullptr) {
            hitSource_->OnGetHit.Unsubscribe(hitToken_);
        }
        hitSource_ = c;
        hitToken_ = c->OnGetHit.Subscribe([this](PlayerWithHealth& b) { OnCyclopsHit(b); });
        // Removing before appending keeps the cyclops in the list exactly once, even if it was
        // already there.
        characters.erase(
            std::remove(characters.begin(), characters.end(), engine::Ref<Character>(c)),
            characters.end());
        characters.emplace_back(c);
        c->gameObject().SetActive(false);
        c->SetRole(Role::Captain);
        c->SetCanKill(true);
    }
    if (PlayerWithHealth* withHealth = playerWithHealth.Get()) {
        SwapInPlayerWithHealth(*this, *withHealth);
    } else {
        engine::LogError(
            "LevelMiniBossManager: 'playerWithHealth' is not set; the pooled player "
            "fights with a single life");
    }
    if (c != nullptr) {
        // With maxHealth 5 the count starts at 6, and five hits bring it to 1, the player alone.
        CharacterAliveCount = c->maxHealth + 1;
        totalCharacter = CharacterAliveCount;
    }
    SetHitInfo(CharacterAliveCount - 1);
    if (GameManager* gm = GameManager::Instance) {
        GameFSM& fsm = gm->GameStateController();
        // The lambda reads the count when it is called, so the revive countdown shows the hits
        // left by then. It holds `this`, which is why Leave must detach the slots.
        const auto hitInfo = [this](const std::string&) { SetHitInfo(CharacterAliveCount - 1); };
        cooldownBarAction_ =
            std::make_unique<ShowCooldownPreGame>(fsm.prepareStartGameState, *gm, hitInfo);
        reviveBarAction_ = std::make_unique<ShowCooldownPreGame>(fsm.reviveGameState, *gm, hitInfo);
        preStartSlot_.Attach(*gm, *fsm.prepareStartGameState, *cooldownBarAction_);
        reviveSlot_.Attach(*gm, *fsm.reviveGameState, *reviveBarAction_);
    }
}

void LevelMiniBossManager::OnCyclopsHit(PlayerWithHealth& /*boss*/) {
    --CharacterAliveCount;
    if (Cyclops* c = cyclops.Get()) {
        SetHitInfo(c->CurrentHealth());
    }
    CheckGameResult();
}

void LevelMiniBossManager::StartLevel() {
    if (Character* p = player.Get()) {
        p->SetRole(static_cast<Role>(engine::Random::RangeIntInclusive(0, kLastPlayerRole)));
    }
    if (Cyclops* c = cyclops.Get()) {
        c->gameObject().SetActive(true);
        c->SetCanMove(true);
    }
}

void LevelMiniBossManager::SetRoleForCharacters() {
    if (PlayerWithHealth* p = playerWithHealth.Get()) {
        p->SetRole(static_cast<Role>(engine::Random::RangeIntInclusive(0, kLastPlayerRole)));
    }
}

void LevelMiniBossManager::EndGame(LevelResult result) {
    HidePlayerHealthBar(*this);
    LevelManager::EndGame(result);
}

void LevelMiniBossManager::TearDown() {
    // This must come before the base teardown, which hands characters back to the pool; these two
    // belong to the scene.
    KeepSceneFightersOutOfPool(*this, cyclops.Get(), playerWithHealth.Get());
    LevelManager::TearDown();
    Leave();
}

// Both TearDown and the destructor come here. Clearing hitSource_ makes the second call skip the
// unsubscribe.
void LevelMiniBossManager::Leave() {
    preStartSlot_.Detach();
    reviveSlot_.Detach();
    if (Cyclops* c = hitSource_.Get()) {
        c->OnGetHit.Unsubscribe(hitToken_);
    }
    hitSource_.Reset();
}

}  // namespace brakko
