/*
 * Draws two independent canvases for the attached networks: a full-screen ad window and a banner
 * strip. A network drives the window through Begin and End, and in between Update polls the
 * presentation it handed over and rewrites the countdown. The banner is pulled instead: each
 * Update asks the networks for a visible unit and shows, resizes or hides the strip to match. Both
 * widget trees are built on first need and afterwards only switched on and off, so the Ref members
 * are null until then. A close press goes to the network, whose Close() comes back through End.
 */
#include "engine/ui/ad_overlay.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/sprite_atlas_asset.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_metrics.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"

#include <cmath>

namespace engine {

namespace {

// The switch has no default label; a value outside the listed formats falls through to the plain
// "Ad".
const char* KindName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial ad";
        case AdFormat::Rewarded:
            return "Rewarded ad";
        case AdFormat::RewardedInterstitial:
            return "Rewarded interstitial ad";
        case AdFormat::Banner:
            return "Banner ad";
        case AdFormat::AppOpen:
            return "App-open ad";
    }
    return "Ad";
}

// Returns a reference, so the missing-widget case needs a string that outlives the call; the
// static one serves the text getters before the first ad is built.
const std::string& TextOf(const Ref<Text>& t) {
    static const std::string empty;
    return t.Get() != nullptr ? t.Get()->text : empty;
}

RectTransform* Element(const char* name, GameObject& parent, glm::vec2 anchorMin,
                       glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    GameObject* o = World::Current().CreateObject(name, parent.scene());
    o->transform().SetParent(&parent.transform(), false);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Text* Label(const char* name, GameObject& parent, float y, float fontSize, glm::vec4 color) {
    // The anchors span the parent's width, so the -80 is relative to it and leaves the label 80
    // units narrower than the parent. The height follows the font: size 56 gives a box 89.6 units
    // high.
    RectTransform* rt =
        Element(name, parent, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, y}, {-80.0f, fontSize * 1.6f});
    auto* t = rt->gameObject().AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    return t;
}

}  // namespace

AdOverlay::~AdOverlay() = default;

// Attaching the same network twice does nothing. Attach order matters later: RefreshBanner gives
// the strip to the earliest attached network that has a visible banner. When the table is full,
// the network's presenter is left untouched.
void AdOverlay::Attach(AdNetwork& network) {
    for (int i = 0; i < networkCount_; ++i) {
        if (networks_[i] == &network) {
            return;
        }
    }
    if (networkCount_ == kMaxNetworks) {
        EngineLogError("AdOverlay: more than " + std::to_string(kMaxNetworks) +
                       " networks attached; this one keeps no presenter");
        return;
    }
    networks_[networkCount_++] = &network;
    network.SetPresenter(this);
}

void AdOverlay::Build() {
    // The atlas is looked up here rather than in the constructor, so the content database only has
    // to exist by the first ad. An atlas passed in by the caller is kept.
    if (icons_ == nullptr && AssetDatabase::Current() != nullptr) {
        icons_ = AssetDatabase::Current()->Load<SpriteAtlasAsset>("ui/icons.json");
    }
    World& world = World::Current();
    GameObject* o = world.CreateObject("AdOverlay");
    world.DontDestroyOnLoad(o);
    root_ = o;
    o->AddComponent<RectTransform>();
    Canvas* canvas = o->AddComponent<Canvas>();
    canvas->sortOrder = kSortOrder;
    // Laid out for a landscape 1920 x 1080 that fits whole on any screen.
    canvas->scaleMode = CanvasScaleMode::FitReference;
    canvas->referenceResolution = {1920.0f, 1080.0f};
    canvas_ = canvas;

    // The backdrop catches every finger: nothing under the ad takes input while it shows.
    RectTransform* back = Element("Backdrop", *o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back->gameObject().AddComponent<Image>()->color = {0.06f, 0.07f, 0.11f, 0.97f};
    GameObject& b = back->gameObject();

    RectTransform* icon = Element("Icon", b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 230}, {220, 220});
    auto* iconImage = icon->gameObject().AddComponent<Image>();
    iconImage->raycastTarget = false;
    iconImage->color = {1.0f, 1.0f, 1.0f, 0.9f};
    FindSpriteRef(icons_, "video", iconImage->sprite);

    Label("Title", b, 420, 56, {1, 1, 1, 0.6f})->SetText("Advertisement");
    kind_ = Label("Kind", b, 60, 72, {1, 1, 1, 1});
    placement_ = Label("Placement", b, -40, 44, {0.75f, 0.8f, 0.9f, 1});
    countdown_ = Label("Countdown", b, -220, 88, {1.0f, 0.85f, 0.3f, 1});

    RectTransform* close = Element("Close", b, {1, 1}, {1, 1}, {-110, -110}, {140, 140});
    auto* closeImage = close->gameObject().AddComponent<Image>();
    closeImage->color = {1, 1, 1, 0.25f};
    FindSpriteRef(icons_, "circle", closeImage->sprite);
    RectTransform* cross =
        Element("Cross", close->gameObject(), {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0});
    auto* crossImage = cross->gameObject().AddComponent<Image>();
    // The cross lies over the round close image, so it stays out of raycasts and the press lands
    // on the object that carries the Button.
    crossImage->raycastTarget = false;
    FindSpriteRef(icons_, "close", crossImage->sprite);
    close_ = close->gameObject().AddComponent<Button>();
    closeRect_ = close;
    closeToken_ = close_->onClick.Subscribe([this] { PressClose(); });
}

