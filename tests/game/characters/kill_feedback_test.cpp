// What a kill looks like: every kill leaves the burst where the victim stood; only the player's
// kills kick the camera's field of view, which is back where it was once the kick is over.
#include "game/match/kill_feedback.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "tests/game/characters/character_fixture.h"

#include <gtest/gtest.h>

namespace brakko::test {
namespace {

class KillFeedbackTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        BuildLevel();
        ASSERT_NE(Gm().CurrentLevelManager(), nullptr);
    }
    int Bursts() {
        std::vector<engine::ParticleSystem*> found;
        world_.FindObjectsOfType<engine::ParticleSystem>(found);
        int n = 0;
        for (const engine::ParticleSystem* p : found) {
            n += p->gameObject().name() == "KillBurst" ? 1 : 0;
        }
        return n;
    }
};

TEST_F(KillFeedbackTest, EveryKillBurstsAndOnlyThePlayersKicksTheView) {
    engine::GameObject* eye = world_.CreateObject("Main Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    auto* feedback = eye->AddComponent<KillFeedback>();
    feedback->killBurst = assets_->LoadTemplate("templates/effects/kill_burst.json");
    ASSERT_NE(feedback->killBurst, nullptr);

    Character& player = SpawnPlayer({0, 0, 0});
    Character& bot = SpawnBot({3, 0, 0});
    Character& other = SpawnBot({-3, 0, 0});

    Character::OnKill.Raise(bot, other);
    EXPECT_EQ(Bursts(), 1);
    EXPECT_EQ(feedback->kickLeft(), 0.0f) << "a bot's kill does not move the player's view";
    EXPECT_EQ(camera->fieldOfView, 60.0f);

    Character::OnKill.Raise(player, bot);
    EXPECT_EQ(Bursts(), 2);
    RunFrames(1);
    EXPECT_GT(camera->fieldOfView, 60.0f);
    // A second kill during the kick restarts it from the same resting view.
    Character::OnKill.Raise(player, other);
    RunFrames(60);
    EXPECT_EQ(feedback->kickLeft(), 0.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    RunFrames(90);
    EXPECT_EQ(Bursts(), 0) << "the bursts end their own lives";
}

}  // namespace
}  // namespace brakko::test
