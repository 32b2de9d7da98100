// CameraController: the game's one camera (lobby glide, swoop into first person, pull-out).
// TODO(camera): only following on/off exists so far; the camera states arrive with the camera
// feature.
#pragma once

#include "engine/scene/component.h"

namespace brakko {

class Character;

class CameraController : public engine::Component {
public:
    // On: needs a target (logs an error otherwise). Off: stops following.
    void SetFollow(bool on);
    bool IsFollowing() const { return isFollowing; }

    engine::Ref<Character> target;

private:
    bool isFollowing = false;
};

}  // namespace brakko
