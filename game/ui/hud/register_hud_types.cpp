/*
 * Describes component types of the HUD to the engine's type registry, each under a string name
 * with a chosen set of its fields. Component<T> returns a builder, and each chained Field call
 * adds a string name and a member pointer, in some cases with a numeric range. The three bonus
 * types share one helper because they expose the same fields.
 */
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/common/cooldown_sprite.h"
#include "game/ui/hud/bonus_kinds.h"
#include "game/ui/hud/bonus_text.h"
#include "game/ui/hud/booster_manager.h"
#include "game/ui/hud/congratulation.h"
#include "game/ui/hud/indicator.h"
#include "game/ui/hud/spinner.h"
#include "game/ui/hud/tracker.h"
#include "game/ui/hud/ui_kill_counter.h"
#include "game/ui/hud/ui_kill_counter_item.h"
#include "game/ui/hud/ui_level_info.h"
#include "game/ui/hud/ui_remain_time_to_play.h"
#include "game/ui/hud/ui_time_countdown.h"
#include "game/ui/hud/ui_tracker.h"
#include "game/ui/register_screen_types.h"
#include "game/ui/ui_image_fill.h"

namespace brakko {
namespace {

// Adds the fields that the bonus types have in common. The member pointers are taken through
// Bonus, so T has to derive from it; a field added here appears on all three types registered
// through this helper.
template <class T>
void BonusFields(engine::TypeBuilder<T> b) {
    b.Field("button", &Bonus::button)
        .Field("objIcon", &Bonus::objIcon)
        .Field("rectTransform", &Bonus::rectTransform);
}

}  // namespace

// The strings are written out by hand and don't follow the C++ names: renaming a member leaves its
// string as it was, and whatever looks the field up by that string depends on it staying the same.
void RegisterHudTypes(engine::TypeRegistry& r) {
    // centerAnchorPosition is public but left out, since SetCenterObject computes it from the
    // centre object.
    r.Component<Tracker>("Tracker")
        .Field("mainCamera", &Tracker::mainCamera)
        .Field("screenBoundRectransform", &Tracker::screenBoundRectransform)
        .Field("displayRectTransform", &Tracker::displayRectTransform)
        .Field("rectTransform", &Tracker::rectTransform);
    r.Component<UITracker>("UITracker").Field("tracker", &UITracker::tracker);
    // totalCharacter is left out too: Init overwrites it from the current level.
    r.Component<UIKillCounter>("UIKillCounter")
        .Field("percentageDisplay", &UIKillCounter::percentageDisplay)
        .Field("percentageText", &UIKillCounter::percentageText);
    r.Component<UIKillCounterItem>("UIKillCounterItem")
        .Field("imgDead", &UIKillCounterItem::imgDead);
    r.Component<UILevelInfo>("UILevelInfo")
        .Field("killCounter", &UILevelInfo::killCounter)
        .Field("currentLevelText", &UILevelInfo::currentLevelText)
        .Field("nextLevelText", &UILevelInfo::nextLevelText)
        .Field("objBonusTime", &UILevelInfo::objBonusTime)
        .Field("objBtnGift", &UILevelInfo::objBtnGift);
    r.Component<UiTimeCountdown>("UiTimeCountdown")
        .Field("timeCountdown", &UiTimeCountdown::timeCountdown, {0, 3600})
        .Field("txtTime", &UiTimeCountdown::txtTime)
        .Field("txtTitle", &UiTimeCountdown::txtTitle);
    r.Component<UiRemainTimeToPlay>("UiRemainTimeToPlay")
        .Field("txtTime", &UiRemainTimeToPlay::txtTime)
        .Field("imgTimeRunner", &UiRemainTimeToPlay::imgTimeRunner);
    r.Component<Congratulation>("Congratulation")
        .Field("singleKillSprites", &Congratulation::singleKillSprites)
        .Field("multiKillSprites", &Congratulation::multiKillSprites)
        .Field("imageHolder", &Congratulation::imageHolder)
        .Field("image", &Congratulation::image);
    BonusFields(r.Component<FreezeBonusUI>("FreezeBonusUI"));
    BonusFields(r.Component<InvisibleBonusUI>("InvisibleBonusUI"));
    BonusFields(r.Component<LightningStrikeBonusUI>("LightningStrikeBonusUI"));
    r.Component<BoosterManager>("BoosterManager")
        .Field("ListBoosters", &BoosterManager::ListBoosters);
    // timeStart is run-time state written by OnEnable and ShowFor, so it is not a field here.
    // mainCamera may stay empty, as Update then takes the camera from GameManager.
    r.Component<Indicator>("Indicator")
        .Field("duration", &Indicator::duration, engine::kSecondsRange)
        .Field("mainCamera", &Indicator::mainCamera);
    r.Component<CooldownSprite>("CooldownSprite")
        .Field("cooldownBar", &CooldownSprite::cooldownBar)
        .Field("background", &CooldownSprite::background)
        .Field("mainCamera", &CooldownSprite::mainCamera)
        .Field("targetPercent", &CooldownSprite::targetPercent, engine::kUnitRange);
    r.Component<BonusText>("BonusText").Field("textUGUI", &BonusText::textUGUI);
    // The range is symmetric round zero because a negative rate is valid and turns the object the
    // other way.
    r.Component<Spinner>("Spinner")
        .Field("rotationSpeed", &Spinner::rotationSpeed, {-1e5, 1e5})
        .Field("unscaledTime", &Spinner::unscaledTime);
}

}  // namespace brakko
