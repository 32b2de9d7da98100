// Content types of the screens: the screen base and modal overlays here, and each screen
// family in its own folder (lobby, match flow, in-match display, shop).
#pragma once

#include "engine/content/type_registry.h"
#include "game/ui/ui_canvas.h"

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterScreenTypes(engine::TypeRegistry& r);

void RegisterLobbyScreenTypes(engine::TypeRegistry& r);
void RegisterMatchFlowScreenTypes(engine::TypeRegistry& r);
void RegisterHudTypes(engine::TypeRegistry& r);
void RegisterShopScreenTypes(engine::TypeRegistry& r);
void RegisterPromotionTypes(engine::TypeRegistry& r);
void RegisterRewardTypes(engine::TypeRegistry& r);

// The UICanvas fields every screen type registers first.
template <class T>
engine::TypeBuilder<T> CanvasFields(engine::TypeBuilder<T> b) {
    b.Field("isDestroyWhenClosed", &UICanvas::isDestroyWhenClosed)
        .Field("isDisableWhenClosed", &UICanvas::isDisableWhenClosed)
        .Field("isAutoSetSortingLayer", &UICanvas::isAutoSetSortingLayer)
        .Field("isShow", &UICanvas::isShow);
    if constexpr (std::is_base_of_v<UICanvasPopup, T>) {
        b.Field("btnBG", &UICanvasPopup::btnBG);
    }
    return b;
}

}  // namespace brakko
