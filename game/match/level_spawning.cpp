// LevelManager: placing characters, handing out roles and the monster variants.
#include "engine/core/random.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_world.h"
#include "game/characters/character.h"
#include "game/characters/character_variants.h"
#include "game/characters/characters_container.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/progression/player_data_manager.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace brakko {
namespace {

// Null while there is no GameManager, so callers test the result before use.
CharactersContainer* Pool() {
    GameManager* gm = GameManager::Instance;
    return gm != nullptr ? &gm->CharacterPool() : nullptr;
}

// A random horizontal unit direction.
glm::vec3 RandomDirection() {
    for (;;) {
        glm::vec3 d = engine::Random::OnUnitSphere();
        d.y = 0.0f;
        const float length = glm::length(d);
        // A nearly vertical draw leaves almost nothing once flattened, and dividing by that length
        // would be meaningless, so another is drawn.
        if (length > 1e-4f) {
            return d / length;
        }
    }
}

// Heading in degrees, [0, 360): angle a stands for (cos a, 0, sin a).
float HeadingOf(const glm::vec3& d) {
    // atan2 answers within -180 to 180; (0, 0, -1) gives -90, which becomes 270.
    float a = glm::degrees(std::atan2(d.z, d.x));
    return a < 0.0f ? a + 360.0f : a;
}

bool IsHuggyVariant(const Character* c) {
    return dynamic_cast<const CharacterHuggy*>(c) != nullptr;
}

}  // namespace

float LevelManager::PlayerBaseScale() const {
    const float base = characterBaseScale.empty() ? 1.0f : characterBaseScale[0];
    return base + GameManager::GetStats().GetValue(Stats::Type::Size);
}

void LevelManager::SpawnCharacters() {
    CharactersContainer* pool = Pool();
    if (pool == nullptr) {
        return;
    }
    // The player is fetched first because both ways of spawning read `player`.
    player = pool->GetCharacter(true);
    // Slots start empty and stay so when the pool has no character to give, which is why later
    // loops test each slot for null.
    characters.assign(characterPositions.size(), engine::Ref<Character>());
    CharacterAliveCount = int32_t(characterPositions.size());
    totalCharacter = CharacterAliveCount;
    if (isSpawnRandomly) {
        SpawnRandomly();
    } else {
        SpawnManually();
    }
    if (Character* p = player.Get()) {
        // Applied after spawning, since SetUpCharacter sets a scale of its own.
        p->SetScale(PlayerBaseScale());
    }
}

// Places the player first, on a ring around mapCenter, then draws each bot's spot relative to the
// player's heading and radius. The positions in the list matter here only for their number.
void LevelManager::SpawnRandomly() {
    CharactersContainer* pool = Pool();
    Character* p = player.Get();
    if (pool == nullptr || p == nullptr || characters.empty()) {
        return;
    }
    // Both values are halved as diameters: minDistance 10 and mapSize 80 give radii from 5 to 40.
    const float rMin = minDistance * 0.5f;
    const float rMax = mapSize * 0.5f;
    const glm::vec3 d0 = RandomDirection();
    const float r0 = engine::Random::Range(rMin, rMax);
    SetUpCharacter(*p, mapCenter + d0 * r0);
    characters[0] = p;
    const float a0 = HeadingOf(d0);
    if (CharacterAliveCount < 2) {
        return;
    }
    for (int32_t k = 1; k < CharacterAliveCount && size_t(k) < characters.size(); ++k) {
        glm::vec3 d;
        float r;
        for (;;) {
            d = RandomDirection();
            const float a = HeadingOf(d);
            // Outside the player's direction any radius on the ring will do. With a0 at 90,
            // headings between 78 and 102 take the longer path below.
            if (!(a > a0 - kSpawnHeadingWindow && a < a0 + kSpawnHeadingWindow)) {
                r = engine::Random::Range(rMin, rMax);
                break;
            }
            // In the player's direction: a distance at least the gap away from the player's,
            // drawn evenly over what the disc leaves on either side.
            const float below = std::max(0.0f, (r0 - kSpawnDistanceGap) - rMin);
            const float above = std::max(0.0f, rMax - (r0 + kSpawnDistanceGap));
            if (below + above > 0.0f) {
                // One draw covers both free stretches. With rMin 5, rMax 40 and r0 20, `below` is
                // 3 and `above` is 8: t = 2 gives radius 7, and t = 5 gives 20 + 12 + 2 = 34, so
                // the banned band from 8 to 32 is jumped over.
                const float t = engine::Random::Range(0.0f, below + above);
                r = t < below ? rMin + t : r0 + kSpawnDistanceGap + (t - below);
                break;
            }
            // No room in that direction: draw another one.
        }
        Character* bot = pool->GetCharacter(false);
        if (bot == nullptr) {
            continue;
        }
        characters[size_t(k)] = bot;
        SetUpCharacter(*bot, mapCenter + d * r);
    }
}

