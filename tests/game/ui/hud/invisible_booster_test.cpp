// The countdown's invisibility booster on a real level: the player taken it during the countdown
// stays unkillable after play begins (which makes everyone killable) and is killable and
// visible again once its time is over.
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/ui/hud/bonus_kinds.h"
#include "tests/game/match/level_flow_fixture.h"

#include <gtest/gtest.h>

namespace brakko::test {
namespace {

class InvisibleBoosterTest : public LevelFlowTest {};

TEST_F(InvisibleBoosterTest, ProtectionLastsIntoPlayAndEndsWithItsTime) {
    Start();
    Level().StartLevel();
    Change(GameState::PRE_START_GAME);
    Character* player = Level().Player();
    ASSERT_NE(player, nullptr);
    Character* bot = nullptr;
    for (const engine::Ref<Character>& c : Level().characters) {
        if (c.Get() != nullptr && !c->IsPlayer()) {
            bot = c.Get();
        }
    }
    ASSERT_NE(bot, nullptr);
    engine::MeshRenderer* body = player->SkinCharater()->SkinnedBodyMeshRenderer();
    ASSERT_NE(body, nullptr);
    const auto dressed = body->sharedMaterials;

    engine::GameObject* o = world_.CreateObject("InvisibleBonus");
    o->AddComponent<InvisibleBonusUI>()->Apply();
    EXPECT_FALSE(player->CanDie());
    EXPECT_NE(body->sharedMaterials, dressed) << "the player sees itself as an outline";

    Change(GameState::IN_GAME);
    EXPECT_FALSE(player->CanDie()) << "entering play makes everyone killable, but not this one";
    bot->SetCanKill(true);
    bot->Kill(*player);
    EXPECT_TRUE(player->IsAlive());

    RunFrames(int((InvisibleBonusUI::kInvisibleSeconds - 1.0f) * 60.0f));
    EXPECT_FALSE(player->CanDie()) << "a second before its end";
    RunFrames(2 * 60);
    EXPECT_TRUE(player->CanDie()) << "its time is over";
    EXPECT_EQ(body->sharedMaterials, dressed) << "visible again";
}

}  // namespace
}  // namespace brakko::test
