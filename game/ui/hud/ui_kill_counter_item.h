// UIKillCounterItem: one kill slot; its dead mark shows, with a punch, once the slot is dead.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class GameObject;
}

namespace brakko {

class UIKillCounterItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> imgDead;
    void SetAlive(bool isAlive);
};

}  // namespace brakko
