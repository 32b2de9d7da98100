// EyeLook: on a head, whose pupils it turns toward what the head's character (found above it)
// looks at: the player's toward where it aims (its eye point's forward), a bot's toward the
// nearest living character ahead of it within sight, a figure without a character (the shop's
// preview) toward `lookAt` or ahead with a slow drift. Drawing only: pupils carry no collider and
// nothing reads them, it draws no random number, and it switches itself off when no frame is drawn
// (headless), so a match plays the same with or without it. Faces far from the main camera are left
// as they are.
#pragma once

#include "engine/scene/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace brakko {

class Character;

// Yaw and pitch (degrees; yaw to the right, pitch up) of `target` seen from `from` in the frame
// of `frame`, each clamped to ±limit. A target at `from` gives zero.
glm::vec2 PupilAngles(const glm::quat& frame, const glm::vec3& from, const glm::vec3& target,
                      glm::vec2 limit);

class EyeLook : public engine::Component {
public:
    static constexpr float kRetargetSeconds = 0.3f;  // a bot picks whom to watch this often
    static constexpr float kFarMetres = 30.0f;       // pupils farther from the camera stay
    static constexpr float kTurnRate = 14.0f;        // per second, of the remaining angle

    // --- Scene values ---
    std::vector<engine::Ref<engine::GameObject>> pupils;  // each turns about its eye's centre
    engine::Ref<engine::GameObject> lookAt;  // [opt] looked at when there is no character
    engine::Ref<engine::MeshRenderer> body;  // [opt] drawn without materials: the parts hide
    std::vector<engine::Ref<engine::MeshRenderer>> drawnWithBody;  // eyes, visor, gloves
    float sightRange = 12.0f;                                      // metres at scale 1
    float maxYaw = 35.0f;                                          // degrees
    float maxPitch = 25.0f;                                        // degrees

    // Current yaw and pitch of the pupils, degrees.
    glm::vec2 Angles() const { return angles_; }
    // The character a bot watches (null: none), as last picked.
    Character* Watched() const;

    void Start() override;
    void LateUpdate() override;

private:
    struct Rest {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // The world point looked at; false: none (look ahead).
    bool LookPoint(glm::vec3& out);
    void PickWatched(const Character& self);
    void FollowBody();

    std::vector<Rest> rest_;
    engine::Ref<Character> character_;
    engine::Ref<Character> watched_;
    glm::vec2 angles_{0.0f};
    float retargetIn_ = 0.0f;
    float phase_ = 0.0f;
    bool partsDrawn_ = true;
};

}  // namespace brakko