void LevelManager::SpawnManually() {
    CharactersContainer* pool = Pool();
    if (pool == nullptr || characterPositions.empty()) {
        return;
    }
    // The player takes a random position, so its slot in the list varies, whereas SpawnRandomly
    // puts it in slot 0.
    const int p = engine::Random::RangeIntInclusive(0, int(characterPositions.size()) - 1);
    for (size_t i = 0; i < characterPositions.size(); ++i) {
        Character* c = int(i) == p ? player.Get() : pool->GetCharacter(false);
        if (c == nullptr) {
            continue;
        }
        characters[i] = c;
        SetUpCharacter(*c, characterPositions[i].position);
        c->gameObject().SetName("Character " + std::to_string(i));
    }
}

// Shared by every spawn and replacement: it moves the character between BeginReTransform and
// EndReTransform, then activates, renews and scales it. Settings a caller wants to outlast Renew
// and SetScale belong after this call.
void LevelManager::SetUpCharacter(Character& character, const glm::vec3& position) {
    character.BeginReTransform();
    glm::vec3 point = position;
    // Without a navigation world the requested position is used as it is.
    if (engine::NavWorld* nav = engine::NavSystem::Get().navWorld()) {
        nav->SamplePosition(position, kNavSnapRadius, &point);
    }
    character.SetPosition(point);
    character.transform().SetEulerAngles(glm::vec3(0.0f, kFacingYaw, 0.0f));
    if (character.IsPlayer()) {
        // The player looks into the map, not at whatever wall the fixed heading meets.
        glm::vec3 toCenter = mapCenter - point;
        // Flattened so that a height difference does not tilt the player; the length test below
        // also keeps a zero vector away from normalize.
        toCenter.y = 0.0f;
        if (glm::length(toCenter) > kFacingMinDistance) {
            character.transform().SetForward(glm::normalize(toCenter));
        }
    }
    character.EndReTransform();
    character.gameObject().SetActive(true);
    character.Renew(true);
    float scale = 1.0f;
    GameManager* gm = GameManager::Instance;
    if (gm != nullptr && gm->IsRandomScaleLevel() && !characterBaseScale.empty()) {
        scale =
            characterBaseScale[size_t(engine::Random::RangeInt(0, int(characterBaseScale.size())))];
    }
    character.SetScale(scale);
}

void LevelManager::StartLevel() {
    SetRoleForCharacters();
    // Read only after the roles are dealt, because a monster role replaces `player` with another
    // character.
    if (Character* p = player.Get()) {
        p->SetAtkSpeed();
    }
}

// The order matters. The player's role overrides the one dealt from the mix, and the special bots
// come last so that the mix does not overwrite their roles. Huggy precedes Mommy because
// SpawnBotMommy passes over Huggy variants.
void LevelManager::SetRoleForCharacters() {
    DealRoleMix();
    SetPlayerRoleWithVariants();
    SpawnBotPoppy();
    SpawnBotMommy();
    SpawnBotBunny();
}

