#include "engine/media/video_player.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/scratch_dir.h"
#include "tools/promo_sample/video_sample.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

// Playing, looping included, allocates nothing once the first frames are in: frames move
// between buffers the worker and the texture already hold.
TEST(VideoPlayerAlloc, PlayingAndLoopingAllocateNothing) {
    const auto dir = testsupport::FreshScratchDir();
    const std::string video = (dir / "clip.mp4").string();
    std::string error;
    ASSERT_TRUE(promo_sample::WriteSampleVideo(video, 64, 36, 12, 30, error)) << error;
    World world;
    VideoPlayer* player = world.CreateObject("video")->AddComponent<VideoPlayer>();
    player->url = "file://" + video;
    player->Prepare();
    for (int i = 0; i < 2000 && !player->isPrepared(); ++i) {
        world.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(player->isPrepared());
    for (int i = 0; i < 90; ++i) {  // past the first loop: every buffer has its size
        world.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int64_t shownBefore = player->framesShown();
    testsupport::AllocationScope scope;
    for (int i = 0; i < 120; ++i) {  // 2 s: the 0.4 s clip loops five times
        world.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_GT(player->framesShown(), shownBefore + 10);
}

}  // namespace
}  // namespace engine
