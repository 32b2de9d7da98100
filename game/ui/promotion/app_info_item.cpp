/*
 * Fills one promotion slot with a picture or a video, taken from the cache folder when the stored
 * version matches and from the web otherwise. LoadInfo() resets the slot and LoadData() starts the
 * media, at once if the object is active or else from OnEnable(). nowState_ goes from None through
 * Loading to Playing and lets a load start only from None, while generation_ lets late picture
 * responses for an earlier promotion be dropped. A streamed video is shown first and downloaded to
 * the cache afterwards. The cached version is kept in PlayerPrefs per package, so slots showing
 * the same package share it.
 */
#include "game/ui/promotion/app_info_item.h"

#include "engine/core/log.h"
#include "engine/core/url_redaction.h"
#include "engine/media/video_decoder.h"
#include "engine/media/video_player.h"
#include "engine/platform/url_opener.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/services/services_system.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/services/package_utils.h"
#include "game/services/promotion_cache.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace brakko {
namespace {

namespace fs = std::filesystem;

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.Get()) {
        g->SetActive(active);
    }
}

// For components, whose whole game object is switched. A Ref to a GameObject fits both overloads,
// and the non-template one above wins.
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
    if (T* t = c.Get()) {
        t->gameObject().SetActive(active);
    }
}

bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Web data that cannot be used is logged once per run, not at every reshuffle.
void LogOnce(const std::string& message) {
    static std::set<std::string> logged;
    if (logged.insert(message).second) {
        engine::LogWarning(message);
    }
}

// Absolute, so that cache addresses read "file:///…".
std::string DataFolder() {
    engine::ServicesSystem* s = engine::ServicesSystem::Current();
    // An empty result tells the callers that there is no cache: pictures and videos are then
    // neither looked up on disk nor saved.
    if (s == nullptr || s->settings().dataFolder.empty()) {
        return std::string();
    }
    std::error_code ec;
    const fs::path absolute = fs::absolute(s->settings().dataFolder, ec);
    return ec ? s->settings().dataFolder : absolute.lexically_normal().string();
}

