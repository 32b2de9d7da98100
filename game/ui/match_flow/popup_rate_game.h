// The rate-the-game popup, offered once per install from the win screen. The player picks one
// to five stars and confirms: five stars open the store's in-app review (without an app-open
// ad on the way back), fewer just close; confirming without a star does nothing. A single
// instance on an always-active object that shows or hides its `panel` child.
#pragma once

#include "engine/scene/routine.h"
#include "game/common/singleton.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace brakko {

class PopupRateGame : public Singleton<PopupRateGame> {
public:
    static constexpr int32_t kStarCount = 5;
    static constexpr float kWaitingTimeOut = 15.0f;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> btnConfirm;
    std::vector<engine::Ref<engine::Button>> listBtnStar;  // star k+1 at k
    std::vector<engine::Ref<engine::Image>> listImgStar;
    // The star icon's two looks: not chosen, chosen.
    glm::vec4 colorStarEmpty{0.35f, 0.35f, 0.4f, 1.0f};
    glm::vec4 colorStarFull{1.0f, 0.8f, 0.15f, 1.0f};
    int32_t star = 0;  // chosen stars, 0..5

    bool isShow() const { return isShow_; }
    void Show();
    // Confirm: see the header comment.
    void Hide();
    // `index` 1..5.
    void OnClickStar(int32_t index);

    void OnAwake() override;
    void Start() override;

private:
    void Close();
    void ShowStars();
    engine::Routine Review();

    bool isShow_ = false;
};

}  // namespace brakko
