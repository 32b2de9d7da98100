// What a strike and a kill look like: every landed strike sprays sparks on the striker's side
// of the victim, every death leaves a pooled burst; only the player's kills kick the field of
// view, and they and the hits the player takes shake the picture without moving the camera;
// a hit on the player flashes the screen's edge, hardest at the last blow. Each effect ends by
// itself and leaves the camera as it was.
#include "game/match/kill_feedback.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object_pool.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/characters/player_with_health.h"
#include "game/common/camera_shake.h"
#include "game/common/cooldown_sprite.h"
#include "game/common/fx_emitter.h"
#include "game/ui/hud/damage_flash.h"
#include "tests/game/characters/character_fixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace brakko::test {
namespace {

// Drives real Character kills and reads what they leave on the camera, the shake, the particle
// systems and the screen flash. SetUp puts the camera, shake and feedback on one object and
// instantiates the shared emitters, since the sparks come from a common system looked up by kind.
// Some values are read straight after the blow, at their peak, and others after a number of
// frames, when they must have faded, so the frame counts between checks matter.
class KillFeedbackTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        BuildLevel();
        ASSERT_NE(Gm().CurrentLevelManager(), nullptr);
        eye_ = world_.CreateObject("Main Camera");
        eye_->transform().SetPosition({0, 1.6f, -4});
        camera_ = eye_->AddComponent<engine::Camera>();
        // The resting value that the kick starts from and has to return to.
        camera_->fieldOfView = 60.0f;
        shake_ = eye_->AddComponent<CameraShake>();
        feedback_ = eye_->AddComponent<KillFeedback>();
        feedback_->killBurst = assets_->LoadTemplate("templates/effects/kill_burst.json");
        ASSERT_NE(feedback_->killBurst, nullptr);
        const engine::Template* emitters =
            assets_->LoadTemplate("templates/effects/shared_emitters.json");
        ASSERT_NE(emitters, nullptr);
        engine::Instantiate(*emitters, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr);
        // The lookup can find the system because the emitters were instantiated just above.
        sparks_ = FxEmitter::Particles(FxKind::HitSparks);
        ASSERT_NE(sparks_, nullptr);
    }
    // Counts the bursts now playing. One that has gone back to the pool is inactive and drops out;
    // the condition adds 1 or 0.
    int Bursts() {
        std::vector<engine::ParticleSystem*> found;
        world_.FindObjectsOfType<engine::ParticleSystem>(found);
        int n = 0;
        for (const engine::ParticleSystem* p : found) {
            n += p->gameObject().name() == "KillBurst" && p->gameObject().activeInHierarchy();
        }
        return n;
    }
    // Where the sparks are now: the centre of their quads.
    glm::vec3 SparksAt() {
        // The mesh is rebuilt first so that its bounds describe the present particles. Fixed world
        // axes serve as the quads' right and up, so no camera has to be rendered.
        sparks_->BuildQuads(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
        return sparks_->mesh().bounds().center;
    }
    // One matrix is what the picture is drawn with, the other follows the camera's transform. They
    // differ only while a shake is applied, and the exact comparison means a settled shake must
    // leave no remainder.
    bool PictureJolted() const {
        return camera_->renderViewMatrix() != camera_->worldToCameraMatrix();
    }

    engine::GameObject* eye_ = nullptr;
    engine::Camera* camera_ = nullptr;
    CameraShake* shake_ = nullptr;
    KillFeedback* feedback_ = nullptr;
    engine::ParticleSystem* sparks_ = nullptr;
};

