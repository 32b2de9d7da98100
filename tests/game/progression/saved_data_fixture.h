// SavedDataTest: a real preference file in the test's own scratch folder, installed as
// PlayerPrefs, and a World with the PlayerDataManager on a "GameManager" object. The game's
// log lines are captured as "level:message".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/world.h"
#include "game/progression/player_data_manager.h"
#include "tests/game/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace brakko::test {

class SavedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path dir = testsupport::FreshScratchDir();
        path_ = (dir / "prefs.db").string();
        ASSERT_EQ(store_.Open(path_), engine::PrefStatus::Ok);
        engine::PlayerPrefs::Install(&store_);
        data_ = world_.CreateObject("GameManager")->AddComponent<PlayerDataManager>();
        data_->botNamesPath = BRAKKO_CONTENT_DIR "/data/bot_names.json";
    }
    void TearDown() override {
        engine::PlayerPrefs::Install(nullptr);
        store_.Close();
    }

    // Closes the file and opens it again, as a new launch would.
    void RestartStore() {
        engine::PlayerPrefs::Install(nullptr);
        store_.Close();
        ASSERT_EQ(store_.Open(path_), engine::PrefStatus::Ok);
        engine::PlayerPrefs::Install(&store_);
    }

    // A fresh PlayerDataManager (empty memory bags, no cached record), as after a restart.
    PlayerDataManager& NewDataManager() {
        return *world_.CreateObject("GameManager2")->AddComponent<PlayerDataManager>();
    }

    int Logged(const std::string& level, const std::string& part) const {
        int n = 0;
        for (const std::string& line : log_.lines) {
            n += line.rfind(level + ":", 0) == 0 && line.find(part) != std::string::npos;
        }
        return n;
    }

    LogCapture log_;
    engine::World world_;
    engine::PrefStore store_;
    std::string path_;
    PlayerDataManager* data_ = nullptr;
};

}  // namespace brakko::test
