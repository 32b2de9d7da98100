// Death poses: the template each kill leaves (the rules in their order), a ragdoll at the
// victim's size facing and thrown away from the killer and dressed as the victim, the blood on
// the floor, the pose's end at the victim's renew and at the level's tear-down, the Bunny
// squash that outlives a revive, and the lightning poses by body kind. Real templates from
// content/templates/poses on a real Bullet world.
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/blood_controller.h"
#include "game/characters/bunny_die_pose.h"
#include "game/characters/character_variants.h"
#include "game/characters/die_poser.h"
#include "game/characters/ragdoll_die_poser.h"
#include "game/common/prefab_storage.h"
#include "tests/game/characters/character_fixture.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace brakko::test {
namespace {

// Kills characters in a built level and inspects what is left behind: the chosen template, the
// spawned pose and its life until a renew or a tear-down. SetUp fills the PrefabStorage with the
// default, squash and lightning templates, while GivePoses fills the per-role fields a test needs.
// A role without them falls back to the default pose, so tests call GivePoses for the killer's
// role before the kill. Poses() lists ragdoll-style DiePoser components; the Bunny squash is a
// separate type and has to be searched for on its own.
class DeathPoses : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        BuildLevel();
        store_ = world_.CreateObject("PrefabStorage")->AddComponent<PrefabStorage>();
        store_->DefaultDiePoser = Load("poses/ragdoll_standard.json");
        store_->BunnyDiePoser = Load("poses/squash.json");
        store_->PrefabDieLightingStandard = Load("poses/lightning_standard.json");
        store_->PrefabDieLightingHuggy = Load("poses/lightning_huggy.json");
        store_->PrefabDieLightingMommy = Load("poses/lightning_mommy.json");
    }

    // Takes a path below templates/. A failed load is reported but still returns null, since a
    // fatal gtest assertion cannot be used in a function that returns a value.
    engine::Template* Load(const std::string& path) {
        engine::Template* t = assets_->LoadTemplate("templates/" + path);
        EXPECT_NE(t, nullptr) << path;
        return t;
    }

    // Every role's pose fields as the content's role data names them.
    void GivePoses(Role role) {
        // Data hands out a reference, so these fields change for each character playing the role,
        // not for one body.
        RoleData& d = Data(role);
        d.diePoser = Load("poses/ragdoll_standard.json");
        d.diePoserHuggy = Load("poses/ragdoll_huggy.json");
        d.dieBonusSexy = Load("poses/ragdoll_bonus.json");
        d.dieMommy = Load("poses/ragdoll_mommy.json");
        d.dieBunny = Load("poses/ragdoll_bunny.json");
    }

    // Yaw is measured from +z towards +x, hence atan2(x, z). From the origin to (-3, 0, -2) it
    // gives about -123.7 degrees.
    static float YawTowards(const glm::vec3& from, const glm::vec3& to) {
        return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
    }
    // Degrees in [-180, 180).
    static float Wrap(float a) {
        // fmod keeps the sign of its input, so negative remainders need the other shift: 270 gives
        // 90 and then -90, while -190 gives -10 and then 170. Exactly 180 becomes -180.
        a = std::fmod(a + 180.0f, 360.0f);
        return a < 0.0f ? a + 180.0f : a - 180.0f;
    }

    std::vector<DiePoser*> Poses() {
        std::vector<DiePoser*> found;
        world_.FindObjectsOfType(found);
        return found;
    }

    PrefabStorage* store_ = nullptr;
};