// Keeps a pointer to the presentation, not a copy, because Refresh reads its remaining time and
// reward state anew every frame. The caller must therefore keep it alive until End.
void AdOverlay::Begin(const AdPresentation& presentation) {
    if (root_.Get() == nullptr) {
        Build();
    }
    presentation_ = &presentation;
    showing_ = nullptr;
    // The presentation does not say which network it came from, so the showing one is found by
    // asking. IsShowing() must already be true when Begin is called; if several report true, the
    // last attached is taken.
    for (int i = 0; i < networkCount_; ++i) {
        if (networks_[i]->IsShowing()) {
            showing_ = networks_[i];
        }
    }
    if (showing_ == nullptr) {
        EngineLogError(
            "AdOverlay: an ad began on a network that was never attached; its close "
            "button cannot close it");
    }
    kind_->SetText(KindName(presentation.format));
    placement_->SetText(presentation.placement.empty() ? std::string("No placement")
                                                       : "Placement: " + presentation.placement);
    // The close button: the touch target's size in pixels, whatever the canvas scale.
    if (UiSystem* ui = UiSystem::Current(); ui != nullptr && closeRect_.Get() != nullptr) {
        const float pixels = TouchTargetPixels(56.0f, ui->screenDpi());
        // Dividing by the canvas scale cancels it out: an 84 pixel target at scale 0.5 becomes 168
        // units, which is drawn as 84 pixels again. The offset is half the side plus 40 units,
        // here -124, so the gap to the corner stays the same as the button grows. The floor on the
        // scale prevents a division by zero.
        const float units = pixels / std::max(canvas_->scale(), 1e-3f);
        closeRect_->sizeDelta = {units, units};
        closeRect_->anchoredPosition = {-units * 0.5f - 40.0f, -units * 0.5f - 40.0f};
    }
    // Refresh never computes a negative count, so -1 forces it to write the text and the button
    // state for the new ad, even if the last one ended on the same second.
    shownSeconds_ = -1;
    root_->SetActive(true);
    Refresh();
}

// Drops the borrowed presentation first, which stops Update from refreshing, then hides the
// window. The widgets stay for the next Begin.
void AdOverlay::End() {
    presentation_ = nullptr;
    showing_ = nullptr;
    if (root_.Get() != nullptr) {
        root_->SetActive(false);
    }
}

void AdOverlay::Update() {
    if (presentation_ != nullptr) {
        Refresh();
    }
    RefreshBanner();
}

