// MatchRunner: the headless match run of `brakko --headless --autoplay --matches N`. It lets the
// autopilot play and records every match from its role reveal to its end: level type and
// number, the player's role, the result, the player's kills, the coins and keys the player
// picked up (what its collector holds at the end) and the game seconds in IN_GAME.
// A match still undecided after `capSeconds` of play (no weapon kills, say) is counted as a
// loss marked "timeout" and its level is loaded again, as the lose screen's retry does, so a
// run always finishes. With the same seed and content two runs record the same matches.
#pragma once

#include "autopilot/autopilot.h"
#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "game/vocabulary/enums.h"

#include <optional>
#include <string>
#include <vector>

namespace brakko {

class GameManager;
class LevelManager;

struct MatchRecord {
    LevelType levelType = LevelType::NormalLevel;
    int32_t level = 0;
    int32_t displayLevel = 0;
    std::string kind;  // the special level's kind ("gold rain"), empty on a plain level
    Role role = Role::Imposter;
    LevelResult result = LevelResult::NotDecided;
    bool timedOut = false;
    int32_t kills = 0;
    int32_t bossHits = -1;  // hits landed on the boss and its health; -1 off the boss levels
    int32_t bossHealth = 0;
    int32_t playerHealth = 0;  // left at the end, of playerMaxHealth, on the boss levels
    int32_t playerMaxHealth = 0;
    int32_t coins = 0;  // picked up in the match
    int32_t keys = 0;
    float seconds = 0.0f;  // game time from IN_GAME to the result
};

class MatchRunner {
public:
    static constexpr float kDefaultCapSeconds = 180.0f;

    // `matches`: stop after this many; nothing: play on.
    MatchRunner(engine::Input& input, std::optional<int> matches,
                float capSeconds = kDefaultCapSeconds);
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // After every frame; true once the asked matches are recorded.
    bool AfterFrame();

    const std::vector<MatchRecord>& Records() const { return records_; }
    // "match 1: Tutorial 1 (display 1), role Sword, Win, kills 2, coins 4, keys 0, 41.30 s".
    static std::string Line(int index, const MatchRecord& record);
    // {"matches":N,"wins":W,"losses":L,"timeouts":T,"kills":K,"coins":C,"keys":Y,"seconds":S,
    //  "profileGold":G,"profileKeys":P,"finalDataLevel":{...}, ..., "teleports":T,
    //  "stealthHides":H,"invisibilityPickups":I,"crateDrops":D,"footprints":F,
    //  "playerTeleports":PT,"playerStealthHides":PH,"npcKills":N}
    std::string SummaryJson() const;

private:
    void Watch(GameManager& gm);
    void OnState(GameState state);
    // Ends the current match with what the player's collector holds.
    void Finish(LevelManager& level);

    Autopilot pilot_;
    std::optional<int> matches_;
    float capSeconds_;
    std::vector<MatchRecord> records_;
    std::optional<MatchRecord> current_;
    float playStart_ = -1.0f;  // game clock at IN_GAME; < 0 while not playing
    engine::Ref<GameManager> watched_;
    engine::EventToken stateToken_;
    engine::EventToken killToken_;
    int64_t npcKillsAtStart_ = 0;
};

}  // namespace brakko