void LevelManager::DealRoleMix() {
    // A copy, since used-up entries are erased while dealing and the level's own list must last
    // for the next match.
    std::vector<CharacterProperty> mix = characterProperty;
    std::vector<int32_t> counts(mix.size(), 0);
    for (int32_t k = 0; k < CharacterAliveCount && size_t(k) < characters.size(); ++k) {
        if (mix.empty()) {
            break;  // content validation keeps the mix large enough
        }
        // Entries are drawn evenly, whatever their amounts. The player's slot is dealt to as well
        // and uses up a share of the mix.
        const size_t e = size_t(engine::Random::RangeInt(0, int(mix.size())));
        ++counts[e];
        if (Character* c = characters[size_t(k)].Get()) {
            c->SetRole(mix[e].role);
            c->SetCanKill(canAIAttack);
        }
        // An entry leaves once its amount is dealt: amounts 2 and 3 over five characters give
        // exactly two and three. Both lists lose the same index so that they stay aligned.
        if (counts[e] == mix[e].amount) {
            mix.erase(mix.begin() + std::ptrdiff_t(e));
            counts.erase(counts.begin() + std::ptrdiff_t(e));
        }
    }
}

void LevelManager::SetPlayerRoleWithVariants() {
    Character* p = player.Get();
    if (p == nullptr) {
        return;
    }
    // Overrides canAIAttack, which DealRoleMix applied to the player along with the bots.
    p->SetCanKill(true);
    Role r = playerRole;
    // A forced role wins over a random one. If no player data is at hand, the random case falls
    // back to playerRole.
    if (isForcePlayerRole) {
        p->SetRole(r);
    } else if (isRandomPlayerRole) {
        if (PlayerDataManager* data = GameManager::Instance != nullptr
                                          ? GameManager::Instance->GetPlayerDataManager()
                                          : nullptr) {
            r = data->GetRoleRandom();
        }
        p->SetRole(r);
    }
    if (r == Role::Bunny || r == Role::Mommy || r == Role::Huggy) {
        // The place is read before the old body goes back to the pool, so the variant can stand
        // exactly there.
        const glm::vec3 at = p->transform().position();
        if (CharactersContainer* pool = Pool()) {
            pool->ReturnCharacter(p);
        }
        if (r == Role::Bunny) {
            SpawnCharacterBunny(at);
        } else if (r == Role::Mommy) {
            SpawnCharacterMommy(at);
        } else {
            SpawnCharacterPoppy(at);
        }
    }
}

void LevelManager::SpawnPlayerVariant(Variant variant, const glm::vec3& position) {
    CharactersContainer* pool = Pool();
    if (pool == nullptr) {
        return;
    }
    Character* c = variant == Variant::Mommy   ? pool->GetCharacterMommy(true)
                   : variant == Variant::Bunny ? pool->GetCharacterBunny(true)
                                               : pool->GetCharacterPoppy(true);
    if (c == nullptr) {
        return;
    }
    c->gameObject().SetActive(true);
    c->SetIsPlayer(true);
    c->SetScale(PlayerBaseScale());
    c->SetRole(variant == Variant::Mommy   ? Role::Mommy
               : variant == Variant::Bunny ? Role::Bunny
                                           : Role::Huggy);
    SetUpCharacter(*c, position);
    c->SetCanKill(true);
    // Growth follows SetUpCharacter, whose SetScale would otherwise replace it. A Bunny grows by
    // the Huggy amount.
    c->ScaleUp(variant == Variant::Mommy ? kMommyGrowth : kHuggyGrowth);
    // The new character is not in the list yet, so the slot marked as player is the old one's.
    // Reusing that slot keeps the list at the same length with one entry for the player.
    for (engine::Ref<Character>& slot : characters) {
        if (Character* old = slot.Get(); old != nullptr && old->IsPlayer()) {
            slot = c;
            break;
        }
    }
    player = c;
}

void LevelManager::SpawnCharacterPoppy(const glm::vec3& position) {
    SpawnPlayerVariant(Variant::Huggy, position);
}
void LevelManager::SpawnCharacterMommy(const glm::vec3& position) {
    SpawnPlayerVariant(Variant::Mommy, position);
}
void LevelManager::SpawnCharacterBunny(const glm::vec3& position) {
    SpawnPlayerVariant(Variant::Bunny, position);
}

