/*
 * Registers the base screens and modal overlays with the content registry, each field under its
 * text name, then calls one function per screen family for the rest. The one registry passed in
 * collects everything. A new family needs its own register function and a call at the end here.
 */
#include "game/ui/register_screen_types.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/back_key_handler.h"
#include "game/ui/loading_start_manager.h"
#include "game/ui/lobby/ui_setting.h"
#include "game/ui/modal_canvases.h"
#include "game/ui/tutorial/register_tutorial_types.h"
#include "game/ui/ui_image_fill.h"

namespace brakko {

void RegisterScreenTypes(engine::TypeRegistry& r) {
    r.Component<LoadingStartManager>("LoadingStartManager")
        .Field("group", &LoadingStartManager::group)
        .Field("imgLoading", &LoadingStartManager::imgLoading)
        .Field("timeLoading", &LoadingStartManager::timeLoading, engine::kSecondsRange);
    CanvasFields(r.Component<UICanvas>("UICanvas"));
    // CanvasFields chooses by base class at compile time: for this type and types derived from it,
    // it also adds btnBG.
    CanvasFields(r.Component<UICanvasPopup>("UICanvasPopup"));
    // Registered with its own two fields, without the shared ones that CanvasFields adds.
    r.Component<WaitingCanvas>("WaitingCanvas")
        .Field("panel", &WaitingCanvas::panel)
        .Field("text", &WaitingCanvas::text);
    r.Component<PopupDialogCanvas>("PopupDialogCanvas")
        .Field("panel", &PopupDialogCanvas::panel)
        .Field("text", &PopupDialogCanvas::text)
        .Field("btnClose", &PopupDialogCanvas::btnClose);
    CanvasFields(r.Component<PopupQuitConfirm>("PopupQuitConfirm"))
        .Field("btnQuit", &PopupQuitConfirm::btnQuit)
        .Field("btnStay", &PopupQuitConfirm::btnStay);
    r.Component<BackKeyHandler>("BackKeyHandler")
        .Field("settings", &BackKeyHandler::settings)
        .Field("quitConfirm", &BackKeyHandler::quitConfirm);
    r.Component<UIImageFill>("UIImageFill").Field("image", &UIImageFill::image);
    RegisterLobbyScreenTypes(r);
    RegisterMatchFlowScreenTypes(r);
    RegisterHudTypes(r);
    RegisterShopScreenTypes(r);
    RegisterPromotionTypes(r);
    RegisterRewardTypes(r);
    RegisterTutorialTypes(r);
}

}  // namespace brakko