TEST_F(DeathPoses, TheTemplateRulesApplyInOrder) {
    GivePoses(Role::Sword);
    GivePoses(Role::Bunny);
    Character& killer = SpawnBot({0, 0, 0}, Role::Sword);
    Character& plainKiller = SpawnBot({2, 0, 0}, Role::Gunner);  // its data names no pose
    Character& bunnyKiller = SpawnBot({4, 0, 0}, Role::Bunny);
    Character& bot = SpawnBot({6, 0, 0}, Role::Captain);
    Character& bunnyRoleBot = SpawnBot({8, 0, 0}, Role::Bunny);
    Character& mommy = Spawn(Pool().GetCharacterMommy(false), {0, 0, 6}, Role::Mommy);
    Character& huggy = Spawn(Pool().GetCharacterPoppy(false), {2, 0, 6}, Role::Huggy);
    // Body and role vary independently here, so the table can tell which of the two a rule looks
    // at.
    Character& bunnyBody = Spawn(Pool().GetCharacterBunny(false), {4, 0, 6}, Role::Bunny);
    Character& bunnyBodyHuggyRole = Spawn(Pool().GetCharacterBunny(false), {6, 0, 6}, Role::Huggy);
    engine::GameObject* sexyObject = assets_->Instantiate(*Load("characters/bonus.json"));
    Character& sexy = *sexyObject->GetComponent<CharacterSexy>();
    struct Case {
        const char* what;
        const Character* killer;
        const Character* victim;
        DiePoseChoice choice;
    };
    // Several rows match more than one rule and so pin the order: the Mommy victim gets Default
    // when the killer has no diePoser and BunnySquash from a Bunny killer, and reaches her own
    // pose only after both.
    const Case cases[] = {
        {"no killer", nullptr, &bot, DiePoseChoice::Default},
        {"killer without diePoser", &plainKiller, &mommy, DiePoseChoice::Default},
        {"Bunny killer", &bunnyKiller, &mommy, DiePoseChoice::BunnySquash},
        {"Mommy victim", &killer, &mommy, DiePoseChoice::Mommy},
        {"Bunny-role victim in a standard body", &killer, &bunnyRoleBot, DiePoseChoice::Bunny},
        {"Bunny-role victim in a Bunny body (a Huggy too)", &killer, &bunnyBody,
         DiePoseChoice::Bunny},
        {"Huggy victim", &killer, &huggy, DiePoseChoice::Huggy},
        {"Bunny body playing the Huggy", &killer, &bunnyBodyHuggyRole, DiePoseChoice::Huggy},
        {"bonus-level victim", &killer, &sexy, DiePoseChoice::Sexy},
        {"standard victim", &killer, &bot, DiePoseChoice::Own},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiePoser::ChoosePose(c.killer, *c.victim), c.choice) << c.what;
    }
    // The template comes from the killer's role data: the Mommy role was given no poses in this
    // test, the Sword role was.
    EXPECT_EQ(DiePoser::TemplateFor(DiePoseChoice::Mommy, &killer, mommy),
              Data(Role::Sword).dieMommy);
    EXPECT_EQ(DiePoser::TemplateFor(DiePoseChoice::Default, nullptr, bot), store_->DefaultDiePoser);

    // A victim carrying its own pose (the cyclops boss) overrides every rule.
    OwnDiePoser* own = bot.gameObject().AddComponent<OwnDiePoser>();
    // Added after the table because the component would turn the rows that use this bot into Boss.
    own->diePoser = Load("poses/ragdoll_cyclops.json");
    // The Bunny killer would otherwise force the squash, so this shows that the victim's own pose
    // is asked first.
    EXPECT_EQ(DiePoser::ChoosePose(&bunnyKiller, bot), DiePoseChoice::Boss);
    EXPECT_EQ(DiePoser::TemplateFor(DiePoseChoice::Boss, &bunnyKiller, bot), own->diePoser);
}

