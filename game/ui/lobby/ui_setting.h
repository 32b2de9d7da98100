// UISetting: the settings screen: music and sound switches ("ON"/"OFF", saved in the player's
// settings and applied to the sound manager at once) and the rate button, which opens the
// game's store page through the platform's URL service. Open pauses the game, Close resumes.
#pragma once

#include "game/ui/ui_canvas.h"

#include "engine/core/event.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace brakko {

class UISetting : public UICanvas {
public:
    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::Text> txtMusic;
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::Text> txtSound;
    engine::Ref<engine::Button> btnRateUs;
    engine::Ref<engine::Button> btnClose;
    // The store's page address, completed by the game's package identifier (VarnokConfig);
    // only an http or https address is ever opened.
    std::string storePageAddress = "https://play.google.com/store/apps/details?id=";

    void Open();
    void Close();
    void OnClickMusic();
    void OnClickSound();
    void OnClickRateUs();
    std::string StoreUrl() const;

    void OnDestroy() override;

protected:
    void OnCreate() override;

private:
    void ShowState();

    struct Click {
        engine::Ref<engine::Button> button;
        engine::EventToken token;
    };
    std::vector<Click> clicks_;
};

}  // namespace brakko
