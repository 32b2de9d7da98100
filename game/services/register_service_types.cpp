/*
 * Registers the ad, mediation and game service components with the type registry, under the names
 * and fields that content uses.
 */
#include "game/services/register_service_types.h"

#include "engine/content/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/services/ad_manager.h"
#include "game/services/game_service.h"
#include "game/services/max_mediation_controller.h"

namespace brakko {

void RegisterServiceTypes(engine::TypeRegistry& r) {
    r.Component<AdManager>("AdManager").Field("MaxMediation", &AdManager::MaxMediation);
    // The range 0 to 31 spans every combination of the TypeAdsMax bits: 1 + 2 + 4 + 8 + 16 = 31.
    r.Component<MaxMediationController>("MaxMediationController")
        .Field("adsManager", &MaxMediationController::adsManager)
        .Field("TypeAdsUse", &MaxMediationController::TypeAdsUse, {0, 31});
    r.Component<GameService>("GameService");
}

}  // namespace brakko
