// The lobby: its play button starts the level, its label and gift follow the level and the
// remote flag, the gift box pays 400 to 999 coins through the waiting video, and the settings
// switch music and sound, open the store page and pause the game while shown; the back key asks
// before quitting the lobby and pauses a match.
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/characters/manual_mover.h"
#include "game/progression/player_settings.h"
#include "game/progression/profile.h"
#include "game/services/varnok_config.h"
#include "game/ui/lobby/ui_setting.h"
#include "game/weapons/attack_area_mesh.h"
#include "tests/game/ui/lobby/lobby_fixture.h"

namespace brakko::test {
namespace {

TEST_F(LobbyTest, TappingPlayStartsTheLevelAndHidesTheLobbyWithItsPlayButton) {
    GameManager& gm = StartGame();
    ASSERT_EQ(gm.GameStateController().CurrentGameState, GameState::LOBBY);
    ASSERT_TRUE(lobby_->IsShow());
    EXPECT_EQ(lobby_->txtCurentLevel->text, "LEVEL 1");
    EXPECT_FALSE(lobby_->btnGift->gameObject().activeSelf()) << "the remote flag is off";

    // A real touch through the input layers, so this also proves that nothing covers the button.
    Tap(*lobby_->BtnPlay());
    // Either role state counts as started; the test does not depend on which one the level enters.
    const GameState state = gm.GameStateController().CurrentGameState;
    EXPECT_TRUE(state == GameState::CHOOSE_ROLE || state == GameState::SHOW_ROLE)
        << static_cast<int>(state);
    EXPECT_FALSE(lobby_->IsShow());
    EXPECT_FALSE(lobby_->gameObject().activeSelf());
    EXPECT_FALSE(lobby_->BtnPlay()->gameObject().activeSelf());
}

TEST_F(LobbyTest, ATimedLevelShowsBonusTime) {
    // Set before StartGame, because the scene builder copies it into the LevelManager when the
    // level scene is built.
    timeLevel_ = true;
    StartGame();
    ASSERT_TRUE(lobby_->IsShow());
    EXPECT_EQ(lobby_->txtCurentLevel->text, "BONUS TIME");
}

TEST_F(LobbyTest, GiftsPayFourHundredToNineHundredNinetyNineCoinsWhileNoSkinOrHatExists) {
    // Added before StartGame, since the GameManager is what starts the ad layer.
    AddAds();
    GameManager& gm = StartGame();
    RunSeconds(0.5f);  // the rewarded ad loads
    // The remote flag keeps the gift hidden, so the test shows it by hand and raises its click
    // directly.
    lobby_->btnGift->gameObject().SetActive(true);
    lobby_->btnGift->onClick.Raise();
    RunSeconds(20.0f);  // the video shows and pays
    // No coins were given beforehand, so the whole balance is the first gift.
    const int32_t first = gm.GetProfile().GetGold();
    EXPECT_GE(first, UiMainLobby::kGiftGoldMin);
    EXPECT_LE(first, UiMainLobby::kGiftGoldMax);
    EXPECT_FALSE(lobby_->isFistOpen);
    EXPECT_FALSE(data_->GetTimeLoginOpenGift().empty());
    EXPECT_FALSE(lobby_->btnGift->gameObject().activeSelf());
    EXPECT_EQ(top_->txtGold->text, std::to_string(first)) << "the coins flew and landed";

    // A fixed seed makes the twenty draws repeatable. OnRewardGift is called directly, which skips
    // the video, and each gift is measured as the change in gold because the balance keeps
    // growing.
    engine::Random::Seed(11);
    for (int i = 0; i < 20; ++i) {
        const int32_t before = gm.GetProfile().GetGold();
        lobby_->OnRewardGift(0);
        const int32_t gift = gm.GetProfile().GetGold() - before;
        EXPECT_GE(gift, UiMainLobby::kGiftGoldMin) << i;
        EXPECT_LE(gift, UiMainLobby::kGiftGoldMax) << i;
    }
}

TEST_F(LobbyTest, SettingsSwitchAndSaveMusicAndSoundOpenTheStoreAndPauseWhileShown) {
    engine::RecordingUrlOpener opener;
    // Records the addresses instead of opening them, so the test can compare them.
    engine::SetUrlOpener(&opener);
    StartGame();
    UISetting* settings = lobby_->uiSetting.Get();
    ASSERT_EQ(settings, settings_) << "the controller hands the settings screen to the lobby";
    ASSERT_FALSE(settings->IsShow());
    Tap(*lobby_->btnSetting);
    ASSERT_TRUE(settings->IsShow());
    // Time stands still from here on, yet the taps below still work: Tap runs its own frames and
    // the buttons do not wait for scaled time.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(settings->txtMusic->text, "ON");
    EXPECT_EQ(settings->txtSound->text, "ON");

    Tap(*settings->btnMusic);
    EXPECT_EQ(settings->txtMusic->text, "OFF");
    EXPECT_FALSE(data_->GetMusicSetting());
    Tap(*settings->btnSound);
    EXPECT_EQ(settings->txtSound->text, "OFF");
    EXPECT_FALSE(data_->GetSoundSetting());
    // The second tap proves a switch works both ways, in its label and in the saved value.
    Tap(*settings->btnMusic);
    EXPECT_EQ(settings->txtMusic->text, "ON");
    EXPECT_TRUE(data_->GetMusicSetting());

    Tap(*settings->btnRateUs);
    EXPECT_EQ(
        opener.opened,
        std::vector<std::string>{std::string("https://play.google.com/store/apps/details?id=") +
                                 VarnokConfig::PackageName})
        << "the store page of the game's own package";
    settings->storePageAddress = "file:///etc/passwd?";
    Tap(*settings->btnRateUs);
    // The button has now been pressed twice, but the list still holds only the first address.
    EXPECT_EQ(opener.opened.size(), 1u) << "only web addresses open";

    Tap(*settings->btnClose);
    EXPECT_FALSE(settings->IsShow());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The recorder is a local of this test, so the global pointer must not outlive it.
    engine::SetUrlOpener(nullptr);
}

TEST_F(LobbyTest, BackAsksBeforeQuittingTheLobbyAndPausesAMatchUntilPressedAgain) {
    GameManager& gm = StartGame();
    // Press and release get a frame each, so that every call counts as a new press of the key.
    const auto back = [this] {
        script_->KeyDown(engine::Key::Escape);
        world_->Frame(1.0f / 60.0f);
        script_->KeyUp(engine::Key::Escape);
        world_->Frame(1.0f / 60.0f);
    };
    back();
    ASSERT_TRUE(quit_->IsShow());
    EXPECT_FALSE(settings_->IsShow());
    back();
    EXPECT_FALSE(quit_->IsShow()) << "back again stays";
    // Closing the question with the back key must not count as agreeing to quit.
    EXPECT_FALSE(world_->QuitRequested());
    back();
    Tap(*quit_->btnStay);
    EXPECT_FALSE(quit_->IsShow());
    back();
    Tap(*quit_->btnQuit);
    // Quitting is only a request to the world, which goes on running frames, so the test can
    // continue in the same lobby.
    EXPECT_TRUE(world_->QuitRequested());
    back();  // the question closes; the lobby stays

    Tap(*lobby_->BtnPlay());
    // Outside the lobby the same key takes the other path: it opens the settings, which stop time,
    // instead of the quit question.
    ASSERT_NE(gm.GameStateController().CurrentGameState, GameState::LOBBY);
    back();
    EXPECT_TRUE(settings_->IsShow());
    EXPECT_FALSE(quit_->IsShow());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    back();
    EXPECT_FALSE(settings_->IsShow());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LobbyTest, SettingsSlidersSwitchesAndBindingsAreSavedAndAppliedAtOnce) {
    StartGame();
    Tap(*lobby_->btnSetting);
    ASSERT_TRUE(settings_->IsShow());
    const auto colour = [](engine::Button& b) { return b.GetComponent<engine::Image>()->color; };
    EXPECT_EQ(settings_->txtInvertY->text, "OFF");
    // Sound starts ON and inverted look OFF, so these two buttons show both colours before
    // anything is tapped.
    EXPECT_NE(colour(*settings_->btnInvertY), colour(*settings_->btnSound))
        << "OFF and ON look different";
    EXPECT_EQ(colour(*settings_->btnSound), UISetting::kOnColor);
    EXPECT_EQ(colour(*settings_->btnInvertY), UISetting::kOffColor);

    // A tap on a slider's middle sets its middle value, snapped to the step.
    Tap(*settings_->sliderMusic);
    Tap(*settings_->sliderLook);
    Tap(*settings_->sliderText);
    // Each switch is tapped once and so ends opposite to its default: inverted look and patterns
    // on, vibration off.
    Tap(*settings_->btnInvertY);
    Tap(*settings_->btnVibration);
    Tap(*settings_->btnPatterns);
    // Read back from the preferences while the screen is still open, which proves that each change
    // is saved at once and not on closing.
    const PlayerSettings saved = PlayerSettings::Load();
    EXPECT_FLOAT_EQ(saved.musicVolume, 0.5f);
    EXPECT_NEAR(saved.lookSpeed, 1.15f, 1e-4f);
    EXPECT_NEAR(saved.textSize, 1.15f, 1e-4f);
    EXPECT_TRUE(saved.invertY);
    EXPECT_FALSE(saved.vibration);
    EXPECT_TRUE(saved.patternedAttackAreas);
    EXPECT_FLOAT_EQ(saved.effectsVolume, 1.0f) << "untouched settings keep their defaults";
    EXPECT_EQ(settings_->txtInvertY->text, "ON");
    EXPECT_EQ(colour(*settings_->btnInvertY), UISetting::kOnColor);
    // The running game must follow too: the mover, the attack areas and the text scale are checked
    // without a restart or a reload.
    EXPECT_NEAR(ManualMover::lookSpeed, 1.15f, 1e-4f);
    EXPECT_TRUE(ManualMover::invertY);
    EXPECT_TRUE(AttackAreaMesh::patterned);
    EXPECT_NEAR(ui_->textScale(), 1.15f, 1e-4f);

    // The controls page: a tap on the attack key waits for the next key, which becomes it.
    Tap(*settings_->btnControls);
    ASSERT_TRUE(settings_->controlsPage->IsShow());
    // keyTexts and keyButtons are both indexed by the action's number, so one index finds the
    // label and its button.
    const size_t attack = size_t(engine::Action::Attack);
    EXPECT_EQ(settings_->keyTexts[attack]->text, "Space");
    Tap(*settings_->keyButtons[attack]);
    // The tap that starts the capture is a touch and does not end it; the screen keeps waiting for
    // a key.
    EXPECT_TRUE(input_->capturing());
    EXPECT_EQ(settings_->keyTexts[attack]->text, "PRESS A KEY");
    input_->SetCaptured({false, 9});  // what the window's source answers for F
    // The settings screen picks the answer up during these frames. Label, live bindings and saved
    // bindings must then all agree.
    RunSeconds(0.05f);
    EXPECT_EQ(settings_->keyTexts[attack]->text, "F");
    EXPECT_EQ(input_->bindings().Key(engine::Action::Attack), 9);
    EXPECT_EQ(PlayerSettings::Load().bindings.Key(engine::Action::Attack), 9);
    Tap(*settings_->btnControlsDefaults);
    EXPECT_EQ(settings_->keyTexts[attack]->text, "Space");
    // Back closes one layer at a time: the controls page goes and the settings beneath it stay.
    back_->OnBack();
    EXPECT_FALSE(settings_->controlsPage->IsShow()) << "back leaves the page first";
    EXPECT_TRUE(settings_->IsShow());

    // These statics outlive the world, so a later test in the same process would otherwise start
    // with inverted look and patterned areas.
    ApplyPlayerSettings(PlayerSettings{});  // the statics back to their defaults
}

}  // namespace
}  // namespace brakko::test
