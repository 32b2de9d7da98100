// Shared pieces of the audio tests: a World with an AudioMixer and generated tones.
#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace audiotest {

// A mono 440 Hz tone of `seconds` at `rate` Hz.
inline std::vector<int16_t> Tone(float seconds, int rate = 22050) {
    std::vector<int16_t> pcm(size_t(seconds * float(rate)));
    for (size_t i = 0; i < pcm.size(); ++i) {
        pcm[i] = int16_t(8000.0 * std::sin(6.283185307 * 440.0 * double(i) / rate));
    }
    return pcm;
}

class AudioWorld : public ::testing::Test {
protected:
    AudioWorld() : mixer(world.AddSystem(std::make_unique<engine::AudioMixer>())) {}

    engine::AudioClipPtr MakeClip(float seconds) {
        std::string error;
        auto clip = mixer->CreateClipFromPcm("tone", Tone(seconds), 1, 22050, error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }
    engine::AudioSource* MakeSource(const engine::AudioClipPtr& clip) {
        auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
        source->SetClip(clip);
        return source;
    }

    engine::World world;
    engine::AudioMixer* mixer;
};

}  // namespace audiotest