void AdOverlay::BuildBanner() {
    World& world = World::Current();
    GameObject* o = world.CreateObject("AdBanner");
    world.DontDestroyOnLoad(o);
    bannerRoot_ = o;
    o->AddComponent<RectTransform>();
    Canvas* canvas = o->AddComponent<Canvas>();
    canvas->sortOrder = kSortOrder - 1;  // over the game's screens, under a full-screen ad
    // With the default scale factor one canvas unit is one pixel here, so RefreshBanner can write
    // pixel sizes straight into the strip.
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;

    RectTransform* strip = Element("Banner", *o, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {320, 50});
    strip->pivot = {0.5f, 0.0f};
    strip->gameObject().AddComponent<Image>()->color = {0.93f, 0.94f, 0.96f, 1.0f};
    bannerRect_ = strip;
    GameObject& s = strip->gameObject();
    RectTransform* badge =
        Element("Badge", s, {0.0f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {0, 0});  // sized in Refresh
    badge->pivot = {0.0f, 0.5f};
    auto* badgeImage = badge->gameObject().AddComponent<Image>();
    badgeImage->color = {0.98f, 0.75f, 0.2f, 1.0f};
    badgeImage->raycastTarget = false;
    RectTransform* label =
        Element("Label", s, {0.0f, 0.0f}, {1.0f, 1.0f}, {0, 0}, {0, 0});
    auto* text = label->gameObject().AddComponent<Text>();
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {0.25f, 0.27f, 0.32f, 1.0f};
    text->raycastTarget = false;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->SetText("Banner ad");
    // The handler reads the network and unit at the moment of the tap, so one subscription stays
    // right when the banner passes to another unit or network.
    bannerToken_ = s.AddComponent<Button>()->onClick.Subscribe([this] {
        if (bannerNetwork_ != nullptr && !bannerUnit_.empty()) {
            bannerNetwork_->Click(bannerUnit_);
        }
    });
}

// The search stops at the first network with a non-empty unit, so at most one banner is drawn. The
// view it returns is used only within this call; bannerUnit_ holds the lasting copy.
void AdOverlay::RefreshBanner() {
    AdNetwork* network = nullptr;
    std::string_view unit;
    for (int i = 0; i < networkCount_ && network == nullptr; ++i) {
        unit = networks_[i]->VisibleBanner();
        if (!unit.empty()) {
            network = networks_[i];
        }
    }
    if (network == nullptr) {
        if (GameObject* o = bannerRoot_.Get(); o != nullptr && o->activeSelf()) {
            o->SetActive(false);
        }
        // The unit's name is kept while hidden; the null network is what makes the tap handler do
        // nothing.
        bannerNetwork_ = nullptr;
        return;
    }
    if (bannerRoot_.Get() == nullptr) {
        BuildBanner();
    }
    bannerNetwork_ = network;
    if (bannerUnit_ != unit) {
        bannerUnit_.assign(unit);
    }
    // The standard banner's size in dp, at the screen's density.
    const UiSystem* ui = UiSystem::Current();
    const float dpi = ResolveDpi(ui != nullptr ? ui->screenDpi() : kDefaultDpi);
    const glm::vec2 size(DpToPixels(320.0f, dpi), DpToPixels(50.0f, dpi));
    if (RectTransform* strip = bannerRect_.Get(); strip != nullptr && strip->sizeDelta != size) {
        strip->sizeDelta = size;
        // The children are found by index, so BuildBanner must create the badge first and the
        // label second. For a strip 100 pixels high the badge becomes 90 x 100 and the font size
        // 42.
        if (strip->transform().childCount() > 1) {
            auto& badge = strip->transform().GetChild(0)->gameObject();
            badge.GetComponent<RectTransform>()->sizeDelta = {size.y * 0.9f, size.y};
            auto& label = strip->transform().GetChild(1)->gameObject();
            label.GetComponent<Text>()->fontSize = size.y * 0.42f;
        }
    }
    if (!bannerRoot_->activeSelf()) {
        bannerRoot_->SetActive(true);
    }
}

bool AdOverlay::canClose() const {
    return presentation_ != nullptr &&
           (AdFormatGivesReward(presentation_->format) || presentation_->remainingSeconds <= 0.0f);
}

void AdOverlay::PressClose() {
    if (canClose() && showing_ != nullptr) {
        showing_->Close();  // calls End
    }
}

void AdOverlay::Refresh() {
    // Rounding up keeps a started second on screen: 2.3 left shows 3, 0.2 shows 1, and 0 appears
    // only once the time has really run out.
    const int seconds = int(std::ceil(std::max(presentation_->remainingSeconds, 0.0f)));
    const bool earned = presentation_->rewardEarned;
    // Skipping unchanged frames avoids rebuilding the string and cannot leave the button stale.
    // For formats without a reward, canClose turns true exactly when the rounded count reaches 0,
    // and for rewarded formats it is true throughout.
    if (seconds == shownSeconds_ && earned == shownEarned_) {
        return;
    }
    shownSeconds_ = seconds;
    shownEarned_ = earned;
    std::string& text = countdown_->text;
    if (AdFormatGivesReward(presentation_->format)) {
        text = earned ? "Reward earned" : "Reward in " + std::to_string(seconds);
    } else {
        text = seconds > 0 ? "Close in " + std::to_string(seconds) : "Close";
    }
    close_->interactable = canClose();
}

Button* AdOverlay::closeButton() const {
    return close_.Get();
}
GameObject* AdOverlay::root() const {
    return root_.Get();
}
GameObject* AdOverlay::bannerRoot() const {
    return bannerRoot_.Get();
}

const std::string& AdOverlay::kindText() const {
    return TextOf(kind_);
}
const std::string& AdOverlay::placementText() const {
    return TextOf(placement_);
}
const std::string& AdOverlay::countdownText() const {
    return TextOf(countdown_);
}

}  // namespace engine
