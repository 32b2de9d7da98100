/*
 * Turns a stream of game state changes into match records while the autopilot plays. The reveal
 * opens a record, IN_GAME starts its clock, and END_GAME or the time cap closes it and appends it
 * to the list. The optional current record and the start time are shared by the event callbacks
 * and the per-frame call, and together they tell whether a match is being played. AfterFrame
 * drives it all: it follows the current game manager, checks the match count and the cap, and only
 * then lets the pilot act. The text and JSON output read the finished records and the counters of
 * other systems.
 */
#include "autopilot/match_runner.h"

#include "engine/core/time.h"
#include "engine/platform/local_notifications.h"
#include "game/arena/level_object_tally.h"
#include "game/characters/character.h"
#include "game/characters/player_with_health.h"
#include "game/characters/vent_npc.h"
#include "game/collectibles/collector.h"
#include "game/match/game_manager.h"
#include "game/match/level_boss_manager.h"
#include "game/match/level_manager.h"
#include "game/match/level_mini_boss_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"
#include "game/progression/reward_state.h"
#include "game/vocabulary/enum_text.h"
#include "game/weapons/fire.h"

#include <cmath>
#include <cstdio>

namespace brakko {

// The vent kill counter is not reset here, so its value is kept as a baseline: 5 at the start and
// 12 at the summary reports 7. The object tally is reset instead.
MatchRunner::MatchRunner(engine::Input& input, std::optional<int> matches, float capSeconds)
    : pilot_(input),
      matches_(matches),
      capSeconds_(capSeconds),
      npcKillsAtStart_(VentNpc::Kills()) {
    LevelObjectTally::Reset();
    // Kills count only between IN_GAME and the end of the match. The callback captures this, so
    // the destructor must unsubscribe it.
    killToken_ = Character::OnKill.Subscribe([this](Character& killer, Character&) {
        if (current_ && playStart_ >= 0.0f && killer.IsPlayer()) {
            ++current_->kills;
        }
    });
}

MatchRunner::~MatchRunner() {
    Character::OnKill.Unsubscribe(killToken_);
    if (GameManager* gm = watched_.Get()) {
        gm->GameStateController().OnStateChanged.Unsubscribe(stateToken_);
    }
}

void MatchRunner::Watch(GameManager& gm) {
    watched_ = &gm;
    stateToken_ =
        gm.GameStateController().OnStateChanged.Subscribe([this](GameState s) { OnState(s); });
}

void MatchRunner::OnState(GameState state) {
    GameManager* gm = watched_.Get();
    LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
    if (gm == nullptr || level == nullptr) {
        return;
    }
    // A record still open from a match that never reached its end is overwritten here and does not
    // enter the list.
    if (state == GameState::PRE_START_GAME) {
        // Roles are dealt on the reveal; the record still names the level being played.
        MatchRecord r;
        const DataLevel& record = gm->GetDataLevel();
        r.levelType = record.levelType;
        r.level = record.level;
        r.displayLevel = record.displayLevel;
        r.kind = level->KindName();
        if (Character* player = level->Player()) {
            r.role = player->GetRole();
        }
        current_ = r;
        // A negative start means dealt but not yet playing, which holds back both the kill count
        // and the time cap.
        playStart_ = -1.0f;
    } else if (state == GameState::IN_GAME && current_ && playStart_ < 0.0f) {
        playStart_ = engine::Time::time();
    } else if (state == GameState::END_GAME && current_) {
        current_->result = level->Result;
        Finish(*level);
    }
}

// Needs an open record whose result the caller has already set, because the record is copied into
// the list and closed here.
void MatchRunner::Finish(LevelManager& level) {
    // A match that ends without reaching IN_GAME gets 0 seconds.
    current_->seconds = playStart_ >= 0.0f ? engine::Time::time() - playStart_ : 0.0f;
    if (const auto* dragon = dynamic_cast<const LevelBossManager*>(&level)) {
        current_->bossHits = dragon->HitsLanded();
        current_->bossHealth = dragon->totalCharacter - 1;
    } else if (const auto* cyclops = dynamic_cast<const LevelMiniBossManager*>(&level)) {
        current_->bossHits = cyclops->HitsLanded();
        current_->bossHealth = cyclops->totalCharacter - 1;
    }
    // The cast gives null both for a missing player and for one without health, and the health
    // fields then stay 0.
    if (const auto* withHealth = dynamic_cast<const PlayerWithHealth*>(level.Player())) {
        current_->playerHealth = withHealth->CurrentHealth();
        current_->playerMaxHealth = withHealth->MaxHealth();
    }
    if (Character* player = level.Player()) {
        Collector& collector = player->GetCollector();
        // Rounded to the nearest whole number rather than cut, so 2.9999 gives 3 and not 2.
        current_->coins = int32_t(std::lround(collector.GetResource(CollectibleType::Gold)));
        current_->keys = int32_t(std::lround(collector.GetResource(CollectibleType::Key)));
    }
    records_.push_back(*current_);
    // Closing the record also makes a later END_GAME for the same match do nothing, so it is not
    // recorded twice.
    current_.reset();
    playStart_ = -1.0f;
}

bool MatchRunner::AfterFrame() {
    GameManager* gm = GameManager::Instance;
    // Also true when the manager has been replaced by a new one, whose state events then have to
    // be subscribed to.
    if (gm != nullptr && watched_.Get() != gm) {
        Watch(*gm);
    }
    // Checked before the pilot steps, so no further input is given once the asked number is
    // reached.
    if (matches_ && int(records_.size()) >= *matches_) {
        return true;
    }
    // With a cap of 180 s, a match that began at 25 s is cut at 205 s. The loading check keeps the
    // cap from firing in the middle of a level load.
    if (gm != nullptr && current_ && playStart_ >= 0.0f && !gm->IsLevelLoading() &&
        engine::Time::time() - playStart_ >= capSeconds_) {
        current_->result = LevelResult::Lose;
        current_->timedOut = true;
        if (LevelManager* level = gm->CurrentLevelManager()) {
            Finish(*level);
        } else {
            // Without a level there is no player or boss to read, so only the time is filled in
            // and the other fields keep what they had.
            current_->seconds = engine::Time::time() - playStart_;
            records_.push_back(*current_);
            current_.reset();
            playStart_ = -1.0f;
        }
        gm->LoadLevel();  // as the lose screen's retry
        // Returns without stepping the pilot, which would otherwise act on the level just given
        // up.
        return matches_ && int(records_.size()) >= *matches_;
    }
    pilot_.Step();
    return false;
}

std::string MatchRunner::Line(int index, const MatchRecord& r) {
    char text[240];
    // The leading space belongs to the kind, so a plain level leaves no gap before "(display".
    std::string kind = r.kind.empty() ? std::string() : " " + r.kind;
    // Hits stay at -1 off the boss levels, so 0 still prints, as in ", hits 0/10, health 3/5".
    if (r.bossHits >= 0) {
        kind += ", hits " + std::to_string(r.bossHits) + "/" + std::to_string(r.bossHealth) +
                ", health " + std::to_string(r.playerHealth) + "/" +
                std::to_string(r.playerMaxHealth);
    }
    std::snprintf(text, sizeof(text),
                  "match %d: %s %d%s (display %d), role %s, %s%s, kills %d, coins %d, keys %d, "
                  "%.2f s",
                  index, ToString(r.levelType), r.level, kind.c_str(), r.displayLevel,
                  ToString(r.role), ToString(r.result), r.timedOut ? " (timeout)" : "", r.kills,
                  r.coins, r.keys, r.seconds);
    return text;
}

std::string MatchRunner::SummaryJson() const {
    int wins = 0;
    int losses = 0;
    int timeouts = 0;
    int kills = 0;
    int coins = 0;
    int keys = 0;
    double seconds = 0.0;
    for (const MatchRecord& r : records_) {
        // Each comparison adds 0 or 1. A timeout is also a loss: one win, one plain loss and one
        // timeout give wins 1, losses 2, timeouts 1.
        wins += r.result == LevelResult::Win;
        losses += r.result == LevelResult::Lose;
        timeouts += r.timedOut;
        kills += r.kills;
        coins += r.coins;
        keys += r.keys;
        seconds += r.seconds;
    }
    GameManager* gm = watched_.Get();
    const int profileGold = gm != nullptr ? gm->GetProfile().GetGold() : 0;
    const int profileKeys = gm != nullptr ? gm->GetProfile().GetKey() : 0;
    // Reused for the pieces below. snprintf cuts a piece at 359 characters, which would break the
    // JSON, so longer formats need a larger buffer.
    char text[360];
    std::snprintf(text, sizeof(text),
                  "{\"matches\":%zu,\"wins\":%d,\"losses\":%d,\"timeouts\":%d,\"kills\":%d,"
                  "\"coins\":%d,\"keys\":%d,\"seconds\":%.2f,\"profileGold\":%d,"
                  "\"profileKeys\":%d,\"videosTapped\":%d,\"videosPaid\":%d,"
                  "\"finalDataLevel\":",
                  records_.size(), wins, losses, timeouts, kills, coins, keys, seconds, profileGold,
                  profileKeys, pilot_.answers().videosTapped(), pilot_.answers().videosPaid());
    std::string out = text;
    // The text before ends on an open key, so exactly one JSON value has to follow, even when the
    // manager is gone.
    out += gm != nullptr ? gm->GetDataLevel().ToJson() : std::string("null");
    // Every strike of the player should sound its weapon's attack clip.
    const Character::StrikeTally& strikes = Character::PlayerStrikes();
    std::snprintf(text, sizeof(text), ",\"playerStrikes\":%lld,\"playerStrikesWithSound\":%lld",
                  static_cast<long long>(strikes.strikes), static_cast<long long>(strikes.voiced));
    out += text;
    // Vent NPCs killed (by anyone) during the run.
    std::snprintf(text, sizeof(text), ",\"npcKills\":%lld",
                  static_cast<long long>(VentNpc::Kills() - npcKillsAtStart_));
    out += text;
    // What the rewards gave, and what the profile wears after them.
    const RewardTally& rewards = RewardsThisRun();
    // Pending reminders can be read only from the stored kind of notifications; with another kind,
    // or none, 0 is reported.
    const auto* reminders =
        dynamic_cast<const engine::StoredNotifications*>(engine::CurrentLocalNotifications());
    std::snprintf(text, sizeof(text),
                  ",\"itemsGranted\":%lld,\"itemsPaidAsCoins\":%lld,\"trackItemsGivenUp\":%lld,"
                  "\"chestsOpened\":%lld,\"spins\":%lld,\"remindersPending\":%d",
                  static_cast<long long>(rewards.itemsGranted),
                  static_cast<long long>(rewards.itemsPaidAsCoins),
                  static_cast<long long>(rewards.trackItemsGivenUp),
                  static_cast<long long>(rewards.chestsOpened),
                  static_cast<long long>(rewards.spins),
                  reminders != nullptr ? reminders->Pending() : 0);
    out += text;
    // Without player data the whole "equipped" key is left out, so readers must treat it as
    // optional.
    if (const PlayerDataManager* data = gm != nullptr ? gm->GetPlayerDataManager() : nullptr) {
        std::snprintf(
            text, sizeof(text), ",\"equipped\":{\"hat\":%d,\"skin\":%d,\"pet\":%d,\"skill\":%d}",
            data->GetIdEquipSkin(TypeEquipment::HAT), data->GetIdEquipSkin(TypeEquipment::SKIN),
            data->GetIdEquipSkin(TypeEquipment::PET), data->GetIdEquipSkin(TypeEquipment::SKILL));
        out += text;
    }
    // How the level objects and hiding power-ups were used, by every character of the run.
    const LevelObjectTally& objects = LevelObjectTally::Counts();
    std::snprintf(
        text, sizeof(text),
        ",\"teleports\":%lld,\"stealthHides\":%lld,\"invisibilityPickups\":%lld,"
        "\"crateDrops\":%lld,\"footprints\":%lld,\"playerTeleports\":%lld,"
        "\"playerStealthHides\":%lld",
        static_cast<long long>(objects.teleports), static_cast<long long>(objects.stealthHides),
        static_cast<long long>(objects.invisibilityPickups),
        static_cast<long long>(objects.crateDrops), static_cast<long long>(objects.footprints),
        static_cast<long long>(objects.playerTeleports),
        static_cast<long long>(objects.playerStealthHides));
    out += text;
    // The firefighter level: fires the player sprayed out and the coins they dropped.
    std::snprintf(text, sizeof(text), ",\"firesSprayedOut\":%lld,\"coinsFromFires\":%lld",
                  static_cast<long long>(Fire::SprayedOut()),
                  static_cast<long long>(Fire::CoinsDropped()));
    out += text;
    // The closing brace comes last; a new field goes before it and starts with its own comma.
    return out + "}";
}

}  // namespace brakko