TEST_F(DeathPoses, AKillLeavesARagdollOfTheVictimsSizeFacingAndThrownAwayFromTheKiller) {
    GivePoses(Role::Sword);
    Character& killer = SpawnBot({-3, 0, -2}, Role::Sword);
    Character& victim = SpawnBot({0, 0, 0}, Role::Captain);
    // Size and skin are changed before the death, so a pose left at template defaults would fail
    // the checks below.
    victim.SetScale(2.0f);
    victim.SkinCharater()->ChangeSkin(5);
    victim.Die(&killer);

    const std::vector<DiePoser*> poses = Poses();
    ASSERT_EQ(poses.size(), 1u);
    auto* pose = dynamic_cast<RagdollDiePoser*>(poses[0]);
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->decendent.Get(), &victim);
    EXPECT_EQ(pose->transform().localScale(), glm::vec3(2.0f));
    // The pose faces the killer. The difference is wrapped because the two yaws may name the same
    // direction a full turn apart, such as 236.3 and -123.7.
    EXPECT_NEAR(Wrap(pose->transform().eulerAngles().y -
                     YawTowards(victim.transform().position(), killer.transform().position())),
                0.0f, 0.5f);
    EXPECT_EQ(pose->skinChanger->Skin(), victim.SkinCharater()->Skin());
    EXPECT_EQ(pose->Joints().size(), 5u);

    // The torso leaves the killer behind and the joints keep the limbs with it.
    engine::GameObject* body = nullptr;
    engine::GameObject* head = nullptr;
    for (int i = 0; i < pose->transform().childCount(); ++i) {
        engine::GameObject& child = pose->transform().GetChild(i)->gameObject();
        // The loop looks at direct children of the pose and keeps the earlier find when a name
        // does not match.
        body = child.name() == "body" ? &child : body;
        head = child.name() == "head" ? &child : head;
    }
    ASSERT_NE(body, nullptr);
    ASSERT_NE(head, nullptr);
    const glm::vec3 from = killer.transform().position();
    const float before = glm::distance(body->transform().position(), from);
    RunFrames(30);
    // Distance from the killer, not a fixed axis, is what shows the direction of the throw.
    EXPECT_GT(glm::distance(body->transform().position(), from), before + 0.5f);
    EXPECT_LT(glm::distance(head->transform().position(), body->transform().position()), 3.0f);

    // The blood pool lies on the floor and has grown once the pour and its delay are over.
    engine::GameObject* blood = pose->bloodController->blood.Get();
    ASSERT_NE(blood, nullptr);
    RunFrames(150);
    EXPECT_NEAR(blood->transform().position().y, 0.0f, 0.01f);
    EXPECT_NEAR(blood->transform().localScale().x, BloodController::kPoolWidth, 1e-3f);

    // Once at rest it lies still outside the simulation.
    RunFrames(int(kRestSeconds * 60.0f) - 180 + 2);
    // The wait subtracts the 30 and 150 frames already run, so this moment lies about two frames
    // past kRestSeconds at 60 frames a second.
    const glm::vec3 rest = body->transform().position();
    EXPECT_FALSE(body->GetComponent<engine::Rigidbody>()->enabled());
    RunFrames(60);
    // Exact equality is intended: with the rigidbody disabled, even a tiny drift would mean the
    // body is still simulated.
    EXPECT_EQ(body->transform().position(), rest);
}

TEST_F(DeathPoses, BloodOverNothingStaysInvisible) {
    Character& victim = SpawnBot({0, 0, 0}, Role::Captain);
    // Moved after spawning, so the death happens with no floor below for the blood to land on.
    victim.transform().SetPosition({100.0f, 0.0f, 100.0f});  // off the floor
    victim.Die(nullptr);
    ASSERT_EQ(Poses().size(), 1u);
    RunFrames(150);
    // The blood object still exists, and its zero scale is what keeps it unseen, after the same
    // 150 frames that let a pool grow in the test above.
    EXPECT_EQ(Poses()[0]->bloodController->blood->transform().localScale(), glm::vec3(0.0f));
}

TEST_F(DeathPoses, ARenewedVictimsPoseGoesAndNoLongerListens) {
    Character& player = SpawnPlayer({0, 0, 0}, Role::Captain);
    player.Die(nullptr);
    ASSERT_EQ(Poses().size(), 1u);
    // The Ref turns false once the pose is destroyed, where a raw pointer would dangle.
    engine::Ref<DiePoser> pose(Poses()[0]);
    player.Revive();
    // The result is looked at after a frame has run, which gives the destruction time to take
    // effect.
    RunFrames(1);
    EXPECT_FALSE(pose);
    EXPECT_TRUE(Poses().empty());
    // A second renew finds nobody listening (a stale handler would reach a destroyed pose).
    player.Renew(true);
    RunFrames(1);

    // The level's tear-down clears what is left.
    SpawnBot({3, 0, 0}).Die(nullptr);
    ASSERT_EQ(Poses().size(), 1u);
    // The return value counts the poses removed, here the single one left by the new bot.
    EXPECT_EQ(DiePoser::DestroyAllPoses(), 1);
    RunFrames(1);
    EXPECT_TRUE(Poses().empty());
}

