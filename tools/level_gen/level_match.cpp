// How each level plays: role mixes that cover its characters, time levels' timers, and which
// open maps spawn characters at random round the centre.
#include <algorithm>
#include <string>

#include "tools/level_gen/levels.h"

namespace levelgen {
namespace {

// The bot roles the mixes cycle through; the monster roles come from the level's specials.
constexpr const char* kMixRoles[] = {"Sword",  "Imposter", "Assassin", "Gunner",
                                     "Hunter", "Captain",  "Trapper",  "BadBoy"};
constexpr int kMixRoleCount = 8;

constexpr float kTimeLevelSeconds = 60.0f;

// `kinds` roles starting at `first`, each allowed a fair share plus one, so the mix always
// covers `characters`.
std::vector<RoleShare> Mix(int first, int kinds, int characters) {
    std::vector<RoleShare> mix;
    const int share = (characters + kinds - 1) / kinds + 1;
    for (int k = 0; k < kinds; ++k) {
        mix.push_back({kMixRoles[(first + k) % kMixRoleCount], share});
    }
    return mix;
}

// The level's number in its range: "level_07" -> 7.
int NumberOf(const LevelDef& level) {
    const size_t cut = level.file.find_last_of('_');
    return cut == std::string::npos ? 0 : std::stoi(level.file.substr(cut + 1));
}

}  // namespace

void ApplyMatchSettings(LevelDef& level) {
    MatchSettings& m = level.match;
    const int characters = int(level.spawnPoints.size());
    const int n = NumberOf(level);
    m.mapSize = std::min(level.width, level.depth) - 4.0f;
    switch (level.range) {
        case LevelRange::Tutorial:
            // One role: the role chooser stays closed on the first level.
            m.roles = {{"Sword", characters}};
            m.aiDelayAttackTime = 1.2f;
            break;
        case LevelRange::Bonus:
            m.roles = Mix(n, 2, characters);
            // The ring of pillars leaves the whole disc walkable.
            m.spawnRandomly = level.file == "bonus_2";
            break;
        case LevelRange::Boss:
            m.roles = {{"Sword", characters}};
            m.randomPlayerRole = true;
            break;
        case LevelRange::Normal:
            m.roles = Mix(n, 2 + n % 3, characters);
            m.aiDelayAttackTime = std::max(0.35f, 1.0f - 0.06f * float(n));
            m.randomPlayerRole = n % 4 == 0;
            break;
    }
    if (level.isTimeLevel) {
        m.levelTime = kTimeLevelSeconds;
    }
}

}  // namespace levelgen
