// The appearance of real characters from the real templates and catalogue: saved and dealt
// skins, hats, the squid dolls, the held weapon model of every role with its attack sound, the
// Imposter's tongue, pets following their owner, and saved ids past the catalogue.
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/common/prefab_storage.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_manager.h"
#include "game/progression/data_texture_skin.h"
#include "game/appearance/pet_controller.h"
#include "game/appearance/skin_changer.h"
#include "game/weapons/role_data.h"
#include "game/weapons/tongue_stretcher.h"
#include "game/weapons/trap.h"
#include "game/weapons/weapon_user.h"
#include "tests/game/characters/character_fixture.h"

#include <filesystem>

namespace brakko::test {
namespace {

// Spawns characters on the character fixture, dresses them through SkinChanger or the saved
// equipment ids, and checks the resulting materials, hats, weapons, tongue and pet. SetUp adds
// what a dressed character draws on: role skills and weapon models, the skin table, the trap and
// hat templates, and sound. Tests call BuildLevel before spawning anything. Look() reaches the
// appearance of a spawned character, while Bare() makes one without a character for checks that
// need hundreds. Ids saved before a spawn are picked up by it, and ids saved afterwards reach the
// living player.
class AppearanceTest : public CharacterTest {
protected:
    void SetUp() override {
        // The base fixture goes first because everything below uses its world, assets, saved data
        // and role assets.
        CharacterTest::SetUp();
        mixer_ = world_.AddSystem(std::make_unique<engine::AudioMixer>());
        world_.AddSystem(std::make_unique<engine::TweenManager>());
        // The content's skills and weapon models on the fixture's role assets.
        for (const auto& entry :
             std::filesystem::directory_iterator(BRAKKO_CONTENT_DIR "/data/roles")) {
            auto* file = assets_->Load<RoleData>("data/roles/" + entry.path().filename().string());
            ASSERT_NE(file, nullptr) << entry.path();
            // The role written inside the file picks the slot, not the file's name. Only the skill
            // and the weapons are copied over, so the fixture's other values for that role stay in
            // force.
            RoleData& mine = *roleDatas_[size_t(file->role)];
            mine.skill = file->skill;
            mine.weapons = file->weapons;
        }
        data_->DataTextureSkin =
            assets_->Load<DataTextureSkin>("data/appearance/texture_skin.json");
        ASSERT_NE(data_->DataTextureSkin, nullptr);
        engine::GameObject* store = world_.CreateObject("PrefabStorage");
        PrefabStorage* p = store->AddComponent<PrefabStorage>();
        p->Trap = assets_->LoadTemplate("templates/weapons/trap.json");
        // Hats are pushed in the order of TypeHat, so position i holds the template of TypeHat(i).
        // The file name comes from ToString, which means a renamed hat needs a renamed template.
        for (int i = 0; i < kTypeHatCount; ++i) {
            p->Hats.push_back(assets_->LoadTemplate(std::string("templates/hats/") +
                                                    ToString(TypeHat(i)) + ".json"));
        }
        // The folder is set before the SoundData component is added, so it is in place whenever
        // that component first looks for its clips.
        SoundData::SetSoundFolder(BRAKKO_SOUND_DIR);
        engine::GameObject* sound = world_.CreateObject("SoundManager");
        sound->AddComponent<SoundData>();
        sound->AddComponent<SoundManager>();
    }

    void TearDown() override {
        CharacterTest::TearDown();
        // The instance is static and would otherwise carry over from this test's world into the
        // next test.
        SoundManager::SetInstance(nullptr);
    }

    // The pointer is dereferenced unchecked, so the character must already have its appearance.
    static SkinChanger& Look(Character& c) { return *c.SkinCharater(); }

    // A bare appearance with a hat anchor and the two dolls, no owner.
    SkinChanger& Bare() {
        engine::GameObject* o = world_.CreateObject("Look");
        SkinChanger* look = o->AddComponent<SkinChanger>();
        engine::GameObject* anchor = world_.CreateObject("HatAnchor");
        anchor->transform().SetParent(&o->transform(), false);
        look->hatParentPosition = anchor;
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* doll = world_.CreateObject("Doll");
            // The dolls start hidden, so a visible one must have been switched on later.
            doll->SetActive(false);
            look->listObjSkinSquidDolls.push_back(doll);
        }
        return *look;
    }

