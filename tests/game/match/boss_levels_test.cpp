// The dragon fight and the cyclops fight on the real boss templates, a real navigation mesh over
// a 40 x 40 m floor and the real phases: the hit count that decides the fight, the dragon's
// flight cycle with its full-map attacks and shields, the texture bags, the cyclops's strike
// cycle, its chase range and its speed by displayed level.
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/characters/ai_move_to_position.h"
#include "game/characters/ai_patroller.h"
#include "game/characters/cyclops.h"
#include "game/characters/cyclops_mover.h"
#include "game/characters/dragon_boss.h"
#include "game/characters/player_with_health.h"
#include "game/common/cooldown_sprite.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/match/level_boss_dragon_action.h"
#include "game/match/level_boss_manager.h"
#include "game/match/level_mini_boss_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/ui/hud/ui_kill_counter.h"
#include "game/weapons/weapon_picker_manager.h"
#include "game/weapons/weapon_picker_spawners.h"
#include "tests/game/match/level_flow_fixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace brakko::test {
namespace {

// Plays the boss fights in steps of a sixtieth of a second and reads the outcome from the level,
// the boss and the player. A test picks its fight first, which only stores a factory for the
// level; starting the game then runs it, so anything the fight reads while it sets up, such as the
// displayed level or a saved texture bag, has to be written before the start. After that the level
// is cast to the manager of the chosen fight, and time moves only when a test runs frames or waits
// for a condition.
constexpr float kDt = 1.0f / 60.0f;

class BossLevelTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        // The first level loads before the screens (and their UI system) are placed.
        expectedLog_.push_back("the World has no UiSystem");
        shield_ = assets_->Load<CollectibleParameter>("data/collectibles/shield.json");
        speed_ = assets_->Load<CollectibleParameter>("data/collectibles/speed.json");
        // One start position and one sword character. The player is thus the only one counted
        // beside the boss, which is why the tests expect an alive count of the boss's health plus
        // one.
        configure = [](LevelManager& level) {
            level.characterPositions = {CharacterPosition{glm::vec3(0.0f, 0.0f, -15.0f)}};
            CharacterProperty sword(Role::Sword);
            sword.amount = 1;
            level.characterProperty = {sword};
        };
    }

    // The position is set after the template is instantiated, so it replaces whatever the template
    // holds. Both fights pass the level object's own scene.
    engine::GameObject* Place(engine::Scene& scene, const char* path, const glm::vec3& at) {
        engine::GameObject* o = assets_->InstantiateInto(*assets_->LoadTemplate(path), scene);
        o->transform().SetPosition(at);
        return o;
    }

    // A dragon fight: landing points far from the player, a weapon picker area, speed power-ups
    // (shields come from the game's templates).
    void UseDragonFight(int32_t maxHealth = 5) {
        // The factory runs after this function has returned, so maxHealth is captured by value; a
        // reference would dangle by then.
        makeLevel = [this, maxHealth](engine::GameObject& o) -> LevelManager* {
            // Called from inside the factory because the game manager does not have to exist
            // before the game starts.
            AddPowerUpTemplates();
            engine::Scene& scene = *o.scene();
            auto* level = o.AddComponent<LevelBossManager>();
            auto* dragon = Place(scene, "templates/characters/dragon.json", glm::vec3(0.0f))
                               ->GetComponent<DragonBoss>();
            // Set on the instance before the level is handed back, because the level's counts come
            // from it: 5 hits and the player make an alive count of 6.
            dragon->maxHealth = maxHealth;
            level->dragonBoss = dragon;
            level->dragonRoleData = assets_->Load<RoleData>("data/bosses/dragon.json");
            // Seen from the start position at z = -15, the nearest points are those at z = 5: the
            // square root of 12² + 20², about 23.3 m away.
            for (const glm::vec3& p : {glm::vec3(12, 0, 12), glm::vec3(-12, 0, 12),
                                       glm::vec3(12, 0, 5), glm::vec3(-12, 0, 5)}) {
                engine::GameObject* point = world_.CreateObject("LandingPoint", &scene);
                point->transform().SetPosition(p);
                level->dragonPositions.emplace_back(point);
            }
            level->playerWithHealth =
                Place(scene, "templates/characters/player_with_health.json", glm::vec3(0.0f))
                    ->GetComponent<PlayerWithHealth>();
            engine::GameObject* pickers = world_.CreateObject("WeaponPickers", &scene);
            auto* manager = pickers->AddComponent<WeaponPickerManager>();
            engine::GameObject* area = world_.CreateObject("Area", &scene);
            auto* spawner = area->AddComponent<WeaponPickerCircleSpawner>();
            spawner->radius = 8.0f;
            spawner->maxAmount = 100;
            manager->weaponPickerSpawners.emplace_back(spawner);
            level->weaponPickerManager = manager;
            level->collectibleParameters = {speed_};
            // Four textures, dragon_0 to dragon_3. The bag tests rest on this number: indexes run
            // from 0 to 3, and a full bag has 3 left after one draw.
            for (int i = 0; i < 4; ++i) {
                level->dragonTextures.push_back("textures/bosses/dragon_" + std::to_string(i) +
                                                ".png");
            }
            return level;
        };
    }

    void UseCyclopsFight() {
        // The cyclops stands at z = 10, 25 m from the start position and so already inside its 30
        // m chase range. The chase test therefore moves both of them before it measures.
        makeLevel = [this](engine::GameObject& o) -> LevelManager* {
            engine::Scene& scene = *o.scene();
            auto* level = o.AddComponent<LevelMiniBossManager>();
            level->cyclops =
                Place(scene, "templates/characters/cyclops.json", glm::vec3(0.0f, 0.0f, 10.0f))
                    ->GetComponent<Cyclops>();
            level->playerWithHealth =
                Place(scene, "templates/characters/player_with_health.json", glm::vec3(0.0f))
                    ->GetComponent<PlayerWithHealth>();
            return level;
        };
    }

    GameManager& StartFight() { return Start(); }

    // The game's power-up templates, as the main scene holds them, before the level sets up.
    void AddPowerUpTemplates() {
        // Filled only while the list is empty, so loading several levels in one test does not add
        // the templates again. Without a game manager nothing happens.
        GameManager* gm = GameManager::Instance;
        if (gm != nullptr && gm->collectiblePrefabs.empty()) {
            for (const char* path :
                 {"templates/collectibles/shield.json", "templates/collectibles/speed.json"}) {
                gm->collectiblePrefabs.push_back(assets_->LoadTemplate(path));
            }
        }
    }

    void SetDisplayLevel(int32_t displayLevel) {
        // Reads the whole record, changes one field and writes it back, so the other progress
        // values stay as they were. The tests call this before the fight starts, so that the boss
        // is set up with the new level.
        DataLevel record = data_->GetDataLevel();
        record.displayLevel = displayLevel;
        data_->SetDataLevel(record);
    }

    // The level header's counter text.
    std::string CounterText() {
        // Each link may be missing: the UI, the header, the counter or its text. A gap gives an
        // empty string, so a comparison in a test fails with a readable difference and not with a
        // null access.
        UILevelInfo* info = ui_ != nullptr ? ui_->levelInfoDisplay.Get() : nullptr;
        UIKillCounter* counter = info != nullptr ? info->killCounter.Get() : nullptr;
        engine::Text* text = counter != nullptr ? counter->percentageText.Get() : nullptr;
        return text != nullptr ? text->text : std::string();
    }

    // The cast is unchecked, so this may be used only after UseDragonFight, and the next one only
    // after UseCyclopsFight.
    LevelBossManager& Dragon() { return static_cast<LevelBossManager&>(Level()); }
    LevelMiniBossManager& Cyclops_() { return static_cast<LevelMiniBossManager&>(Level()); }

    int LivingShields() {
        int n = 0;
        // Empty references are skipped before anything is read through them. Each living shield
        // adds one, and a shield is told by its parameter being the very object loaded in SetUp.
        for (const engine::Ref<Collectible>& c : Level().collectibles) {
            n += c && c->IsAlive() && c->parameter == shield_;
        }
        return n;
    }

    // Frames until `done` holds, at most `seconds` of game time; false when it never did.
    template <class F>
    bool Until(F done, float seconds) {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last frame. The cast drops the fraction: 2 s gives about 120 frames,
        // at times one fewer.
        for (int i = 0; i < int(seconds / kDt); ++i) {
            if (done()) {
                return true;
            }
            world_.Frame(kDt);
        }
        return done();
    }

    // Compared by address in LivingShields, so it must be the same object that the shields on the
    // level refer to, not an equal copy.
    CollectibleParameter* shield_ = nullptr;
    CollectibleParameter* speed_ = nullptr;
};

