// AppInfoItem: one slot of the more-games panel. LoadInfo puts a title in it and loads its
// creative: a picture or a video, from the cache files when their stored version matches, else
// from the web (then cached). The content group stays hidden until the media is shown; a `Gif`
// title shows nothing. Web names and addresses are checked before use: a name that could leave
// the cache folder or a creative that is not http(s) shows the title's text without media.
// Answers of an earlier LoadInfo are dropped when they arrive late.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/services/app_promotion.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
class Texture;
class VideoPlayer;
struct WebResponse;
}  // namespace engine

namespace brakko {

class AppInfoItem : public engine::Component {
public:
    enum class State : int32_t { None = 0, Loading = 1, Playing = 2 };

    engine::Ref<engine::GameObject> gAds;  // the content group, shown once the media is ready
    engine::Ref<engine::RawImage> Icon;    // the picture or the video; unset: the own raw image
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Des;       // optional
    engine::Ref<engine::Button> button;  // opens the store link
    std::optional<PromotionConfig> config;
    engine::Ref<engine::VideoPlayer> videoPlayer;  // the own player, added when missing
    TypeMoreGamePanel typeMoreGamePanel = TypeMoreGamePanel::EndGame_SceneLevel;

    State nowState() const { return nowState_; }

    // "VarnokPromoVersion_" followed by the title's package name.
    std::string VarnokPromoVersionKey() const;
    int32_t Version() const;
    void SetVersion(int32_t version);  // saved at once

    void LoadInfo(const PromotionConfig& info, TypeMoreGamePanel t);
    void LoadData();
    void OnOpenButtonClick();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void StartPicture();
    void StartVideo();
    void ShowPicture(engine::WebResponse& picture);
    void ShowTextOnly(const std::string& why);
    void ShowContent();
    void FitIcon(int width, int height);
    void OnVideoReady(engine::VideoPlayer& player);
    void DownloadVideo();

    State nowState_ = State::None;
    uint64_t generation_ = 0;  // bumped by LoadInfo: late answers of older loads are dropped
    bool downloadWhenPrepared_ = false;
    std::shared_ptr<engine::Texture> picture_;
    engine::EventToken readyToken_;
};

}  // namespace brakko