    engine::AudioMixer* mixer_ = nullptr;
};

TEST_F(AppearanceTest, AFreshPlayerWearsSkinZeroAndSavesIt) {
    BuildLevel();
    // An id of -1 means nothing has been equipped yet. Without this precondition the saved 0 below
    // could be left from earlier.
    ASSERT_EQ(data_->GetIdEquipSkin(TypeEquipment::SKIN), -1);
    Character& player = SpawnPlayer({0, 0, 0});
    EXPECT_EQ(Look(player).Skin(), Skin::COLOR_RED);
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::SKIN), 0);
    EXPECT_EQ(Look(player).MeshHat(), nullptr);
    // The body wears the skin's textured material.
    engine::MeshRenderer* body = Look(player).SkinnedBodyMeshRenderer();
    ASSERT_NE(body, nullptr);
    // The pointers are compared: the body must share the table's own material, not wear an equal
    // copy.
    EXPECT_EQ(body->sharedMaterial(), data_->DataTextureSkin->MaterialOf(Skin::COLOR_RED).get());
    EXPECT_NE(body->sharedMaterial()->mainTexture(), nullptr);

    // Equipping dresses the player at once.
    data_->SetIdEquipSkin(TypeEquipment::SKIN, int32_t(Skin::SKIN_NINJA));
    data_->SetIdEquipSkin(TypeEquipment::HAT, int32_t(TypeHat::Santa));
    // No frame runs between equipping and these reads, so the new look has to be applied inside
    // the setter call.
    EXPECT_EQ(Look(player).Skin(), Skin::SKIN_NINJA);
    ASSERT_NE(Look(player).MeshHat(), nullptr);
    EXPECT_EQ(Look(player).IdHat(), int32_t(TypeHat::Santa));
}

TEST_F(AppearanceTest, BotsNeverWearSkinZeroAndAboutHalfWearAHat) {
    BuildLevel();
    // A fixed seed makes the hat count repeatable from run to run.
    engine::Random::Seed(5);
    int hats = 0;
    constexpr int kBots = 400;
    for (int i = 0; i < kBots; ++i) {
        SkinChanger& look = Bare();
        look.Init(false);
        EXPECT_NE(look.Skin(), Skin::COLOR_RED);
        // The comparison adds 1 for a look with a hat and 0 for one without.
        hats += look.MeshHat() != nullptr;
        engine::Destroy(&look.gameObject());
        // A cycle of bot skins has 39 entries, so the bag is cleared after deals 39, 78, 117 and
        // so on, at i = 38, 77, 116.
        if (i % 39 == 38) {
            data_->ClearListIdSkin();
        }
    }
    // With 400 looks the count must lie strictly between 160 and 240. For an even chance the mean
    // is 200 and the standard deviation 10, so the band is four deviations wide on each side.
    EXPECT_GT(hats, kBots * 2 / 5);
    EXPECT_LT(hats, kBots * 3 / 5);
}

TEST_F(AppearanceTest, OnlyTheSquidDollSkinShowsTheDolls) {
    BuildLevel();
    SkinChanger& look = Look(SpawnBot({0, 0, 0}));
    // An empty list would let both loops below pass without checking a single doll.
    ASSERT_EQ(look.listObjSkinSquidDolls.size(), 2u);
    look.ChangeSkin(int32_t(Skin::SKIN_SQUID_DOLL));
    for (auto& doll : look.listObjSkinSquidDolls) {
        EXPECT_TRUE(doll->activeSelf());
    }
    // Another squid skin must turn the dolls off again, so the test covers the switch back as well
    // as the neighbouring case.
    look.ChangeSkin(int32_t(Skin::SKIN_SQUID_PLAYER));
    for (auto& doll : look.listObjSkinSquidDolls) {
        EXPECT_FALSE(doll->activeSelf());
    }
}

