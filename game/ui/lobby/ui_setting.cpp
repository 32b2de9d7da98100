/*
 * Turns clicks on the settings screen into changes of the music and sound switches, and pauses the
 * game while the screen is open. OnCreate subscribes the handlers and keeps the tokens that
 * OnDestroy needs to undo them. The player data holds the state the switches start from: ShowState
 * reads it into the labels, and a click negates it and hands the new value to the GameManager and
 * the SoundManager.
 */
#include "game/ui/lobby/ui_setting.h"

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/sound/sound_manager.h"
#include "game/ui/lobby/ui_sounds.h"

namespace brakko {
namespace {

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

// Null without a GameManager, so callers must check. A non-null result also shows that
// GameManager::Instance is set, which the switch handlers rely on when they use it without a check
// of its own.
PlayerDataManager* Data() {
    GameManager* gm = GameManager::Instance;
    return gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
}

void SetLabel(engine::Ref<engine::Text>& label, bool on) {
    if (engine::Text* t = label.Get()) {
        t->SetText(OnOff(on));
    }
}

}  // namespace

void UISetting::OnCreate() {
    const auto wire = [this](engine::Ref<engine::Button>& button, auto onClick) {
        if (engine::Button* b = button.Get()) {
            // A button that is not set is skipped, so the list holds only subscriptions that were
            // really made.
            clicks_.push_back({button, b->onClick.Subscribe(onClick)});
        }
    };
    wire(btnMusic, [this] { OnClickMusic(); });
    wire(btnSound, [this] { OnClickSound(); });
    wire(btnRateUs, [this] { OnClickRateUs(); });
    wire(btnClose, [this] { Close(); });
    ShowState();
}

void UISetting::OnDestroy() {
    for (Click& c : clicks_) {
        if (engine::Button* b = c.button.Get()) {
            b->onClick.Unsubscribe(c.token);
        }
    }
    clicks_.clear();
}

void UISetting::ShowState() {
    const PlayerDataManager* data = Data();
    // Without player data both switches read ON; the test comes first so that the getter is not
    // called on null.
    SetLabel(txtMusic, data == nullptr || data->GetMusicSetting());
    SetLabel(txtSound, data == nullptr || data->GetSoundSetting());
}

void UISetting::OnClickMusic() {
    PlayerDataManager* data = Data();
    if (data == nullptr) {
        return;
    }
    // Worked out once, before ToggleMusic, so the label and both managers get the same value: a
    // saved true gives false and the label OFF.
    const bool on = !data->GetMusicSetting();
    SetLabel(txtMusic, on);
    GameManager::Instance->ToggleMusic(on);
    PlayButtonSound();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SettingMusic(on);
    }
}

void UISetting::OnClickSound() {
    PlayerDataManager* data = Data();
    if (data == nullptr) {
        return;
    }
    const bool on = !data->GetSoundSetting();
    SetLabel(txtSound, on);
    GameManager::Instance->ToggleSound(on);
    PlayButtonSound();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SettingFxSound(on);
    }
}

void UISetting::OnClickRateUs() {
    PlayButtonSound();
    if (engine::OpenUrl(storeUrl) != engine::UrlOpenStatus::Opened) {
        engine::LogWarning("UISetting '" + gameObject().name() + "': the store page '" + storeUrl +
                           "' did not open");
    }
}

void UISetting::Open() {
    Show(true, true);
    // The labels are read again at each opening, so a setting changed while the screen was hidden
    // shows correctly.
    ShowState();
    if (GameManager* gm = GameManager::Instance) {
        gm->Pause();
    }
    PlayButtonSound();
}

void UISetting::Close() {
    Show(false, true);
    if (GameManager* gm = GameManager::Instance) {
        gm->Resume();
    }
    PlayButtonSound();
}

}  // namespace brakko
