// AdOverlay: the window's full-screen placeholder advertisement (an AdPresenter). While an ad
// shows, a canvas over everything covers the screen with the ad's kind and placement, a
// countdown ("Reward in 3" for rewarded formats, "Close in 3" for the others) and a close button
// that calls the showing network's Close(). A rewarded ad may be closed early, without its
// reward; the others' close button works once their countdown is over. While a network's
// banner is visible and loaded, a placeholder banner (320 x 50 dp, bottom centre, where the
// real one sits) is drawn over the game's screens; a tap on it is the banner's click.
// A frame system: add it to the World of a windowed run (headless runs have none, so their ads
// close themselves) after the UI system, and Attach every network that should show through it.
#pragma once

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/services/ad_network.h"

#include <string>

namespace engine {

class Button;
class Canvas;
class GameObject;
class RectTransform;
class SpriteAtlasAsset;
class Text;

class AdOverlay : public FrameSystem, public AdPresenter {
public:
    static constexpr int kSortOrder = 30000;

    // `icons` gives the "video" and "close" sprites; null: "ui/icons.json" of the content
    // database, else plain quads.
    explicit AdOverlay(SpriteAtlasAsset* icons = nullptr) : icons_(icons) {}
    ~AdOverlay() override;

    // Makes this the network's presenter; call while it shows no ad.
    void Attach(AdNetwork& network);

    void Begin(const AdPresentation& presentation) override;
    void End() override;
    void Update() override;

    bool isShowing() const { return presentation_ != nullptr; }
    // What the close button does: Close() on the showing network, when closing is allowed.
    void PressClose();
    bool canClose() const;

    // The widgets as shown (null before the first ad).
    Button* closeButton() const;
    const std::string& kindText() const;
    const std::string& placementText() const;
    const std::string& countdownText() const;
    GameObject* root() const;
    // The placeholder banner (null before the first banner) and the unit it shows.
    GameObject* bannerRoot() const;
    const std::string& bannerUnit() const { return bannerUnit_; }

private:
    void Build();
    void Refresh();
    void BuildBanner();
    // Shows the banner of the first network with a visible one, or hides it.
    void RefreshBanner();

    SpriteAtlasAsset* icons_;
    static constexpr int kMaxNetworks = 4;
    AdNetwork* networks_[kMaxNetworks] = {};
    int networkCount_ = 0;
    AdNetwork* showing_ = nullptr;
    const AdPresentation* presentation_ = nullptr;
    int shownSeconds_ = -1;
    bool shownEarned_ = false;

    Ref<GameObject> root_;
    Ref<Canvas> canvas_;
    Ref<Text> kind_;
    Ref<Text> placement_;
    Ref<Text> countdown_;
    Ref<Button> close_;
    Ref<RectTransform> closeRect_;
    EventToken closeToken_;

    Ref<GameObject> bannerRoot_;
    Ref<RectTransform> bannerRect_;
    AdNetwork* bannerNetwork_ = nullptr;
    std::string bannerUnit_;
    EventToken bannerToken_;
};

}  // namespace engine
