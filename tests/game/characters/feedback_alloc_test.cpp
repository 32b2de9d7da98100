// The feedback of a busy match allocates nothing once warm: strikes spraying sparks, deaths
// bursting from the effect pool, the view kick and shake, the damage flash, coins glinting
// and popping, all at once, frame after frame.
#include "engine/render/camera.h"
#include "engine/scene/object_pool.h"
#include "engine/ui/raw_image.h"
#include "game/common/camera_shake.h"
#include "game/common/effect_pool.h"
#include "game/match/kill_feedback.h"
#include "game/ui/hud/damage_flash.h"
#include "tests/game/characters/character_fixture.h"
#include "tests/support/alloc_counter.h"

#include <gtest/gtest.h>

namespace brakko::test {
namespace {

class FeedbackAlloc : public CharacterTest {};

TEST_F(FeedbackAlloc, ABusyMatchsEffectsAllocateNothingOnceWarm) {
    BuildLevel();
    engine::GameObject* eye = world_.CreateObject("Main Camera");
    eye->AddComponent<engine::Camera>();
    eye->AddComponent<CameraShake>();
    auto* feedback = eye->AddComponent<KillFeedback>();
    feedback->killBurst = assets_->LoadTemplate("templates/effects/kill_burst.json");
    engine::Instantiate(*assets_->LoadTemplate("templates/effects/shared_emitters.json"),
                        glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr);
    engine::GameObject* edge = world_.CreateObject("DamageFlash");
    edge->AddComponent<engine::RawImage>();
    edge->AddComponent<DamageFlash>();
    engine::Template* goldCoin = assets_->LoadTemplate("templates/collectibles/gold.json");
    for (int i = 0; i < 20; ++i) {
        assets_->Instantiate(*goldCoin, glm::vec3(float(i % 5) * 2.0f, 0, float(i / 5) * 2.0f),
                             glm::quat(1, 0, 0, 0));
    }
    const engine::Template* pop = assets_->LoadTemplate("templates/effects/coin_pop.json");
    Character& player = SpawnPlayer({0, 0, 0});
    Character& bot = SpawnBot({3, 0, 0});

    const auto busyFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i % 6 == 0) {
                Character::OnKill.Raise(player, bot);
                Character::OnKill.Raise(bot, player);
                Character::OnDie.Raise(bot);
                EffectPool::Spawn(pop, glm::vec3(float(i % 9), 0, 1), glm::quat(1, 0, 0, 0));
            }
            RunFrames(1);
        }
    };
    busyFrames(240);  // the pools fill to what the pace needs
    testsupport::AllocationScope allocations;
    busyFrames(240);
    EXPECT_EQ(allocations.Count(), 0);
}

}  // namespace
}  // namespace brakko::test
