// SoundTest: the saved-data World with the real AudioMixer (SDL's dummy driver), a TweenManager,
// the content database over the content folder and the synthesised clips as the sound folder.
// MakeManager builds the SoundManager object as the main scene has it and runs its Start.
#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/tween/tween_manager.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_manager.h"
#include "tests/game/progression/saved_data_fixture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace brakko::test {

class SoundTest : public SavedDataTest {
protected:
    void SetUp() override {
        SavedDataTest::SetUp();
        mixer_ = world_.AddSystem(std::make_unique<engine::AudioMixer>());
        world_.AddSystem(std::make_unique<engine::TweenManager>());
        assets_ = std::make_unique<engine::AssetDatabase>(BRAKKO_CONTENT_DIR, registry_, world_);
        SoundData::SetSoundFolder(BRAKKO_SOUND_DIR);
        SoundManager::SetInstance(nullptr);
    }
    void TearDown() override {
        SoundManager::SetInstance(nullptr);
        SavedDataTest::TearDown();
    }

    SoundManager& MakeManager() {
        engine::GameObject* object = world_.CreateObject("SoundManager");
        object->AddComponent<SoundData>();
        SoundManager* manager = object->AddComponent<SoundManager>();
        world_.Frame(1.0f / 60.0f);  // Start
        return *manager;
    }

    void RunSeconds(float seconds) {
        constexpr float kStep = 1.0f / 60.0f;
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) {
            world_.Frame(kStep);
        }
    }

    // The clips `source` sounds now, main clip and one-shots.
    std::vector<const engine::AudioClip*> Sounding(const engine::AudioSource& source) const {
        const engine::AudioClip* out[16] = {};
        const int n = std::min(mixer_->PlayingClips(source, out), 16);
        return {out, out + n};
    }
    static std::vector<const engine::AudioClip*> Only(const engine::AudioClipPtr& clip) {
        return {clip.get()};
    }
    bool Sounds(const engine::AudioSource& source, const engine::AudioClipPtr& clip) const {
        const auto playing = Sounding(source);
        return clip && std::find(playing.begin(), playing.end(), clip.get()) != playing.end();
    }

    engine::TypeRegistry registry_;
    std::unique_ptr<engine::AssetDatabase> assets_;
    engine::AudioMixer* mixer_ = nullptr;
};

}  // namespace brakko::test
