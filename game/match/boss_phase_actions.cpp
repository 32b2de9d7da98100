/*
 * Two state actions, driven by the enter, update and exit calls of the state that owns them. The
 * spawner runs on a deadline: each update first clears out spent collectibles, then, once the
 * deadline has passed, places a random power-up and draws a new deadline. What it spawns is listed
 * both on the level, whose list sets the cap, and in watched_, which holds the event subscriptions
 * to undo. The countdown action works on entry alone and keeps no state between entries.
 */
#include "game/match/boss_phase_actions.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/characters/player_with_health.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_container.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/common/cooldown_sprite.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/weapons/weapon_picker_manager.h"
#include "game/weapons/weapon_picker_spawners.h"

#include <algorithm>
#include <cmath>

namespace brakko {

// Settles the shield template once: the first entry of `parameters` that grants a shield, else the
// first such fallback, else null, in which case SpawnShield does nothing. Null entries are skipped
// in both lists.
PowerUpSpawnAction::PowerUpSpawnAction(FSMState* owner, GameManager& gameManager,
                                       std::vector<const CollectibleParameter*> parameters,
                                       std::vector<const CollectibleParameter*> shieldFallbacks,
                                       WeaponPickerManager& weaponPickers)
    : FSMAction(owner),
      gameManager_(gameManager),
      parameters_(std::move(parameters)),
      weaponPickers_(&weaponPickers) {
    auto isShield = [](const CollectibleParameter* p) {
        if (p == nullptr) {
            return false;
        }
        const std::vector<CollectibleResource>& resources = p->Resources();
        return std::any_of(resources.begin(), resources.end(), [](const CollectibleResource& r) {
            return r.collectibleType == CollectibleType::Shield;
        });
    };
    auto it = std::find_if(parameters_.begin(), parameters_.end(), isShield);
    if (it != parameters_.end()) {
        ShieldParameter = *it;
    } else {
        auto fallback = std::find_if(shieldFallbacks.begin(), shieldFallbacks.end(), isShield);
        ShieldParameter = fallback != shieldFallbacks.end() ? *fallback : nullptr;
    }
}

void PowerUpSpawnAction::DrawNextSpawnTime() {
    // Whole seconds, so the wait is exactly 2, 3 or 4 s from now.
    nextSpawnTime =
        engine::Time::time() + float(engine::Random::RangeIntInclusive(kMinDelay, kMaxDelay));
}

void PowerUpSpawnAction::OnEnter() {
    DrawNextSpawnTime();
}

void PowerUpSpawnAction::OnUpdate() {
    ReturnSpentCollectibles();
    LevelManager* level = gameManager_.CurrentLevelManager();
    if (level == nullptr || engine::Time::time() < nextSpawnTime) {
        return;
    }
    // With 3 collectibles on the level a fourth may spawn; with 4 the deadline is redrawn, so a
    // freed place is not filled at once. A spawn that fails leaves the deadline in the past and is
    // tried again on the next update, with a fresh pick.
    if (level->collectibles.size() < kMaxCollectibles && !parameters_.empty()) {
        const size_t pick = size_t(engine::Random::RangeInt(0, int(parameters_.size())));
        if (const CollectibleParameter* parameter = parameters_[pick]) {
            SpawnCollectible(*parameter);
        }
    } else {
        DrawNextSpawnTime();
    }
}

void PowerUpSpawnAction::SpawnCollectible(const CollectibleParameter& parameter) {
    LevelManager* level = gameManager_.CurrentLevelManager();
    WeaponPickerManager* pickers = weaponPickers_.Get();
    const glm::vec3 at =
        pickers != nullptr ? pickers->GetUnoccupiedRandomPosition(kFreeRadius) : kNoPosition;
    // An infinite x stands for no free spot; a missing picker manager takes the same way out
    // through kNoPosition.
    if (level == nullptr || std::isinf(at.x)) {
        engine::LogWarning("Cannot find a position for " + parameter.KindName() +
                           ". Going to ignore.");
        return;
    }
    Collectible* c = gameManager_.CollectiblePool().GetCollectible(parameter, true);
    if (c == nullptr) {
        return;  // no template of that kind; the pool logged it
    }
    c->transform().SetPosition(at);
    c->Respawn();
    level->collectibles.emplace_back(c);
    Watched w;
    w.collectible = c;
    // The handler captures this action, so the subscription must not outlive it: OnDisappear ends
    // it for a collectible that goes, OnExit for those still watched.
    w.token = c->OnDisappear.Subscribe([this](Collectible& gone) { OnDisappear(gone); });
    watched_.push_back(std::move(w));
    DrawNextSpawnTime();
}

// Checks neither the deadline nor the cap. A successful spawn still redraws the deadline, which
// puts off the next random power-up.
void PowerUpSpawnAction::SpawnShield() {
    if (ShieldParameter != nullptr) {
        SpawnCollectible(*ShieldParameter);
    }
}

void PowerUpSpawnAction::OnDisappear(Collectible& collectible) {
    if (LevelManager* level = gameManager_.CurrentLevelManager()) {
        auto& list = level->collectibles;
        list.erase(std::remove(list.begin(), list.end(), engine::Ref<Collectible>(&collectible)),
                   list.end());
    }
    for (size_t i = 0; i < watched_.size(); ++i) {
        if (watched_[i].collectible == &collectible) {
            // Must come before the return to the pool below: a return raises OnDisappear, which
            // would call this handler again. The token lives in the entry, so the erase comes
            // after.
            collectible.OnDisappear.Unsubscribe(watched_[i].token);
            watched_.erase(watched_.begin() + std::ptrdiff_t(i));
            break;
        }
    }
    gameManager_.CollectiblePool().ReturnCollectible(collectible);
}

void PowerUpSpawnAction::ReturnSpentCollectibles() {
    // By index from the back: a return raises OnDisappear, which erases from watched_.
    for (size_t i = watched_.size(); i-- > 0;) {
        Collectible* c = watched_[i].collectible.Get();
        // Collectibles that can respawn stay on the level after being taken, and so keep counting
        // towards the cap.
        if (c != nullptr && !c->IsAlive() && c->parameter != nullptr && !c->parameter->canRespawn) {
            gameManager_.CollectiblePool().ReturnCollectible(*c);
        }
    }
}

// Stops watching but leaves the collectibles on the level. They still count towards the cap if the
// state is entered again, though this action no longer returns them.
void PowerUpSpawnAction::OnExit() {
    for (Watched& w : watched_) {
        if (Collectible* c = w.collectible.Get()) {
            c->OnDisappear.Unsubscribe(w.token);
        }
    }
    watched_.clear();
}

ShowCooldownPreGame::ShowCooldownPreGame(FSMState* owner, GameManager& gameManager,
                                         std::function<void(const std::string&)> setHitInfo)
    : FSMAction(owner), gameManager_(gameManager), setHitInfo_(std::move(setHitInfo)) {}

void ShowCooldownPreGame::OnEnter() {
    LevelManager* level = gameManager_.CurrentLevelManager();
    if (level == nullptr) {
        return;
    }
    auto* player = dynamic_cast<PlayerWithHealth*>(level->Player());
    // A player of another type, or one without a bar, skips this block; the hit text below is
    // still written.
    if (CooldownSprite* bar = player != nullptr ? player->HeathBar() : nullptr) {
        engine::Transform& t = bar->transform();
        engine::Transform* top = &t;
        // Climbs to the ancestor directly below the player, so that switching it on also covers a
        // bar nested under an inactive parent: for player/canvas/bar this stops at the canvas.
        while (top->parent() != nullptr && top->parent() != &player->transform()) {
            top = top->parent();
        }
        top->gameObject().SetActive(true);
        engine::Tween::PunchScale(t, t.lossyScale(), kPunchSeconds, 0, 1.0f);
    }
    if (setHitInfo_) {
        // With 6 characters alive the text reads 5.
        setHitInfo_(std::to_string(level->CharacterAliveCount - 1));
    }
}

}  // namespace brakko
