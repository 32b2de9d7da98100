#include "game/ui/lobby/ui_setting.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/characters/manual_mover.h"
#include "game/match/game_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/services/varnok_config.h"
#include "game/progression/player_settings.h"
#include "game/sound/sound_manager.h"
#include "game/ui/lobby/ui_sounds.h"
#include "game/weapons/attack_area_mesh.h"

namespace brakko {
namespace {

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

PlayerDataManager* Data() {
    GameManager* gm = GameManager::Instance;
    return gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
}

// The switch's word and colour: ON and OFF must differ at a glance.
void SetLabel(engine::Ref<engine::Text>& label, bool on) {
    engine::Text* t = label.Get();
    if (t == nullptr) {
        return;
    }
    t->SetText(OnOff(on));
    if (engine::GameObject* parent =
            t->transform().parent() != nullptr ? &t->transform().parent()->gameObject() : nullptr) {
        if (engine::Image* back = parent->GetComponent<engine::Image>()) {
            back->color = on ? UISetting::kOnColor : UISetting::kOffColor;
        }
    }
}

void ShowSlider(engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.Get()) {
        s->SetValue(value, /*notify=*/false);
    }
}

bool InMatch() {
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr) {
        return false;
    }
    const GameState state = gm->GameStateController().CurrentGameState;
    return state != GameState::LOBBY && state != GameState::END_GAME;
}

}  // namespace

void ApplyPlayerSettings(const PlayerSettings& settings) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetVolumes(settings.musicVolume, settings.effectsVolume);
    }
    if (engine::Input* input = engine::Input::Current()) {
        input->bindings() = settings.bindings;
    }
    AttackAreaMesh::patterned = settings.patternedAttackAreas;
    ManualMover::lookSpeed = settings.lookSpeed;
    ManualMover::invertY = settings.invertY;
    if (engine::UiSystem* ui = engine::UiSystem::Current()) {
        ui->SetTextScale(settings.textSize);
    }
}

void UISetting::OnCreate() {
    const auto wire = [this](engine::Ref<engine::Button>& button, auto onClick) {
        if (engine::Button* b = button.Get()) {
            clicks_.push_back({button, b->onClick.Subscribe(onClick)});
        }
    };
    wire(btnMusic, [this] { OnClickMusic(); });
    wire(btnSound, [this] { OnClickSound(); });
    wire(btnRateUs, [this] { OnClickRateUs(); });
    wire(btnClose, [this] { Close(); });
    wire(btnResume, [this] { Close(); });
    const auto flip = [this](engine::Ref<engine::Button>& button, bool PlayerSettings::*field) {
        if (engine::Button* b = button.Get()) {
            clicks_.push_back({button, b->onClick.Subscribe([this, field] {
                                   PlayerSettings s = PlayerSettings::Load();
                                   s.*field = !(s.*field);
                                   (void)s.Save();  // a failed write is logged by the store
                                   ApplyPlayerSettings(s);
                                   PlayButtonSound();
                                   ShowState();
                               })});
        }
    };
    flip(btnInvertY, &PlayerSettings::invertY);
    flip(btnVibration, &PlayerSettings::vibration);
    flip(btnPatterns, &PlayerSettings::patternedAttackAreas);
    const auto slide = [this](engine::Ref<engine::Slider>& slider,
                              void (*edit)(PlayerSettings&, float)) {
        if (engine::Slider* s = slider.Get()) {
            slides_.push_back(
                {slider, s->onValueChanged.Subscribe([this, edit](float v) { Change(edit, v); })});
        }
    };
    wire(btnControls, [this] {
        PlayButtonSound();
        ShowControls(true);
    });
    wire(btnControlsBack, [this] {
        PlayButtonSound();
        ShowControls(false);
    });
    wire(btnControlsDefaults, [this] {
        PlayerSettings s = PlayerSettings::Load();
        s.bindings = engine::KeyBindings::Defaults();
        (void)s.Save();  // a failed write is logged by the store
        ApplyPlayerSettings(s);
        PlayButtonSound();
        ShowBindings();
    });
    for (size_t i = 0; i < keyButtons.size(); ++i) {
        wire(keyButtons[i], [this, i] { StartRebind(i, false); });
    }
    for (size_t i = 0; i < padButtons.size(); ++i) {
        wire(padButtons[i], [this, i] { StartRebind(i, true); });
    }
    slide(sliderMusic, [](PlayerSettings& s, float v) { s.musicVolume = v; });
    slide(sliderEffects, [](PlayerSettings& s, float v) { s.effectsVolume = v; });
    slide(sliderLook, [](PlayerSettings& s, float v) { s.lookSpeed = v; });
    slide(sliderText, [](PlayerSettings& s, float v) { s.textSize = v; });
    ShowState();
}

void UISetting::ShowControls(bool shown) {
    rebind_ = -1;
    if (engine::Input* input = engine::Input::Current()) {
        input->EndCapture();
    }
    if (UICanvas* page = controlsPage.Get(); page != nullptr && page->IsShow() != shown) {
        page->Show(shown);
    }
    ShowBindings();
}