TEST_F(AppearanceTest, PetAndSkillEquipmentLeaveTheModelAsItIs) {
    BuildLevel();
    SkinChanger& look = Look(SpawnBot({0, 0, 0}));
    look.ChangeSkin(int32_t(Skin::SKIN_IRON));
    look.ChangeHat(int32_t(TypeHat::CORONA));
    // The objects themselves are remembered, so even rebuilding an identical hat, material or
    // weapon would be caught.
    const engine::GameObject* hat = look.MeshHat();
    const engine::Material* body = look.SkinnedBodyMeshRenderer()->sharedMaterial();
    const WeaponUser* weapon = look.Weapon();
    for (TypeEquipment type : {TypeEquipment::PET, TypeEquipment::SKILL}) {
        // This overload takes the equipment type along with the id, and for these two types it
        // must not use the id on the model at all.
        look.ChangeSkin(type, 3);
        EXPECT_EQ(look.Skin(), Skin::SKIN_IRON);
        EXPECT_EQ(look.MeshHat(), hat);
        EXPECT_EQ(look.IdHat(), int32_t(TypeHat::CORONA));
        EXPECT_EQ(look.SkinnedBodyMeshRenderer()->sharedMaterial(), body);
        EXPECT_EQ(look.Weapon(), weapon);
    }
}

TEST_F(AppearanceTest, ActiveWeaponZeroHidesAndTrapWithoutItsMeshShowsHandsAndTrap) {
    BuildLevel();
    Character& trapper = SpawnBot({0, 0, 0}, Role::Trapper);
    SkinChanger& look = Look(trapper);
    ASSERT_EQ(look.Skill(), Skill::TRAP);
    ASSERT_NE(look.Weapon(), nullptr);
    // The trapper holds the trap itself, which its traps are thrown from.
    EXPECT_NE(dynamic_cast<Trap*>(trapper.HeldWeaponModel()), nullptr);
    EXPECT_EQ(trapper.HeldWeaponTemplate(), Data(Role::Trapper).weapons[0].model);
    // The slot has to be empty, or the call below would not exercise the case of a missing mesh.
    ASSERT_FALSE(look.listMeshRenderSkills[6]);
    engine::GameObject& hand = look.SkinnedHandMeshRenderer()->gameObject();
    // The hand is hidden first, so its being visible afterwards can only come from ActiveWeapon.
    hand.SetActive(false);
    look.ActiveWeapon(6);
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_TRUE(look.Weapon()->gameObject().activeSelf());
    look.ActiveWeapon(0);
    EXPECT_FALSE(look.Weapon()->gameObject().activeSelf());
}

TEST_F(AppearanceTest, AStrikeOfEveryRoleSoundsItsClipAndShowsItsWeapon) {
    BuildLevel();
    // The attackers in this test are bots, so bot attacks are allowed before the first strike.
    Level().canAIAttack = true;
    for (int r = 0; r < kRoleCount; ++r) {
        const Role role = Role(r);
        SCOPED_TRACE(ToString(role));
        // Characters stand 3 units apart along x: role 0 at -15, role 5 at 0. Earlier ones stay in
        // the level, and the spacing keeps them from sharing a spot.
        Character& c = SpawnBot({float(r) * 3.0f - 15.0f, 0, 0}, role);
        SkinChanger& look = Look(c);
        ASSERT_NE(look.Weapon(), nullptr);
        EXPECT_EQ(look.WeaponTypeEquipped(), look.Weapon()->weaponType);
        RunFrames(2);
        c.Attack();
        // A refused attack ends the test here, since the sound and weapon checks below say
        // something only about a strike under way.
        ASSERT_TRUE(c.IsAttacking());
        EXPECT_TRUE(c.audioSource->isPlaying());
        EXPECT_NE(c.audioSource->clip(), nullptr);
        RunFrames(3);
        // The weapon clips show the model, except the bite, whose jaw stays hidden.
        EXPECT_EQ(look.Weapon()->gameObject().activeInHierarchy(), role != Role::Imposter);
    }
}

