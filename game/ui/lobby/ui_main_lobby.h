// UiMainLobby: the lobby screen.
#pragma once

#include "game/ui/ui_canvas.h"

#include "engine/scene/game_object.h"

namespace brakko {

class UiMainLobby : public UICanvas {
public:
    void ActiveMainLobby() { Show(true, true); }
};

}  // namespace brakko
