// Physics types: handles, poses, layers and the definition structs objects are made from.
// Handles carry a generation: the zero handle is the null, and a handle whose object was
// destroyed reads as stale (every call on it is a no-op or an empty result). Definitions are
// copied at creation and not kept. No Bullet type appears here.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>

namespace engine::physics {

// index is slot + 1, so a default-constructed handle is null.
#define ENGINE_PHYSICS_HANDLE(Name)                                  \
    struct Name {                                                    \
        uint32_t index = 0;                                          \
        uint32_t generation = 0;                                     \
        bool IsNull() const { return index == 0; }                   \
        friend bool operator==(const Name&, const Name&) = default;  \
        friend auto operator<=>(const Name&, const Name&) = default; \
    };
ENGINE_PHYSICS_HANDLE(ColliderId)
ENGINE_PHYSICS_HANDLE(BodyId)
ENGINE_PHYSICS_HANDLE(JointId)
ENGINE_PHYSICS_HANDLE(ControllerId)
#undef ENGINE_PHYSICS_HANDLE

// World-space placement of an object: metres and a unit quaternion.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Layers are numbers 0..31; a mask has bit n set for layer n.
constexpr int kLayerCount = 32;
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
    return 1u << static_cast<uint32_t>(layer);
}

// Axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Centre() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

enum class ShapeType { Box, Sphere, Capsule, Mesh };
enum class Axis { X, Y, Z };

// A collider is a shape placed at its pose (or its body's pose) plus a local centre.
// Sizes must be positive and finite; a mesh needs at least one triangle.
struct ColliderDef {
    ShapeType shape = ShapeType::Box;
    glm::vec3 centre{0.0f};  // local offset of the shape, metres (not used by meshes)
    glm::vec3 size{1.0f};    // box: full edge lengths, metres
    float radius = 0.5f;     // sphere and capsule, metres
    float height = 2.0f;     // capsule: end to end including the caps, metres (>= 2 radius)
    Axis axis = Axis::Y;     // capsule direction in the local frame
    std::span<const glm::vec3> vertices;  // mesh: local-space points, copied
    std::span<const uint32_t> indices;    // mesh: three per triangle, copied
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;       // 0..31
    Pose pose;           // world pose when standalone; local to the body when attached
    BodyId body;         // [opt] attach to a rigid body: the collider follows it
    uint64_t owner = 0;  // opaque value for the caller (the scene layer's component)
};

enum class BodyType { Dynamic, Kinematic };

// A rigid body. Dynamic bodies are moved by the simulation and report their pose; kinematic
// bodies are moved by the caller and push dynamic ones. A body takes the shape of its one
// solid collider; trigger colliders attached to it report contacts and follow it.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Pose pose;
    float mass = 1.0f;             // kg, > 0
    float linearDamping = 0.0f;    // 1/s
    float angularDamping = 0.05f;  // 1/s
    bool useGravity = true;
    bool freezeRotation = false;
    uint64_t owner = 0;
};

// How a force or torque value is read (the usual game-engine four).
enum class ForceMode {
    Force,           // N (N·m), applied over the next step, mass dependent
    Acceleration,    // m/s² (rad/s²) over the next step, mass independent
    Impulse,         // N·s (N·m·s), instant, mass dependent
    VelocityChange,  // m/s (rad/s), instant, mass independent
};

enum class JointType {
    Hinge,      // one rotation axis, optional angle limits
    Character,  // ball-and-socket with swing and twist limits (ragdoll limbs)
    Fixed,      // glues the two bodies
};

// A joint between `body` and `connectedBody` (null: the world). The anchor is in body's local
// frame; the connected anchor is in connectedBody's local frame (world space when it is null).
// With autoConfigureConnectedAnchor the connected anchor is recomputed to meet the anchor's
// current world position at creation and whenever the anchor changes.
struct JointDef {
    JointType type = JointType::Hinge;
    BodyId body;
    BodyId connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 connectedAnchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};       // local to body; hinge axis, twist axis
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};  // local to body; character joint
    bool autoConfigureConnectedAnchor = true;
    float lowAngle = -180.0f;  // hinge limits / character twist, degrees
    float highAngle = 180.0f;
    float swingLimit = 45.0f;  // character joint swing, degrees
};

// A capsule mover that slides along walls and steps onto low ledges.
struct ControllerDef {
    glm::vec3 position{0.0f};  // foot-frame origin in world space; the capsule sits at +centre
    glm::vec3 centre{0.0f, 1.0f, 0.0f};
    float radius = 0.5f;       // metres, > 0
    float height = 2.0f;       // metres, >= 2 radius
    float stepOffset = 0.3f;   // highest ledge climbed without jumping, metres
    float slopeLimit = 45.0f;  // steepest walkable slope, degrees
    float skinWidth = 0.02f;   // gap kept to geometry, metres
    int layer = 0;
    bool enabled = true;
    uint64_t owner = 0;
};

// Whether a query reports trigger colliders.
enum class TriggerQuery { Ignore, Collide };

struct QueryFilter {
    LayerMask mask = kAllLayers;
    TriggerQuery triggers = TriggerQuery::Collide;
};

// Nearest hit of a ray or a sweep.
struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // metres along the ray or sweep
    ColliderId collider;
};

enum class TriggerEventType { Enter, Exit };

// A trigger collider and another collider started or stopped overlapping during a step.
// Pairs are reported once: `trigger` is a trigger (the other may be one as well). A destroyed
// collider's handle reads as stale in its exit event.
struct TriggerEvent {
    TriggerEventType type = TriggerEventType::Enter;
    ColliderId trigger;
    ColliderId other;
};

// A pair overlapping at the end of the last step (the "stay" list).
struct TriggerPair {
    ColliderId trigger;
    ColliderId other;
};

}  // namespace engine::physics