TEST_F(AppearanceTest, ThePlayersImposterLashesAVisibleTongueAhead) {
    BuildLevel();
    Character& player = SpawnPlayer({0, 0, 0}, Role::Imposter);
    // The yaw of 90 degrees turns the player towards +x, so the tongue's reach can be read from x
    // and its sideways error from z.
    player.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    TongueStretcher& tongue = *player.tongueStretcher;
    ASSERT_TRUE(tongue.rootTransform);
    ASSERT_TRUE(tongue.leafTransform);
    // The counter is static and may already have been raised by other strikes, so the test
    // compares it with its earlier value and not with 1.
    const uint64_t strikes = uint64_t(Character::PlayerStrikes().voiced);
    player.Attack();
    EXPECT_EQ(uint64_t(Character::PlayerStrikes().voiced), strikes + 1);
    EXPECT_TRUE(tongue.gameObject().activeInHierarchy());
    // At 60 frames a second, 33 frames are 0.55 s, just beyond the moment of full reach.
    RunFrames(33);  // fully out at 0.5 s
    const glm::vec3 root = tongue.rootTransform->transform().position();
    const glm::vec3 tip = tongue.leafTransform->transform().position();
    EXPECT_GT(tongue.rootTransform->transform().localScale().x, 0.9f);
    // Facing +x, the tip is far ahead of the mouth.
    EXPECT_GT(tip.x - root.x, 5.0f);
    EXPECT_LT(std::abs(tip.z - root.z), 1.0f);
    // Some 1.55 s after the strike began, the tongue must be hidden and the attack over, so that
    // neither lingers.
    RunFrames(60);
    EXPECT_FALSE(tongue.gameObject().activeInHierarchy());
    EXPECT_FALSE(player.IsAttacking());
}

TEST_F(AppearanceTest, APetHurriesWhenFarBehindAndFollowsItsOwner) {
    BuildLevel();
    // A controller outside the world is enough here, since SpeedAt is checked as plain arithmetic.
    // With a first argument of 5, raising the second from 3 to 6 doubles the result from 4 to 8.
    // With the second at 3, a first argument of 12 gives its half, 6, while 5 gives 4 and not 2.5.
    PetController speeds;
    EXPECT_FLOAT_EQ(speeds.SpeedAt(5.0f, 6.0f), 8.0f);
    EXPECT_FLOAT_EQ(speeds.SpeedAt(5.0f, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(speeds.SpeedAt(12.0f, 3.0f), 6.0f);

    // The pet's id is saved before the spawn, because the spawn is what creates the pet.
    data_->SetIdEquipSkin(TypeEquipment::PET, 2);
    Character& player = SpawnPlayer({0, 0, 0});
    PetController* pet = player.GetPetController();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->id, 2);
    EXPECT_NEAR(glm::distance(pet->transform().position(), player.transform().position()), 3.0f,
                0.3f);
    // The owner jumps about 11.3 units along the diagonal. The pet starts at most 3.3 from the old
    // spot, so one that stayed put would end about 8 units away or more, well outside the limit of
    // 4.5.
    player.SetPosition({8.0f, 0.0f, 8.0f});
    RunFrames(240);
    EXPECT_LT(glm::distance(pet->transform().position(), player.transform().position()), 4.5f);
}

TEST_F(AppearanceTest, SavedIdsPastTheCatalogueAreWornAsNone) {
    BuildLevel();
    expectedLog_ = {"the saved skin 99", "the saved hat 500"};
    // Both ids are stored without complaint from the setter's caller and are judged when worn:
    // skins end at 39 and hats at 23.
    data_->SetIdEquipSkin(TypeEquipment::SKIN, 99);
    data_->SetIdEquipSkin(TypeEquipment::HAT, 500);
    Character& player = SpawnPlayer({0, 0, 0});
    // The two fall back differently: a bad skin id gives skin 0, since a body needs some skin,
    // while a bad hat id gives no hat.
    EXPECT_EQ(Look(player).Skin(), Skin::COLOR_RED);
    EXPECT_EQ(Look(player).MeshHat(), nullptr);
    EXPECT_EQ(Logged("warning", "the saved skin 99"), 1);
    EXPECT_EQ(Logged("warning", "the saved hat 500"), 1);
}

}  // namespace
}  // namespace brakko::test
