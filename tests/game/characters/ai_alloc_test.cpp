// Forty wandering bots, ticked by their role action as in a match, allocate nothing per frame
// once every bot has planned and reached a few destinations.
#include "tests/game/characters/ai_fixture.h"
#include "tests/support/alloc_counter.h"

namespace brakko::test {
namespace {

class BotCrowd : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        BuildLevel();
    }
};

TEST_F(BotCrowd, FortyWanderingBotsAllocateNothingPerFrame) {
    constexpr int kBots = 40;
    std::vector<Character*> bots;
    for (int i = 0; i < kBots; ++i) {
        const float x = -15.0f + 5.0f * float(i % 7);
        const float z = -15.0f + 5.0f * float(i / 7);
        Character& bot = ArmedBot({x, 0, z});
        // Half of them see a target now and then and attack.
        lastWeapon_->advice =
            i % 2 == 0 ? AttackType::ATTACK_CHARACTER : AttackType::SHOULD_NOT_ATTACK;
        Tick(bot);
        bots.push_back(&bot);
    }
    RunFrames(600);  // warm-up: paths, pools and event lists reach their sizes

    testsupport::AllocationScope frames;
    RunFrames(600);
    EXPECT_EQ(frames.Count(), 0);

    int moved = 0;
    for (Character* bot : bots) {
        moved += bot->NavMeshAgent()->velocity() != glm::vec3(0.0f) ? 1 : 0;
    }
    EXPECT_GT(moved, 0);
}

}  // namespace
}  // namespace brakko::test
