// Dealing roles at the start of a match: every spawned character gets a role of the level's mix,
// no role past its amount; bots may kill exactly when the level lets them; the player's role is
// forced, drawn from the role bag or left as dealt; a player dealt a monster becomes that
// monster's variant in its own slot of the character list.
#include "engine/core/random.h"
#include "game/characters/character_variants.h"
#include "tests/game/match/level_flow_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <map>
#include <set>
#include <typeinfo>

namespace brakko::test {
namespace {

// The two dealing steps before the special bots, callable on their own.
class DealingLevel : public LevelManager {
public:
    using LevelManager::DealRoleMix;
    using LevelManager::SetPlayerRoleWithVariants;
};

class RoleDealing : public LevelFlowTest {
protected:
    static constexpr int kCharacters = 6;

    void SetUp() override {
        LevelFlowTest::SetUp();
        makeLevel = [](engine::GameObject& o) { return o.AddComponent<DealingLevel>(); };
        configure = [](LevelManager& level) { Ring(level, kCharacters); };
        Start();
        Frames(2, 1.0f / 60.0f);
    }

    DealingLevel& Dealing() { return static_cast<DealingLevel&>(Level()); }

    static CharacterProperty Mix(Role role, int32_t amount) {
        CharacterProperty p(role);
        p.amount = amount;
        return p;
    }

    // Roles of the level's characters, counted.
    std::map<Role, int> Dealt() {
        std::map<Role, int> roles;
        for (const engine::Ref<Character>& c : Level().characters) {
            ++roles[c->GetRole()];
        }
        return roles;
    }

    // Every character back to a role outside every mix, so a role left unset shows.
    void Undeal() {
        for (const engine::Ref<Character>& c : Level().characters) {
            c->SetRole(Role::Imposter);
        }
    }
};

TEST_F(RoleDealing, EveryCharacterGetsARoleOfTheMixAndNoRoleGoesPastItsAmount) {
    struct Case {
        std::vector<CharacterProperty> mix;
        bool exact;  // the amounts add up to the characters: each is dealt in full
    } const cases[] = {
        {{Mix(Role::Sword, 2), Mix(Role::Gunner, 4)}, true},
        {{Mix(Role::Sword, 1), Mix(Role::Hunter, 2), Mix(Role::Trapper, 9)}, false},
        {{Mix(Role::Captain, kCharacters)}, true},
    };
    ASSERT_EQ(Level().characters.size(), size_t(kCharacters));
    for (const Case& c : cases) {
        std::set<Role> seen;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::Seed(seed);
            Undeal();
            Level().characterProperty = c.mix;
            Dealing().DealRoleMix();
            std::map<Role, int> roles = Dealt();
            EXPECT_EQ(roles.count(Role::Imposter), 0u) << "everyone, the player too, is dealt";
            for (const CharacterProperty& entry : c.mix) {
                if (c.exact) {
                    EXPECT_EQ(roles[entry.role], entry.amount)
                        << int(entry.role) << " seed " << seed;
                } else {
                    EXPECT_LE(roles[entry.role], entry.amount)
                        << int(entry.role) << " seed " << seed;
                }
                if (roles[entry.role] > 0) {
                    seen.insert(entry.role);
                }
            }
        }
        EXPECT_EQ(seen.size(), c.mix.size()) << "every entry of the mix is drawn at some seed";
    }
}

TEST_F(RoleDealing, BotsMayKillExactlyWhenTheLevelLetsThemAndThePlayerAlways) {
    for (bool botsAttack : {true, false}) {
        for (const engine::Ref<Character>& c : Level().characters) {
            c->SetCanKill(!botsAttack);
        }
        Level().canAIAttack = botsAttack;
        Dealing().DealRoleMix();
        Dealing().SetPlayerRoleWithVariants();
        for (const engine::Ref<Character>& c : Level().characters) {
            EXPECT_EQ(c->CanKill(), c->IsPlayer() || botsAttack)
                << (c->IsPlayer() ? "player" : "bot") << ", bots attack: " << botsAttack;
        }
    }
}

TEST_F(RoleDealing, ThePlayersRoleIsForcedOrLeftAsDealt) {
    struct Case {
        bool force;
        bool random;
        Role expected;
    } const cases[] = {
        {true, false, Role::Trapper},
        {true, true, Role::Trapper},  // forcing wins over the bag
        {false, false, Role::Sword},  // playerRole alone changes nothing
    };
    Level().characterProperty = {Mix(Role::Sword, kCharacters)};
    Level().playerRole = Role::Trapper;
    for (const Case& c : cases) {
        Level().isForcePlayerRole = c.force;
        Level().isRandomPlayerRole = c.random;
        Dealing().DealRoleMix();
        Dealing().SetPlayerRoleWithVariants();
        EXPECT_EQ(Level().Player()->GetRole(), c.expected) << c.force << c.random;
        for (const engine::Ref<Character>& bot : Level().characters) {
            if (!bot->IsPlayer()) {
                EXPECT_EQ(bot->GetRole(), Role::Sword) << "the bots keep the mix";
            }
        }
    }
}

TEST_F(RoleDealing, ARandomPlayerRoleDealsEveryRoleOnceInElevenMatches) {
    std::set<Role> drawn;
    for (int match = 0; match < kRoleCount; ++match) {
        Level().isRandomPlayerRole = true;
        Level().playerRole = Role::Sword;  // not used: the bag decides
        Dealing().SetPlayerRoleWithVariants();
        Character* player = Level().Player();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(drawn.insert(player->GetRole()).second)
            << "role " << int(player->GetRole()) << " twice in one cycle";
        Gm().LoadLevel();  // the next match: a fresh level, a standard player again
        Frames(3, 1.0f / 60.0f);
        ASSERT_NE(Gm().CurrentLevelManager(), nullptr);
    }
    EXPECT_EQ(drawn.size(), size_t(kRoleCount));
}

TEST_F(RoleDealing, APlayerDealtAMonsterBecomesItsVariantInItsOwnSlot) {
    struct Case {
        Role role;
        const std::type_info& variant;
    } const cases[] = {
        {Role::Huggy, typeid(CharacterHuggy)},
        {Role::Mommy, typeid(CharacterMommy)},
        {Role::Bunny, typeid(CharacterBunny)},
    };
    for (const Case& c : cases) {
        LevelManager& level = Level();
        level.isForcePlayerRole = true;
        level.playerRole = c.role;
        Character* before = level.Player();
        const std::vector<engine::Ref<Character>> slots = level.characters;
        size_t index = 0;
        while (slots[index].Get() != before) {
            ++index;
        }
        const glm::vec3 at = before->transform().position();

        Dealing().SetPlayerRoleWithVariants();
        Character* after = level.Player();
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(typeid(*after), c.variant) << int(c.role);
        EXPECT_TRUE(after->IsPlayer());
        EXPECT_EQ(after->GetRole(), c.role);
        EXPECT_TRUE(after->CanKill());
        EXPECT_TRUE(after->gameObject().activeSelf());
        EXPECT_LT(glm::distance(after->transform().position(), at), 0.5f) << "where it stood";
        ASSERT_EQ(level.characters.size(), slots.size());
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(level.characters[i].Get(), i == index ? after : slots[i].Get())
                << int(c.role) << " slot " << i;
        }
        EXPECT_FALSE(before->gameObject().activeSelf()) << "the standard body is pooled";
        Gm().LoadLevel();
        Frames(3, 1.0f / 60.0f);
        ASSERT_NE(Gm().CurrentLevelManager(), nullptr);
    }
}

}  // namespace
}  // namespace brakko::test