// Swaps the character but keeps its index, so index lists made earlier by Candidates still point
// at the right slots. The position is saved before the old bot is returned.
void LevelManager::ReplaceBot(size_t index, Variant variant) {
    CharactersContainer* pool = Pool();
    Character* old = characters[index].Get();
    if (pool == nullptr || old == nullptr) {
        return;
    }
    const glm::vec3 at = old->transform().position();
    ReturnToPool(old);
    Character* c = variant == Variant::Mommy   ? pool->GetCharacterMommy(false)
                   : variant == Variant::Bunny ? pool->GetCharacterBunny(false)
                                               : pool->GetCharacterPoppy(false);
    if (c == nullptr) {
        return;
    }
    characters[index] = c;
    SetUpCharacter(*c, at);
    c->gameObject().SetActive(true);
    c->SetRole(variant == Variant::Mommy   ? Role::Mommy
               : variant == Variant::Bunny ? Role::Bunny
                                           : Role::Huggy);
    // A special bot may kill even in a level where canAIAttack is false.
    c->SetCanKill(true);
    c->ScaleUp(variant == Variant::Mommy ? kMommyGrowth : kHuggyGrowth);
}

namespace {

// Indices of spawned characters that are not the player (and, when asked, no Huggy variant).
std::vector<size_t> Candidates(const std::vector<engine::Ref<Character>>& characters,
                               int32_t spawned, bool skipHuggy) {
    std::vector<size_t> out;
    // `spawned` bounds the search along with the list size, and slots left empty are passed over.
    for (size_t i = 0; i < characters.size() && int32_t(i) < spawned; ++i) {
        const Character* c = characters[i].Get();
        if (c != nullptr && !c->IsPlayer() && !(skipHuggy && IsHuggyVariant(c))) {
            out.push_back(i);
        }
    }
    return out;
}

}  // namespace

void LevelManager::SpawnBotPoppy() {
    if (engine::Random::RangeInt(0, 100) > kSpecialBotMaxDraw) {
        return;
    }
    const std::vector<size_t> candidates = Candidates(characters, totalCharacter, false);
    // With no bot to replace, nothing is drawn, as an index cannot come from an empty range.
    if (!candidates.empty()) {
        ReplaceBot(candidates[size_t(engine::Random::RangeInt(0, int(candidates.size())))],
                   Variant::Huggy);
    }
}

void LevelManager::SpawnBotMommy() {
    // Huggy variants are left out, so a bot just turned by SpawnBotPoppy keeps its form.
    std::vector<size_t> candidates = Candidates(characters, totalCharacter, true);
    GameManager* gm = GameManager::Instance;
    const bool late = gm != nullptr && gm->GetDataLevel().displayLevel >= kTwoMommiesDisplayLevel;
    // No chance draw comes first: one Mommy is placed whenever a candidate exists, and from the
    // given display level it is one or two with equal odds.
    const int count = late ? engine::Random::RangeIntInclusive(1, 2) : 1;
    for (int n = 0; n < count && !candidates.empty(); ++n) {
        const size_t pick = size_t(engine::Random::RangeInt(0, int(candidates.size())));
        ReplaceBot(candidates[pick], Variant::Mommy);
        // The chosen index is dropped so that a second Mommy cannot land on the first.
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
    }
}

void LevelManager::SpawnBotBunny() {
    if (engine::Random::RangeInt(0, 100) > kSpecialBotMaxDraw) {
        return;
    }
    // Huggy variants are not skipped here, so the Bunny may take the place of a special bot made
    // just before.
    const std::vector<size_t> candidates = Candidates(characters, totalCharacter, false);
    if (!candidates.empty()) {
        ReplaceBot(candidates[size_t(engine::Random::RangeInt(0, int(candidates.size())))],
                   Variant::Bunny);
    }
}

}  // namespace brakko