TEST_F(BossLevelTest, TheFifthHitOnTheGroundWinsAndHitsInTheAirAreIgnored) {
    UseDragonFight(5);
    StartFight();
    LevelBossManager& level = Dragon();
    DragonBoss& dragon = *level.dragonBoss;
    // Every hit the dragon can take counts as one living character, so its 5 hits and the player
    // make 6.
    ASSERT_EQ(level.CharacterAliveCount, 6);
    EXPECT_EQ(level.totalCharacter, 6);
    auto* player = dynamic_cast<PlayerWithHealth*>(level.Player());
    ASSERT_NE(player, nullptr) << "the player with health plays the fight";
    EXPECT_EQ(level.characters.back().Get(), &dragon);

    Change(GameState::PRE_START_GAME);
    EXPECT_EQ(CounterText(), "<color=yellow>5</color>") << "the header counts the hits left";
    Change(GameState::IN_GAME);
    player->SetCanDie(false);  // the dragon's attacks are not this test's business
    Frames(2, kDt);
    // A negative index would mean that no attack has been chosen yet. The check makes sure that
    // the flight cycle is running before the strike at the flying dragon.
    ASSERT_FALSE(level.GetDragonAction()->AttackIndex() < 0);
    player->Kill(dragon);  // high above the map: no hit
    EXPECT_EQ(dragon.CurrentHealth(), 5);
    EXPECT_EQ(level.CharacterAliveCount, 6);

    // CanDie turns true once the dragon is on the ground, so it serves as the signal for the
    // landing.
    ASSERT_TRUE(Until([&] { return dragon.CanDie(); }, 2.0f)) << "the dragon never landed";
    // No frame runs between the hits, so all of them fall into the same stay on the ground. Hit 1
    // leaves 5 alive and 4 hits, hit 4 leaves 2 alive and 1 hit: HitsLeft stays one below the
    // alive count because of the player.
    for (int hit = 1; hit <= 4; ++hit) {
        player->Kill(dragon);
        EXPECT_EQ(level.CharacterAliveCount, 6 - hit);
        EXPECT_EQ(level.HitsLeft(), 5 - hit);
    }
    EXPECT_EQ(CounterText(), "<color=yellow>1</color>");
    EXPECT_EQ(level.Result, LevelResult::NotDecided);
    player->Kill(dragon);
    // Read straight after the strike with no frame between, so the fight must be decided within
    // the Kill call itself.
    EXPECT_EQ(level.Result, LevelResult::Win);
    EXPECT_TRUE(dragon.IsDefeated());
    EXPECT_FALSE(dragon.CanDie());
}

