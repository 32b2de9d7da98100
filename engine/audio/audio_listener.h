// AudioListener: the ears of the scene, usually on the camera or the followed character.
// The last listener enabled is the active one; spatial sources are heard from its transform.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
