/*
 * Plays a generated clip through a VideoPlayer in a real World and checks its timing, picture,
 * looping and failures. The fixture writes the clip and creates the player; each test then sets an
 * address, calls Prepare and steps frames until the player is prepared or has failed. Decoding
 * takes real time, so the tests wait on conditions instead of fixed frame counts. Pictures are
 * recognised by the colour that the sample writer gives each frame.
 */
#include "engine/media/video_player.h"
#include "engine/media/video_decoder.h"

#include "engine/core/log.h"

#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/scratch_dir.h"
#include "tools/promo_sample/video_sample.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace engine {
namespace {

// Thirty frames at 30 per second make a clip of one second.
constexpr int kFrames = 30;
constexpr int kFps = 30;

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::FreshScratchDir();
        video_ = (dir_ / "clip.mp4").string();
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test uses a missing
        // clip or a null player.
        ASSERT_TRUE(promo_sample::WriteSampleVideo(video_, 64, 36, kFrames, kFps, error)) << error;
        player_ = world_.CreateObject("video")->AddComponent<VideoPlayer>();
    }

    // Frames of 1/60 s, with a moment of real time each for the decoder, until `done`.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
        // The limit is in real time while the world advances by 1/60 s per step, so a stalled
        // decoder ends the wait with false instead of hanging the run.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline, so one met during the last step still
        // counts, and one already true runs no frame at all.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            world_.Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The texture's pixel a few texels in from the top-left corner (rows are kept bottom up).
    std::array<int, 3> TopLeft() const {
        // The texture is dereferenced unchecked, so call this only once the player is prepared.
        const Texture& t = *player_->texture();
        // For a height of 36 this is row 33, the third from the top. With four bytes per pixel and
        // a width of 64 the offset is (33 × 64 + 2) × 4 = 8456.
        const size_t row = static_cast<size_t>(t.height() - 3);
        const uint8_t* p = &t.pixels()[(row * t.width() + 2) * 4];
        return {p[0], p[1], p[2]};
    }

    static bool Near(const std::array<int, 3>& got, int frame) {
        uint8_t want[3];
        promo_sample::SampleFrameColour(frame, kFrames, want);
        for (int c = 0; c < 3; ++c) {
            // Each channel may differ by up to 24 from the colour written, so the match is
            // approximate and neighbouring frames may both pass.
            if (std::abs(got[c] - want[c]) > 24) {
                return false;
            }
        }
        return true;
    }

    std::filesystem::path dir_;
    std::string video_;
    World world_;
    // Belongs to an object in the world, so the fixture never deletes it.
    VideoPlayer* player_ = nullptr;
};

TEST_F(VideoPlayerTest, AFilePlaysIntoATextureAtItsRateAndLoops) {
    int prepared = 0;
    // Subscribed before Prepare so that the event cannot be missed; the count also shows that it
    // fires once.
    player_->prepareCompleted.Subscribe([&prepared](VideoPlayer&) { ++prepared; });
    player_->url = "file://" + video_;
    player_->Prepare();
    // Failure ends the wait too, so a broken clip is reported at once instead of after the full
    // time limit.
    ASSERT_TRUE(RunUntil([this] { return player_->isPrepared() || player_->failed(); }));
    ASSERT_TRUE(player_->isPrepared());
    EXPECT_EQ(prepared, 1);
    ASSERT_NE(player_->texture(), nullptr);
    EXPECT_EQ(player_->texture()->width(), 64);
    EXPECT_EQ(player_->texture()->height(), 36);
    EXPECT_NE(player_->textureId(), 0u);
    EXPECT_TRUE(Near(TopLeft(), 0));
    EXPECT_TRUE(player_->isPlaying());  // playOnAwake

    // Half a second of video: about half the frames shown, the picture of frame ~15.
    ASSERT_TRUE(RunUntil([this] { return player_->time() >= 0.5; }));
    // The video's rate, not the 60 Hz frame rate; fewer when a loaded machine decodes late.
    EXPECT_LE(player_->framesShown(), 17);
    // Half a second at 30 frames per second is about 15 pictures, while the world has taken about
    // 30 steps; one picture per step would break the upper limit.
    EXPECT_GE(player_->framesShown(), 4);
    EXPECT_FALSE(Near(TopLeft(), 0));

    // Past the end it starts again.
    ASSERT_TRUE(RunUntil([this] { return player_->time() >= 1.6; }));
    // The clip has only 30 frames, so a higher count means that it started over. time() passes 1.6
    // on a one-second clip, so it does not go back to zero at the loop.
    EXPECT_GT(player_->framesShown(), kFrames);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_FALSE(player_->failed());

    player_->Stop();
    EXPECT_FALSE(player_->isPrepared());
    EXPECT_FALSE(player_->isPlaying());
    // Stop gives up the texture as well, so a texture pointer must not be kept across it.
    EXPECT_EQ(player_->texture(), nullptr);
}