TEST_F(BossLevelTest, ThePlayersHealthBarShowsTheWornSkinsIconBesideIt) {
    struct Case {
        int32_t worn;  // -1: nothing worn yet, which dresses the player's own colour
        const char* icon;
    } const cases[] = {{7, "skin_color_pink"}, {-1, "skin_color_red"}, {14, "skin_skin_jason"}};
    UseCyclopsFight();
    for (const Case& c : cases) {
        // Stored before the fight loads, so that the new player's health bar is built with this
        // skin.
        data_->SetIdEquipSkin(TypeEquipment::SKIN, c.worn);
        // Only the first round finds no game manager and has to start the game; the later rounds
        // load the level again in the running game.
        if (GameManager::Instance == nullptr) {
            StartFight();
        } else {
            Gm().LoadLevel();  // the next fight's scene, with a fresh player of the fight
            Frames(3, kDt);
        }
        auto* player = dynamic_cast<PlayerWithHealth*>(Level().Player());
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->HeathBar(), nullptr);
        const engine::Transform* canvas = player->HeathBar()->transform().parent();
        ASSERT_NE(canvas, nullptr);
        // Were the bar itself the first child, the lookup below could pick up the bar's own image
        // and take it for the icon.
        ASSERT_NE(canvas->GetChild(0), &player->HeathBar()->transform());
        const auto* icon = canvas->GetChild(0)->gameObject().GetComponent<engine::Image>();
        ASSERT_NE(icon, nullptr) << "the bar canvas's first child is the skin icon";
        EXPECT_EQ(icon->sprite.name, c.icon) << c.worn;
    }
}