bool FileExists(const std::string& path) {
    // The error_code overload reports failure instead of throwing; a missing file or a directory
    // gives false.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void RemoveFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

std::string AppInfoItem::VarnokPromoVersionKey() const {
    return std::string(kPromoVersionKeyPrefix) + (config ? config->PackageName : std::string());
}

// Reads 0 when no version has been stored for the package. Callers pair it with a file check,
// since the number alone does not prove the file is still there.
int32_t AppInfoItem::Version() const {
    return engine::PlayerPrefs::GetInt(VarnokPromoVersionKey(), 0);
}

void AppInfoItem::SetVersion(int32_t version) {
    engine::PlayerPrefs::SetInt(VarnokPromoVersionKey(), version);
}

void AppInfoItem::Awake() {
    if (Icon.Get() == nullptr) {
        Icon = GetComponent<engine::RawImage>();
    }
    // The player is the assigned one, else one found on this object, else one added here, so after
    // Awake() the reference is set.
    engine::VideoPlayer* player = videoPlayer.Get();
    if (player == nullptr) {
        player = GetComponent<engine::VideoPlayer>();
    }
    if (player == nullptr) {
        player = gameObject().AddComponent<engine::VideoPlayer>();
    }
    videoPlayer = player;
    player->playOnAwake = false;
    // Dropping the old token before subscribing keeps a single handler, so OnVideoReady() does not
    // run twice for one preparation.
    player->prepareCompleted.Unsubscribe(readyToken_);
    readyToken_ =
        player->prepareCompleted.Subscribe([this](engine::VideoPlayer& p) { OnVideoReady(p); });
    if (engine::Button* b = button.Get()) {
        b->onClick.Subscribe([this] { OnOpenButtonClick(); });
    }
}

void AppInfoItem::OnDestroy() {
    if (engine::VideoPlayer* player = videoPlayer.Get()) {
        player->prepareCompleted.Unsubscribe(readyToken_);
    }
}

// Starts a load that LoadInfo() could not start while the object was inactive, and retries one
// that fell back to None. In any other state LoadData() returns at once.
void AppInfoItem::OnEnable() {
    LoadData();
}

void AppInfoItem::LoadInfo(const PromotionConfig& info, TypeMoreGamePanel t) {
    // Picture requests still under way captured the previous number, so their responses no longer
    // match and cannot put the old picture into this slot.
    ++generation_;
    downloadWhenPrepared_ = false;
    config = info;
    nowState_ = State::None;
    SetActive(gAds, false);
    if (engine::Text* name = Name.Get()) {
        name->SetText(info.Name);
    }
    // The texts are filled in now but stay hidden until ShowContent() or ShowTextOnly(), so a
    // title does not appear ahead of its media.
    SetActive(Name, false);
    SetActive(Icon, false);
    if (engine::Text* des = Des.Get()) {
        des->SetText(info.Description);
        SetActive(Des, false);
    }
    typeMoreGamePanel = t;
    if (engine::VideoPlayer* player = videoPlayer.Get()) {
        player->playOnAwake = false;
        player->Stop();
    }
    LoadData();
}

void AppInfoItem::LoadData() {
    if (!config || nowState_ != State::None || !gameObject().activeInHierarchy()) {
        return;
    }
    switch (config->Type) {
        case CreativeType::Image:
            StartPicture();
            break;
        case CreativeType::Video:
            StartVideo();
            break;
        case CreativeType::Gif:
            break;
    }
}

void AppInfoItem::ShowContent() {
    SetActive(gAds, true);
    SetActive(Des, true);
    SetActive(Name, true);
    SetActive(Icon, true);
    if (engine::RawImage* icon = Icon.Get()) {
        icon->color = glm::vec4(1.0f);
    }
}

// For a promotion whose media can never load. Ending in Playing rather than None stops each
// OnEnable() from trying again; only a new LoadInfo() resets it.
void AppInfoItem::ShowTextOnly(const std::string& why) {
    LogOnce("AppInfoItem: '" + config->PackageName + "': " + why +
            "; its slot shows the title without media");
    SetActive(gAds, true);
    SetActive(Des, true);
    SetActive(Name, true);
    SetActive(Icon, false);
    nowState_ = State::Playing;
}

// Crops the media to fill the icon's rect without stretching it.
void AppInfoItem::FitIcon(int width, int height) {
    engine::RawImage* icon = Icon.Get();
    if (icon == nullptr || width <= 0 || height <= 0) {
        // Besides a missing icon, this rejects sizes that would divide by zero below.
        return;
    }
    engine::RectTransform* rt = icon->GetComponent<engine::RectTransform>();
    const glm::vec2 box = rt != nullptr ? rt->sizeDelta : glm::vec2(1.0f);
    if (box.x <= 0.0f || box.y <= 0.0f) {
        return;
    }
    const float media = static_cast<float>(width) / static_cast<float>(height);
    const float frame = box.x / box.y;
    glm::vec2 size{1.0f, 1.0f};
    // The longer side of the media is cut and the crop is centred. A 1920x1080 picture in a
    // 100x100 box has media 1.78 and frame 1, so size.x is 0.5625 and the rect starts at x
    // 0.21875, leaving out equal strips left and right. A 1080x1920 one is cut the same way in y.
    if (media > frame) {
        size.x = frame / media;
    } else {
        size.y = media / frame;
    }
    icon->uvRect = engine::UiRect{(glm::vec2(1.0f) - size) * 0.5f, size};
}

void AppInfoItem::ShowPicture(engine::WebResponse& picture) {
    // picture_ holds on to the texture because the icon is given only its id.
    picture_ =
        engine::Texture::FromRgba(picture.width, picture.height, picture.rgba, config->PackageName);
    if (picture_ == nullptr) {
        // Back to None, so the next OnEnable() may try again.
        nowState_ = State::None;
        return;
    }
    ShowContent();
    if (engine::RawImage* icon = Icon.Get()) {
        icon->texture = picture_->id();
    }
    FitIcon(picture.width, picture.height);
    nowState_ = State::Playing;
}

void AppInfoItem::StartPicture() {
    if (!config || nowState_ != State::None) {
        return;
    }
    // Set before any request goes out, so that a second LoadData() during the wait does not send
    // another.
    nowState_ = State::Loading;
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    const std::string name = PromoImageFileName(*config);
    if (name.empty()) {
        ShowTextOnly("its package name cannot name a cache file");
        return;
    }
    if (services == nullptr) {
        engine::LogInfo("AppInfoItem: no web services in this run; the picture is not loaded");
        return;
    }
    const engine::CrossPromotionSettings& s = services->settings().crossPromotion;
    // Without a data folder nothing is cached.
    const std::string data = DataFolder();
    const std::string folder = data.empty() ? std::string() : PromoImageFolder(data);
    const std::string path = data.empty() ? std::string() : folder + "/" + name;
    // The response may arrive after this item is gone or has been given another promotion, so the
    // callbacks go through this reference and the generation instead of using `this`.
    engine::Ref<AppInfoItem> self(this);
    const uint64_t generation = generation_;
    // The cached file counts only if its stored version equals the configured one. With 3 stored
    // and 4 configured the picture is downloaded again, and once it is saved 4 is stored.
    if (!path.empty() && FileExists(path) && Version() == config->Version) {
        engine::WebRequest request;
        request.url = "file://" + path;
        request.allowedFolder = folder;
        request.maxBytes = s.maxMediaBytes;
        request.decodeImage = true;
        services->web().Send(std::move(request), [self, generation, path](engine::WebResponse& r) {
            AppInfoItem* item = self.Get();
            if (item == nullptr || item->generation_ != generation) {
                return;
            }
            if (!r.ok) {
                engine::LogWarning("cache load error.\n" + r.error);
                RemoveFile(path);  // a broken file is fetched again at the next load
                return;
            }
            item->ShowPicture(r);
        });
        return;
    }
    if (config->Creative.empty()) {
        engine::LogWarning("URL is nothing.");
        return;
    }
    if (!IsWebAddress(config->Creative)) {
        ShowTextOnly("its creative is not an http or https address");
        return;
    }
    engine::WebRequest request;
    request.url = config->Creative;
    request.timeoutSeconds = s.downloadTimeoutSeconds;
    request.maxBytes = s.maxMediaBytes;
    request.decodeImage = true;  // what does not decode is neither shown nor kept
    request.allowedFolder = folder;
    request.saveAs = path;
    // Copied now, because config may describe another package by the time the response arrives.
    const std::string key = VarnokPromoVersionKey();
    const int32_t version = config->Version;
    services->web().Send(std::move(request), [self, generation, key,
                                              version](engine::WebResponse& r) {
        // Handled before the checks on the item: the file has been written even if the slot is
        // gone or shows something else, and its version must be recorded to match.
        if (r.saved) {
            engine::PlayerPrefs::SetInt(key, version);  // the package's, whatever the slot shows
        } else if (!r.saveError.empty()) {
            engine::LogWarning("File write error " + r.saveError);
        }
        AppInfoItem* item = self.Get();
        if (item == nullptr || item->generation_ != generation) {
            return;
        }
        if (!r.ok) {
            engine::LogWarning("File load error.\n" + r.error);
            item->nowState_ = State::None;
            return;
        }
        item->ShowPicture(r);
    });
}

void AppInfoItem::StartVideo() {
    engine::VideoPlayer* player = videoPlayer.Get();
    if (player == nullptr || !config || nowState_ != State::None) {
        engine::LogWarning(std::string("Already loading. | ") +
                           (player != nullptr ? "player" : "no player") + " | " +
                           (config ? config->PackageName : "no config"));
        return;
    }
    nowState_ = State::Loading;
    const std::string name = PromoVideoFileName(*config);
    if (name.empty()) {
        ShowTextOnly("its package name cannot name a cache file");
        return;
    }
    const std::string data = DataFolder();
    const std::string path = PromoVideoFolder(data) + "/" + name;
    // data is tested first because path is built even without a data folder and would then point
    // outside any cache.
    if (!data.empty() && FileExists(path) && Version() == config->Version) {
        player->url = "file://" + path;
        player->Prepare();
        return;
    }
    if (config->Creative.empty()) {
        engine::LogWarning("URL is nothing.");
        return;
    }
    if (!IsWebAddress(config->Creative)) {
        ShowTextOnly("its creative is not an http or https address");
        return;
    }
    player->url = config->Creative;
    // Set before Prepare(), since OnVideoReady() reads it to decide whether to download. The
    // cached branch above leaves it false, as its file is already stored.
    downloadWhenPrepared_ = true;
    player->Prepare();
}

void AppInfoItem::OnVideoReady(engine::VideoPlayer& player) {
    SetActive(gAds, true);
    nowState_ = State::Playing;
    player.playOnAwake = true;
    player.Play();
    ShowContent();
    if (engine::RawImage* icon = Icon.Get()) {
        icon->texture = player.textureId();
    }
    // The player may have no texture object; the icon then keeps its present crop.
    if (player.texture() != nullptr) {
        FitIcon(player.texture()->width(), player.texture()->height());
    }
    if (downloadWhenPrepared_) {
        // Cleared before the download starts, so a later preparation of the same player does not
        // fetch the file again.
        downloadWhenPrepared_ = false;
        DownloadVideo();
    }
}

// Keeps the streamed video for the next time, once it proves to be a video.
void AppInfoItem::DownloadVideo() {
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    if (services == nullptr || !config || DataFolder().empty()) {
        return;  // nowhere to keep it
    }
    const engine::CrossPromotionSettings& s = services->settings().crossPromotion;
    const std::string folder = PromoVideoFolder(DataFolder());
    const std::string name = PromoVideoFileName(*config);
    const std::string key = VarnokPromoVersionKey();
    engine::WebRequest request;
    request.url = config->Creative;
    request.timeoutSeconds = s.downloadTimeoutSeconds;
    request.maxBytes = s.maxMediaBytes;
    request.allowedFolder = folder;
    request.saveAs = folder + "/" + name;
    // Checked as a file of its own on the worker, so a file that does not play never
    // replaces the cached one.
    request.verify = [name](const std::string& part, std::string& error) {
        if (engine::ProbeVideoFile(part, error)) {
            return true;
        }
        error = "the downloaded video '" + name + "' does not play (" + error + "); not kept";
        return false;
    };
    const int32_t version = config->Version;
    // Captures no item, only the key and version: the result concerns the cache, so it is recorded
    // even when the slot has moved on. The version is stored only after a successful save, which
    // leaves the old number in place on failure.
    services->web().Send(std::move(request), [key, version](engine::WebResponse& r) {
        if (!r.ok) {
            engine::LogWarning("File load error.\n" + r.error);
        } else if (!r.saved) {
            engine::LogWarning("File write error " + r.saveError);
        } else {
            engine::PlayerPrefs::SetInt(key, version);  // the package's, whatever the slot shows
        }
    });
}

void AppInfoItem::OnOpenButtonClick() {
    if (!config) {
        return;
    }
    // The parameters are joined on with "&", so config->Url has to contain its "?" part already.
    // They carry this game's package name, the panel type and the creative type.
    const std::string url = config->Url + "&c=" + ConfigGame::package_name +
                            "&af_adset=" + TypeMoreGamePanelName(typeMoreGamePanel) +
                            "&af_ad=" + CreativeTypeName(config->Type);
    // The log gets the address through RedactUrl() rather than as the raw string.
    if (engine::OpenUrl(url) != engine::UrlOpenStatus::Opened) {
        engine::LogError("AppInfoItem: '" + engine::RedactUrl(url) +
                         "' could not be opened không có package name làm ơn điền vào");
    }
}

}  // namespace brakko