TEST_F(VideoPlayerTest, WithoutPlayOnAwakeItWaitsOnTheFirstFrame) {
    player_->playOnAwake = false;
    player_->url = "file://" + video_;
    player_->Prepare();
    ASSERT_TRUE(RunUntil([this] { return player_->isPrepared() || player_->failed(); }));
    // Thirty steps are half a second, enough for about 15 pictures if it were playing; the count
    // stays at the one shown on preparing.
    for (int i = 0; i < 30; ++i) {
        world_.Frame(1.0f / 60.0f);
    }
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(player_->framesShown(), 1);
    player_->Play();
    ASSERT_TRUE(RunUntil([this] { return player_->framesShown() > 3; }));
}

TEST_F(VideoPlayerTest, AStreamAddressPlays) {
    std::ifstream in(video_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Declared before the server because its handler captures the bytes by reference and they must
    // outlive it.
    const std::string body = bytes.str();
    test_support::LoopbackHttpServer server(
        [&body](const std::string&) {
            test_support::LoopbackHttpServer::Response r;
            r.body = body;
            r.contentType = "video/mp4";
            return r;
        },
        20, 30.0);
    player_->url = server.Url("/clip.mp4");
    player_->Prepare();
    ASSERT_TRUE(RunUntil([this] { return player_->isPrepared() || player_->failed(); }));
    ASSERT_TRUE(player_->isPrepared());
    EXPECT_TRUE(Near(TopLeft(), 0));
    // Ten pictures show that the stream keeps delivering after the first frame.
    ASSERT_TRUE(RunUntil([this] { return player_->framesShown() >= 10; }));
}

TEST_F(VideoPlayerTest, WhatIsNotAVideoFailsAndIsReported) {
    std::ofstream(dir_ / "fake.mp4") << "this is not a video at all";
    const std::string notVideo = (dir_ / "fake.mp4").string();
    std::string error;
    // The good clip is probed first, so the rejection below cannot come from a probe that refuses
    // everything.
    EXPECT_TRUE(ProbeVideoFile(video_, error)) << error;
    EXPECT_FALSE(ProbeVideoFile(notVideo, error));
    EXPECT_FALSE(error.empty());
    // Covers a file with the wrong content, a scheme that is not for video, a file address without
    // the two slashes and a path that does not exist. The same player takes them in turn, so a
    // failure does not stop it from being prepared again.
    for (const std::string& url :
         {"file://" + notVideo, std::string("javascript:alert(1)"),
          std::string("file:relative.mp4"), "file://" + (dir_ / "missing.mp4").string()}) {
        player_->url = url;
        player_->Prepare();
        // Failure may show only some frames after Prepare, so it is read from the player's state
        // and not from the call.
        ASSERT_TRUE(RunUntil([this] { return player_->isPrepared() || player_->failed(); })) << url;
        EXPECT_TRUE(player_->failed()) << url;
        EXPECT_FALSE(player_->isPrepared()) << url;
    }
}

// A promotion's video address is outside input: what fails is logged without the address's
// credentials or query.
TEST_F(VideoPlayerTest, AFailedStreamIsLoggedWithoutItsSecrets) {
    struct Sink : LogSink {
        std::string text;
        void Write(LogLevel, LogSource, std::string_view message) override {
            text.append(message).append("\n");
        }
    } sink;
    test_support::LoopbackHttpServer server(
        [](const std::string&) {
            test_support::LoopbackHttpServer::Response r;
            r.body = "this is not a video at all";
            r.contentType = "video/mp4";
            return r;
        },
        20, 30.0);
    std::string url = server.Url("/clip.mp4") + "?token=SECRET";
    // The user name and password go right after the scheme's "://", which is three characters
    // long.
    url.insert(url.find("://") + 3, "user:hunter2@");
    AddLogSink(&sink);
    player_->url = url;
    player_->Prepare();
    // The result is kept and asserted only after the sink is removed. A failing ASSERT returns
    // from the test at once, which would leave the log holding a pointer to a destroyed local.
    const bool ended = RunUntil([this] { return player_->isPrepared() || player_->failed(); });
    RemoveLogSink(&sink);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(player_->failed());
    // The path must still appear; otherwise an empty log would pass the two checks below.
    EXPECT_NE(sink.text.find("/clip.mp4"), std::string::npos) << sink.text;
    EXPECT_EQ(sink.text.find("hunter2"), std::string::npos) << sink.text;
    EXPECT_EQ(sink.text.find("SECRET"), std::string::npos) << sink.text;
}

}  // namespace
}  // namespace engine