void UISetting::StartRebind(size_t index, bool pad) {
    engine::Input* input = engine::Input::Current();
    if (input == nullptr || index >= size_t(engine::Action::Count)) {
        return;
    }
    PlayButtonSound();
    ShowBindings();
    rebind_ = int(index);
    rebindPad_ = pad;
    input->BeginCapture();
    std::vector<engine::Ref<engine::Text>>& texts = pad ? padTexts : keyTexts;
    if (index < texts.size()) {
        if (engine::Text* t = texts[index].Get()) {
            t->SetText(pad ? "PRESS A BUTTON" : "PRESS A KEY");
        }
    }
}

void UISetting::Update() {
    engine::Input* input = engine::Input::Current();
    if (rebind_ < 0 || input == nullptr) {
        return;
    }
    const std::optional<engine::Input::Captured> captured = input->TakeCaptured();
    if (!captured) {
        return;
    }
    const auto action = engine::Action(rebind_);
    rebind_ = -1;
    // A cancel, or a key offered for a button (or the other way round), keeps the binding.
    if (captured->code != engine::KeyBindings::kNone && captured->pad == rebindPad_) {
        PlayerSettings s = PlayerSettings::Load();
        if (rebindPad_) {
            s.bindings.BindPad(action, captured->code);
        } else {
            s.bindings.BindKey(action, captured->code);
        }
        (void)s.Save();  // a failed write is logged by the store
        ApplyPlayerSettings(s);
    }
    ShowBindings();
}

void UISetting::ShowBindings() {
    const engine::KeyBindings b = PlayerSettings::Load().bindings;
    for (size_t i = 0; i < size_t(engine::Action::Count); ++i) {
        if (engine::Text* t = i < keyTexts.size() ? keyTexts[i].Get() : nullptr) {
            t->SetText(engine::KeyBindings::KeyName(b.Key(engine::Action(i))));
        }
        if (engine::Text* t = i < padTexts.size() ? padTexts[i].Get() : nullptr) {
            t->SetText(engine::KeyBindings::PadName(b.Pad(engine::Action(i))));
        }
    }
}

void UISetting::Change(void (*edit)(PlayerSettings&, float), float value) {
    PlayerSettings s = PlayerSettings::Load();
    edit(s, value);
    (void)s.Save();  // a failed write is logged by the store
    ApplyPlayerSettings(s);
}

void UISetting::OnDestroy() {
    for (Click& c : clicks_) {
        if (engine::Button* b = c.button.Get()) {
            b->onClick.Unsubscribe(c.token);
        }
    }
    clicks_.clear();
    for (Slide& s : slides_) {
        if (engine::Slider* slider = s.slider.Get()) {
            slider->onValueChanged.Unsubscribe(s.token);
        }
    }
    slides_.clear();
}

void UISetting::ShowState() {
    const PlayerDataManager* data = Data();
    SetLabel(txtMusic, data == nullptr || data->GetMusicSetting());
    SetLabel(txtSound, data == nullptr || data->GetSoundSetting());
    const PlayerSettings s = PlayerSettings::Load();
    ShowSlider(sliderMusic, s.musicVolume);
    ShowSlider(sliderEffects, s.effectsVolume);
    ShowSlider(sliderLook, s.lookSpeed);
    ShowSlider(sliderText, s.textSize);
    SetLabel(txtInvertY, s.invertY);
    SetLabel(txtVibration, s.vibration);
    SetLabel(txtPatterns, s.patternedAttackAreas);
    const bool inMatch = InMatch();
    if (engine::Text* title = txtTitle.Get()) {
        title->SetText(inMatch ? "PAUSED" : "SETTINGS");
    }
    if (engine::Button* resume = btnResume.Get()) {
        resume->gameObject().SetActive(inMatch);
    }
}

void UISetting::OnClickMusic() {
    PlayerDataManager* data = Data();
    if (data == nullptr) {
        return;
    }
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

std::string UISetting::StoreUrl() const {
    return storePageAddress + VarnokConfig::PackageName;
}

void UISetting::OnClickRateUs() {
    PlayButtonSound();
    const std::string url = StoreUrl();
    if (engine::OpenUrl(url) != engine::UrlOpenStatus::Opened) {
        engine::LogWarning("UISetting '" + gameObject().name() + "': the store page '" + url +
                           "' did not open");
    }
}

void UISetting::Open() {
    Show(true, true);
    ShowControls(false);
    ShowState();
    if (GameManager* gm = GameManager::Instance) {
        gm->Pause();
    }
    PlayButtonSound();
}

void UISetting::Close() {
    ShowControls(false);
    Show(false, true);
    if (GameManager* gm = GameManager::Instance) {
        gm->Resume();
    }
    PlayButtonSound();
}

}  // namespace brakko