TEST_F(BossLevelTest, DragonAttacksCountOnceMoreEvery25DisplayedLevels) {
    // The cases sit on both sides of each step. They fit displayLevel / 25 + 1 in whole numbers:
    // 24 gives 0 + 1 = 1, 25 gives 1 + 1 = 2 and 50 gives 2 + 1 = 3.
    const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {24, 1}, {25, 2}, {49, 2}, {50, 3}};
    for (const auto& [displayLevel, times] : cases) {
        EXPECT_EQ(DragonBoss::TimeAttackFor(displayLevel), times) << "display " << displayLevel;
    }
    // The table checks the bare function; this part checks that a dragon in a real fight takes its
    // count from the saved level.
    SetDisplayLevel(50);
    UseDragonFight();
    StartFight();
    EXPECT_EQ(Dragon().dragonBoss->TimeAttack(), 3);
}

TEST_F(BossLevelTest, EveryThirdLandingBurnsTheMapAndBringsAShield) {
    // With 50 hits to take, a few strikes cannot end the fight while the test waits for six
    // landings.
    UseDragonFight(50);
    StartFight();
    LevelBossManager& level = Dragon();
    Change(GameState::IN_GAME);
    auto* player = dynamic_cast<PlayerWithHealth*>(level.Player());
    ASSERT_NE(player, nullptr);
    player->SetCanDie(false);
    const DragonAction& action = *level.GetDragonAction();
    int shieldsBefore = 0;
    for (int landing = 1; landing <= 6; ++landing) {
        // The wait ends on the very frame on which the count reaches this landing, so the attack
        // index and the new shield must already be in place then.
        ASSERT_TRUE(Until([&] { return action.Landings() == landing; }, 6.0f)) << landing;
        const int shields = LivingShields();
        if (landing % 3 == 0) {
            EXPECT_EQ(action.AttackIndex(), DragonAction::AttackFullMapIndex) << landing;
            // Compared with the count at the landing before, because shields nobody picks up stay
            // on the map. Starting from none, the expected counts are 0, 0, 1, 1, 1, 2.
            EXPECT_EQ(shields, shieldsBefore + 1) << "landing " << landing;
        } else {
            EXPECT_EQ(shields, shieldsBefore) << "landing " << landing;
        }
        shieldsBefore = shields;
    }
}

