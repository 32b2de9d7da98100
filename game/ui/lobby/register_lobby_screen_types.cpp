#include "game/ui/register_screen_types.h"

#include "game/ui/lobby/ui_main_lobby.h"

namespace brakko {

void RegisterLobbyScreenTypes(engine::TypeRegistry& r) {
    CanvasFields(r.Component<UiMainLobby>("UiMainLobby"));
}

}  // namespace brakko