TEST_F(DeathPoses, ABunnysVictimLeavesAFlatCopyThatOutlivesItsReviveUntilTheLevelEnds) {
    GivePoses(Role::Bunny);
    Character& bunny = SpawnBot({0, 0, 3}, Role::Bunny);
    Character& player = SpawnPlayer({0, 0, 0}, Role::Captain);
    // The player starts facing +x while the Bunny stands at +z, so ending at yaw 0 proves that the
    // death turned the victim.
    player.transform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    player.Die(&bunny);
    EXPECT_NEAR(Wrap(player.transform().eulerAngles().y), 0.0f, 0.5f) << "turned to the Bunny";
    EXPECT_TRUE(Poses().empty()) << "no ragdoll, and nothing returned";
    std::vector<BunnyDiePose*> squashes;
    world_.FindObjectsOfType(squashes);
    ASSERT_EQ(squashes.size(), 1u);
    BunnyDiePose& squash = *squashes[0];
    ASSERT_TRUE(squash.model);
    EXPECT_FLOAT_EQ(squash.modelParent->transform().localScale().x, BunnyDiePose::kFlatWidth);
    // Compares material pointers: the flat copy shares the victim's material rather than wearing
    // one that merely looks alike.
    EXPECT_EQ(squash.model->GetComponentInChildren<engine::MeshRenderer>()->sharedMaterial(),
              player.SkinCharater()->SkinnedBodyMeshRenderer()->sharedMaterial());
    RunFrames(170);  // the tip-over is done after 2.5 s
    // The absolute value accepts a tip-over to either side.
    EXPECT_NEAR(std::fabs(Wrap(squash.modelParent->transform().localEulerAngles().z)), 90.0f, 1.0f);

    player.Revive();
    RunFrames(5);
    // Cleared before each new search so that pointers from the previous one cannot be counted
    // again.
    squashes.clear();
    world_.FindObjectsOfType(squashes);
    EXPECT_EQ(squashes.size(), 1u) << "the squashed copy stays beside the revived player";
    // This also removes the squash, although Poses() does not list it, which makes it the end of a
    // copy that a revive leaves alone.
    DiePoser::DestroyAllPoses();
    RunFrames(1);
    squashes.clear();
    world_.FindObjectsOfType(squashes);
    EXPECT_TRUE(squashes.empty());
}

TEST_F(DeathPoses, LightningPosesFollowTheBodyKindAndRestoreTheTimeScale) {
    struct Case {
        Character* victim;
        engine::Template* pose;
    };
    Character& bot = SpawnBot({0, 0, 0}, Role::Captain);
    Character& huggy = Spawn(Pool().GetCharacterPoppy(false), {3, 0, 0}, Role::Huggy);
    Character& mommy = Spawn(Pool().GetCharacterMommy(false), {6, 0, 0}, Role::Mommy);
    const Case cases[] = {{&bot, store_->PrefabDieLightingStandard},
                          {&huggy, store_->PrefabDieLightingHuggy},
                          {&mommy, store_->PrefabDieLightingMommy}};
    for (const Case& c : cases) {
        // Slowed again for each victim, so each spawn has to bring the scale back to 1 itself.
        engine::Time::SetTimeScale(0.3f);
        c.victim->transform().SetEulerAngles(glm::vec3(0.0f, 40.0f, 0.0f));
        DiePoser* pose = DiePoser::SpawnDiePoserLighting(*c.victim);
        ASSERT_NE(pose, nullptr);
        // The spawned object carries its template root's name, which is how the test tells which
        // template was used.
        EXPECT_EQ(pose->gameObject().name(),
                  c.pose->root() != nullptr ? c.pose->root()->name() : std::string());
        // The pose takes over the victim's own yaw of 40 degrees, as there is no killer to face.
        EXPECT_NEAR(Wrap(pose->transform().eulerAngles().y - 40.0f), 0.0f, 0.5f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

}  // namespace
}  // namespace brakko::test