TEST_F(BossLevelTest, TheFireBallAndTheFullMapAttackCostThePlayerHealth) {
    UseDragonFight(50);
    StartFight();
    LevelBossManager& level = Dragon();
    auto* player = dynamic_cast<PlayerWithHealth*>(level.Player());
    ASSERT_NE(player, nullptr);
    Change(GameState::IN_GAME);
    const DragonAction& action = *level.GetDragonAction();
    DragonBoss& dragon = *level.dragonBoss;
    // Stand in front of the dragon on its first landing: its fire ball lands there.
    ASSERT_TRUE(Until([&] { return dragon.CanDie(); }, 2.0f));
    player->SetPosition(dragon.transform().position() + dragon.transform().forward() * 9.0f);
    const int32_t full = player->CurrentHealth();
    ASSERT_TRUE(Until([&] { return player->CurrentHealth() < full; }, 3.0f))
        << "the fire ball missed";
    // Far away and out of its sight, only the full-map attack reaches.
    ASSERT_TRUE(Until([&] { return action.Landings() == 3; }, 12.0f));
    player->SetPosition(dragon.transform().position() - dragon.transform().forward() * 18.0f);
    // Read after the move, so that health lost on the earlier landings does not count.
    const int32_t before = player->CurrentHealth();
    ASSERT_TRUE(Until([&] { return player->CurrentHealth() < before; }, 4.0f))
        << "the full-map attack missed";
    // The wait stops on the first frame with less health, so this also demands that the attack
    // takes its full TimeAttack at once and not spread over several frames.
    EXPECT_EQ(player->CurrentHealth(), before - dragon.TimeAttack());
}

TEST_F(BossLevelTest, FourFightsUseFourHidesAndTheFifthDrawsFromAFullBag) {
    UseDragonFight();
    GameManager& gm = StartFight();
    // A set drops duplicates, so it can reach four entries only if no texture came up twice in the
    // four fights.
    std::set<int32_t> hides = {Dragon().DragonTextureIndex()};
    for (int fight = 2; fight <= 4; ++fight) {
        gm.LoadLevel();
        Frames(3, kDt);
        hides.insert(Dragon().DragonTextureIndex());
    }
    EXPECT_EQ(hides, (std::set<int32_t>{0, 1, 2, 3}));
    // The first four fights have emptied the bag. The fifth fills it with four again and takes
    // one, which leaves the 3 checked below. Which one it takes is open, so the index is tested
    // only for its range.
    gm.LoadLevel();
    Frames(3, kDt);
    EXPECT_GE(Dragon().DragonTextureIndex(), 0);
    EXPECT_LE(Dragon().DragonTextureIndex(), 3);
    const auto left = nlohmann::json::parse(engine::PlayerPrefs::GetString("DragonTextureIndexes"));
    EXPECT_EQ(left.size(), 3u) << "the fifth fight opened a new bag";
}

TEST_F(BossLevelTest, ACorruptHideBagCountsAsAFullOne) {
    expectedLog_.push_back("DragonTextureIndexes");
    // The array has no closing bracket, and it holds an index beyond 3 and a string. It has to be
    // saved before the fight starts, as the texture is drawn while the fight sets up.
    engine::PlayerPrefs::SetString("DragonTextureIndexes", "[7, \"x\"");
    UseDragonFight();
    StartFight();
    const int32_t hide = Dragon().DragonTextureIndex();
    EXPECT_GE(hide, 0);
    EXPECT_LE(hide, 3);
    // parse throws on malformed text, so this also proves that the broken value was replaced by a
    // readable one: four indexes less the one drawn.
    const auto left = nlohmann::json::parse(engine::PlayerPrefs::GetString("DragonTextureIndexes"));
    EXPECT_EQ(left.size(), 3u);
}

TEST_F(BossLevelTest, TheCyclopsStrikesInACycleOfFourWithTheSpecialLast) {
    UseCyclopsFight();
    StartFight();
    LevelMiniBossManager& level = Cyclops_();
    Cyclops& cyclops = *level.cyclops;
    EXPECT_EQ(level.CharacterAliveCount, cyclops.maxHealth + 1);
    // The test never changes to the in-game state, so it makes sure by hand that the cyclops is
    // active.
    cyclops.gameObject().SetActive(true);
    engine::GameObject* trail = cyclops.attackTrailFx.Get();
    ASSERT_NE(trail, nullptr);
    std::vector<int32_t> clips;
    std::vector<bool> trails;
    for (int strike = 0; strike < 5; ++strike) {
        ASSERT_TRUE(Until([&] { return !cyclops.CanNotAttack(); }, 3.0f)) << strike;
        // The index is read before the strike and names the one about to come. The fifth strike
        // has 4 % 4 = 0 and is back at the first.
        EXPECT_EQ(cyclops.CurrentAttackIndex(), Cyclops::FirstAttackIndex + strike % 4);
        cyclops.Attack();
        // The clip and the trail are noted before any frame runs, because the trail is gone again
        // after the strike's impact.
        clips.push_back(cyclops.LastClipIndex());
        trails.push_back(trail->activeSelf());
        Frames(1, kDt);
    }
    EXPECT_EQ(clips, (std::vector<int32_t>{0, 1, 2, 3, 0}));
    EXPECT_EQ(trails, (std::vector<bool>{false, false, false, true, false}));
    ASSERT_TRUE(Until([&] { return !cyclops.CanNotAttack(); }, 3.0f));
    EXPECT_FALSE(trail->activeSelf()) << "the special strike's impact takes its trail away";
}

