// BonusText: a label drawn only while the match is in play (IN_GAME).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Text;
}

namespace brakko {

class BonusText : public engine::Component {
public:
    engine::Ref<engine::Text> textUGUI;
    void Update() override;
};

}  // namespace brakko
