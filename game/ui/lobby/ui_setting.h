// UISetting: the settings screen, also the pause screen of a match. Music and sound switches
// ("ON"/"OFF", green and grey, saved in the player's settings); sliders for the music and effect
// volumes, the look speed and the text size; switches for invert-Y, vibration and patterned
// attack areas; the rate button, which opens the game's store page. Every change is saved in
// the preference store and applied at once. Open pauses the game ("PAUSED" and a RESUME button
// in a match), Close resumes. Its controls page shows and rebinds the keyboard and controller.
#pragma once

#include "game/ui/ui_canvas.h"

#include "engine/core/event.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace brakko {

struct PlayerSettings;

// Hands the settings to the running game: volumes, look control and the UI's text scale.
void ApplyPlayerSettings(const PlayerSettings& settings);

class UISetting : public UICanvas {
public:
    static constexpr glm::vec4 kOnColor{0.231f, 0.698f, 0.451f, 1.0f};   // #3BB273
    static constexpr glm::vec4 kOffColor{0.420f, 0.439f, 0.502f, 1.0f};  // #6B7080

    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::Text> txtMusic;
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::Text> txtSound;
    engine::Ref<engine::Button> btnRateUs;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnResume;  // shown in a match
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Slider> sliderMusic;
    engine::Ref<engine::Slider> sliderEffects;
    engine::Ref<engine::Slider> sliderLook;
    engine::Ref<engine::Slider> sliderText;
    engine::Ref<engine::Button> btnInvertY;
    engine::Ref<engine::Text> txtInvertY;
    engine::Ref<engine::Button> btnVibration;
    engine::Ref<engine::Text> txtVibration;
    engine::Ref<engine::Button> btnPatterns;
    engine::Ref<engine::Text> txtPatterns;
    // The controls page: each action's key and controller button; a tap waits for the next key
    // or button pressed ("PRESS A KEY"; Escape or Back cancels), DEFAULTS restores them all.
    engine::Ref<engine::Button> btnControls;
    engine::Ref<UICanvas> controlsPage;
    engine::Ref<engine::Button> btnControlsBack;
    engine::Ref<engine::Button> btnControlsDefaults;
    std::vector<engine::Ref<engine::Button>> keyButtons;  // in engine::Action order
    std::vector<engine::Ref<engine::Text>> keyTexts;
    std::vector<engine::Ref<engine::Button>> padButtons;
    std::vector<engine::Ref<engine::Text>> padTexts;
    // The store's page address, completed by the game's package identifier (VarnokConfig);
    // only an http or https address is ever opened.
    std::string storePageAddress = "https://play.google.com/store/apps/details?id=";

    void Open();
    void Close();
    void OnClickMusic();
    void OnClickSound();
    void OnClickRateUs();
    std::string StoreUrl() const;
    void ShowControls(bool shown);
    // Waits for the key (or, with `pad`, the controller button) to bind to action `index`.
    void StartRebind(size_t index, bool pad);
    bool rebinding() const { return rebind_ >= 0; }

    void Update() override;

    void OnDestroy() override;

protected:
    void OnCreate() override;

private:
    void ShowState();
    // Saves and applies the settings after one control changed them.
    void Change(void (*edit)(PlayerSettings&, float), float value);

    struct Click {
        engine::Ref<engine::Button> button;
        engine::EventToken token;
    };
    struct Slide {
        engine::Ref<engine::Slider> slider;
        engine::EventToken token;
    };
    void ShowBindings();

    std::vector<Click> clicks_;
    std::vector<Slide> slides_;
    int rebind_ = -1;  // the action waiting for its key, or -1
    bool rebindPad_ = false;
};

}  // namespace brakko