TEST_F(BossLevelTest, TheCyclopsChasesOnlyWithin30Metres) {
    UseCyclopsFight();
    StartFight();
    Cyclops& cyclops = *Cyclops_().cyclops;
    Character& player = *Level().Player();
    // The two behaviours only give the transition its ends; the test never runs them itself.
    AIPatroller patrol(cyclops);
    AIMoveToPosition chase(cyclops);
    CyclopsChaseTransition transition(patrol, chase);
    cyclops.transform().SetPosition(glm::vec3(0.0f, 0.0f, 15.0f));
    player.SetPosition(glm::vec3(0.0f, 0.0f, -16.0f));  // 31 m
    EXPECT_FALSE(transition.IsConditionFullfilled()) << "the first test only schedules";
    // About 66 frames, a little over a second, so that the scheduled test is due. At 31 m it still
    // has to fail.
    Frames(int(1.1f / kDt), kDt);
    EXPECT_FALSE(transition.IsConditionFullfilled());
    player.SetPosition(glm::vec3(0.0f, 0.0f, -14.0f));  // 29 m
    // No frame has passed since the failed test, so the shorter distance must count at once,
    // without another wait.
    EXPECT_TRUE(transition.IsConditionFullfilled());
}

TEST_F(BossLevelTest, DisplayLevel100SpeedsTheCyclopsAndTheBots) {
    // Level 24 is still at the base speed of 1, and level 1000 gives 3. The value for level 100,
    // checked on the live cyclops below, lies between them.
    EXPECT_FLOAT_EQ(Cyclops::AttackSpeedFor(24), 1.0f);
    EXPECT_FLOAT_EQ(Cyclops::AttackSpeedFor(1000), 3.0f);
    SetDisplayLevel(100);
    const float baseBonus = -0.5f;  // the field's default, which the fixture's levels keep
    UseCyclopsFight();
    StartFight();
    Cyclops& cyclops = *Cyclops_().cyclops;
    ASSERT_NE(cyclops.AliveAnimator(), nullptr);
    // Read from the animator and not from the function, so the test also covers the speed reaching
    // the animation. The bots' bonus below comes to -0.5 + 4 = 3.5.
    EXPECT_FLOAT_EQ(cyclops.AliveAnimator()->GetFloat(Character::AtkSpeedAnimatorHashed()), 1.8f);
    EXPECT_FLOAT_EQ(Level().bonusAISpeed, baseBonus + 4.0f);
}

TEST_F(BossLevelTest, TheReviveCountdownOfTheCyclopsFightKeepsTheHeaderAsItStands) {
    UseCyclopsFight();
    StartFight();
    UILevelInfo* info = ui_->levelInfoDisplay.Get();
    ASSERT_NE(info, nullptr);
    Change(GameState::IN_GAME);
    // The header is hidden by hand so that setting it up again would leave a trace: it would be
    // visible after the change to REVIVE.
    info->Show(false);
    Change(GameState::REVIVE);
    EXPECT_FALSE(info->gameObject().activeSelf()) << "a boss level's header is not set up again";
    // No hit was dealt, so the countdown must leave all of the cyclops's hits in place.
    EXPECT_EQ(Cyclops_().HitsLeft(), Cyclops_().cyclops->maxHealth);
}

}  // namespace
}  // namespace brakko::test