TEST_F(KillFeedbackTest, StrikesSparkDeathsBurstAndThePlayersKillsKickAndShake) {
    Character& player = SpawnPlayer({0, 0, 0});
    // The bots stand 3 units to either side of the player, which puts 6 units between striker and
    // victim in the first kill.
    Character& bot = SpawnBot({3, 0, 0});
    Character& other = SpawnBot({-3, 0, 0});
    const glm::vec3 eyeAt = eye_->transform().position();
    const glm::quat eyeTurn = eye_->transform().rotation();

    bot.Kill(other);
    EXPECT_EQ(Bursts(), 1);
    EXPECT_GE(sparks_->particleCount(), feedback_->sparkCount);
    const glm::vec3 spark = SparksAt();
    EXPECT_NEAR(spark.y, 1.0f, 0.2f) << "at the body, not the feet";
    // The victim is 6 units from the striker, so sparks nearer than that lie on the striker's
    // side. Their height only adds to the distance, so it cannot make the check pass by itself.
    EXPECT_LT(glm::distance(spark, bot.transform().position()),
              glm::distance(other.transform().position(), bot.transform().position()))
        << "on the striker's side of the victim";
    EXPECT_EQ(feedback_->kickLeft(), 0.0f) << "a bot's kill does not move the player's view";
    EXPECT_EQ(shake_->strength(), 0.0f);
    EXPECT_EQ(camera_->fieldOfView, 60.0f);

    player.Kill(bot);
    EXPECT_EQ(Bursts(), 2);
    // The kick and the shake reach the camera in the frame update, not inside Kill.
    RunFrames(1);
    EXPECT_GT(camera_->fieldOfView, 60.0f);
    EXPECT_GT(shake_->strength(), 0.0f);
    EXPECT_TRUE(PictureJolted());
    EXPECT_EQ(eye_->transform().position(), eyeAt) << "the shake moves the picture, not the eye";
    EXPECT_EQ(eye_->transform().rotation(), eyeTurn);
    // A second kill during the kick restarts it from the same resting view.
    player.Kill(other);
    // About a second, long enough for the kick, the shake and the sparks to end but not required
    // to end the bursts, which get a further second below.
    RunFrames(60);
    EXPECT_EQ(feedback_->kickLeft(), 0.0f);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 60.0f);
    EXPECT_EQ(shake_->strength(), 0.0f);
    EXPECT_FALSE(PictureJolted()) << "the picture settles where the camera is";
    EXPECT_EQ(sparks_->particleCount(), 0) << "sparks are gone in a moment";
    RunFrames(60);
    EXPECT_EQ(Bursts(), 0) << "the bursts end their own lives";
    auto* pool = world_.GetSystem<engine::ObjectPool>();
    EXPECT_EQ(pool->AvailableCount(feedback_->killBurst), 2u) << "back in the pool, for reuse";
}

TEST_F(KillFeedbackTest, AHitOnThePlayerShakesHarderAndFlashesTheEdgeHardestAtTheLastBlow) {
    engine::GameObject* edge = world_.CreateObject("DamageFlash");
    edge->AddComponent<engine::RawImage>();
    auto* flash = edge->AddComponent<DamageFlash>();
    // Nothing in this test assigns a texture, so a nonzero handle shows that DamageFlash supplied
    // it.
    ASSERT_NE(edge->GetComponent<engine::RawImage>()->texture, 0u) << "the vignette is drawn";

    engine::GameObject* o = world_.CreateObject("Player");
    engine::GameObject* alive = world_.CreateObject("Alive");
    alive->transform().SetParent(&o->transform());
    // Built by hand because the test needs a player that survives a hit. The alive object and the
    // health bar are wired up before Renew is called.
    auto* hero = o->AddComponent<PlayerWithHealth>();
    hero->aliveCharacter = alive;
    engine::GameObject* bar = world_.CreateObject("Bar");
    hero->heathBar = bar->AddComponent<CooldownSprite>();
    hero->heathBar->cooldownBar = bar->AddComponent<engine::Image>();
    hero->Renew(true);
    hero->SetIsPlayer(true);
    Character& bot = SpawnBot({3, 0, 0});
    Character& other = SpawnBot({-3, 0, 0});

    bot.Kill(other);
    EXPECT_EQ(flash->alpha(), 0.0f) << "only the player's hits flash";

    bot.Kill(*hero);
    ASSERT_TRUE(hero->IsAlive());
    // Read before any frame runs, while the flash and the shake are still at full strength.
    EXPECT_FLOAT_EQ(flash->alpha(), flash->hitAlpha);
    EXPECT_FLOAT_EQ(shake_->strength(), feedback_->hitShake);
    EXPECT_GT(feedback_->hitShake, feedback_->killShake) << "taking a hit jolts more";
    // Twenty frames fall in the middle of the fade; the forty after them must finish it.
    RunFrames(20);
    EXPECT_GT(flash->alpha(), 0.0f);
    EXPECT_LT(flash->alpha(), flash->hitAlpha) << "fading";
    RunFrames(40);
    EXPECT_EQ(flash->alpha(), 0.0f);
    EXPECT_EQ(shake_->strength(), 0.0f);

    // With one point of health left, the next blow is the last one and takes the death branch of
    // the flash.
    hero->SetCurrentHealth(1);
    bot.Kill(*hero);
    EXPECT_FALSE(hero->IsAlive());
    EXPECT_FLOAT_EQ(flash->alpha(), flash->deathAlpha);
    RunFrames(60);
    EXPECT_EQ(flash->alpha(), 0.0f);
}

}  // namespace
}  // namespace brakko::test
