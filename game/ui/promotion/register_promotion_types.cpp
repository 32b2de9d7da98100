/*
 * Tells the content registry which fields of the two promotion types can be set from content,
 * under the names given here.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/promotion/app_info_item.h"
#include "game/ui/promotion/more_game_panel.h"
#include "game/ui/register_screen_types.h"

namespace brakko {

void RegisterPromotionTypes(engine::TypeRegistry& r) {
    r.Component<AppInfoItem>("AppInfoItem")
        .Field("gAds", &AppInfoItem::gAds)
        .Field("Icon", &AppInfoItem::Icon)
        .Field("Name", &AppInfoItem::Name)
        .Field("Des", &AppInfoItem::Des)
        .Field("button", &AppInfoItem::button);
    // `type` has no entry: Start sets it. The shared UICanvas fields come in first, through
    // CanvasFields.
    CanvasFields(r.Component<MoreGamePanel>("MoreGamePanel"))
        .Field("listGames", &MoreGamePanel::listGames)
        .Field("objFrame", &MoreGamePanel::objFrame)
        .Field("PromoteDefault", &MoreGamePanel::PromoteDefault)
        .Field("timeToLoadPromo", &MoreGamePanel::timeToLoadPromo, engine::kSecondsRange);
}

}  // namespace brakko
