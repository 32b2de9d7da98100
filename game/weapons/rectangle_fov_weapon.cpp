/*
 * Draws the strike area and decides what it hits. Init takes the role data, follows the bearer's
 * scale and leaves the area empty, so the next OnUpdate draws it. Draw builds the mesh from
 * Size(), records the cap's centre for IsInRange and shapes the detector, whose list OnAttackFrame
 * then breaks. Without role data the size is zero, nothing is drawn and nothing is in range.
 */
#include "game/weapons/rectangle_fov_weapon.h"

#include "engine/physics/shape_colliders.h"
#include "engine/scene/transform.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/collectibles/breakable_object.h"
#include "game/weapons/fov_target_detector.h"
#include "game/weapons/rectangle_fov_data.h"
#include "game/weapons/role_data_checks.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace brakko {
namespace {

constexpr float kPlayerExtraLength = 2.0f;  // metres
// The physics refuses flat boxes; the volume only needs to meet objects standing on the floor.
constexpr float kDetectorBoxHeight = 0.1f;

LevelState* CurrentLevel() {
    RunState* gm = RunState::Current();
    return gm != nullptr ? gm->CurrentLevelState() : nullptr;
}

// The view object's frame without its scale: the area is in metres whatever the holder's size.
glm::vec3 ToWorld(const engine::Transform& t, const glm::vec3& local) {
    return t.position() + t.rotation() * local;
}
// Inverse of ToWorld: the offset comes off first, then the rotation is undone.
glm::vec3 ToLocal(const engine::Transform& t, const glm::vec3& world) {
    return glm::inverse(t.rotation()) * (world - t.position());
}

}  // namespace

RectangleFOVWeapon::RectangleFOVWeapon(Character& character, bool isDetectionOn)
    : Weapon(character),
      IsDectectionOn(isDetectionOn),
      owner_(character),
      area_(character.fovMeshFilter.Get(), 22, 60) {
    Init();
}

// The subscribed callback holds a pointer to this weapon, so it must not outlive it.
RectangleFOVWeapon::~RectangleFOVWeapon() {
    owner_.OnScaleChange.Unsubscribe(scaleToken_);
}

engine::Transform* RectangleFOVWeapon::ViewTransform() const {
    engine::GameObject* view = owner_.fovMeshFilter.Get();
    return view != nullptr ? &view->transform() : &owner_.transform();
}

void RectangleFOVWeapon::Init() {
    // Drops an earlier subscription first, so a repeated Init does not leave two callbacks on the
    // bearer. Through Renew the clean-up runs twice in a row, so overrides of CleanUp must bear
    // being repeated.
    CleanUp();
    dataRole = RectangleDataOf(owner_.DataRole(), owner_.GetRole());
    if (dataRole == nullptr) {
        return;
    }
    scaleToken_ = owner_.OnScaleChange.Subscribe([this](Character& c) { OnScaleChange(c); });
    area_.Clear();
}

void RectangleFOVWeapon::OnScaleChange(Character&) {
    Draw();
}

void RectangleFOVWeapon::Renew() {
    CleanUp();
    Init();
}

void RectangleFOVWeapon::CleanUp() {
    owner_.OnScaleChange.Unsubscribe(scaleToken_);
    area_.Clear();
    if (FovTargetDetector* detector = targetDetector.Get()) {
        FovTargetDetector::Remove(detector);
    }
    targetDetector = nullptr;
}

FovTargetDetector* RectangleFOVWeapon::TargetDetector() {
    if (targetDetector.Get() == nullptr) {
        FovTargetDetector* d = FovTargetDetector::Create<engine::BoxCollider>(*ViewTransform());
        // The box is collider 0 and the sphere collider 1; Draw casts by these indices.
        d->AddCollider<engine::SphereCollider>();
        targetDetector = d;
    }
    return targetDetector.Get();
}

void RectangleFOVWeapon::OnUpdate() {
    if (area_.IsEmpty()) {
        Draw();
    }
}

glm::vec2 RectangleFOVWeapon::Size() const {
    if (dataRole == nullptr) {
        return glm::vec2(0.0f);
    }
    const glm::vec2& size = dataRole->Size();
    const glm::vec2& grow = dataRole->AttackRangeScale();
    // Growth counts from scale 1. With size {2, 6}, growth {0.5, 1} and ScaleRatio 1.5, s is 0.5:
    // the width becomes 2.5 and the length 9, or 11 for the player.
    const float s = owner_.ScaleRatio() - 1.0f;
    float length = size.y + grow.y * size.y * s;
    if (owner_.IsPlayer()) {
        length += kPlayerExtraLength;
    }
    return {size.x + grow.x * size.x * s, length};
}

void RectangleFOVWeapon::Draw() {
    if (dataRole == nullptr) {
        return;
    }
    const glm::vec2 wl = Size();
    const float w = wl.x;
    const float l = wl.y;
    const float h = w / 2.0f;
    // Vertices 0 to 2 lie along the near edge and 3 to 5 along the far edge, left to right; 6 to
    // 20 follow the cap.
    vertices[0] = {-h, 0.0f, 0.0f};
    vertices[1] = {0.0f, 0.0f, 0.0f};
    vertices[2] = {h, 0.0f, 0.0f};
    vertices[3] = {-h, 0.0f, l};
    vertices[4] = {0.0f, 0.0f, l};
    vertices[5] = {h, 0.0f, l};
    for (int k = 0; k < RayCount; ++k) {
        // The cap runs from left to right: k = 0 is 180 degrees and falls on vertex 3, k = 7 is
        // the tip at z = l + h, and k = 14 is 0 degrees and falls on vertex 5.
        const float a = glm::radians(SemiCircleAngle - float(k) * TrianglesAngle);
        vertices[size_t(6 + k)] = vertices[4] + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * h;
    }
    // Four triangles make the rectangle, and a fan around vertex 4 makes the cap. The indices add
    // up to 12 + 3 + 14 * 3 + 3 = 60, exactly the array's size, so a change to the number of cap
    // points must change the array and the loop bounds too.
    const uint32_t body[12] = {0, 3, 1, 3, 4, 1, 1, 4, 2, 4, 5, 2};
    std::copy(std::begin(body), std::end(body), triangles.begin());
    size_t t = 12;
    triangles[t++] = 4, triangles[t++] = 3, triangles[t++] = 6;
    for (uint32_t k = 6; k < 20; ++k) {
        triangles[t++] = 4, triangles[t++] = k, triangles[t++] = k + 1;
    }
    triangles[t++] = 4, triangles[t++] = 20, triangles[t++] = 5;
    // IsInRange tests the cap around this point, so a changed length moves the cap there only
    // after the next Draw.
    farCentre_ = vertices[4];
    area_.Draw(std::span(vertices.data(), 21), triangles, dataRole->Color());
    if (IsDectectionOn && w > 0.0f && l > 0.0f) {
        FovTargetDetector* detector = TargetDetector();
        auto* box = static_cast<engine::BoxCollider*>(detector->Colliders[0]);
        box->SetCenter({0.0f, 0.0f, l / 2.0f});
        box->SetSize({w, kDetectorBoxHeight, l});
        auto* sphere = static_cast<engine::SphereCollider*>(detector->Colliders[1]);
        sphere->SetCenter({0.0f, 0.0f, l});
        sphere->SetRadius(h);
    }
}

bool RectangleFOVWeapon::IsInRange(const glm::vec3& position, float size) const {
    if (dataRole == nullptr) {
        return false;
    }
    const glm::vec2 wl = Size();
    const engine::Transform& view = *ViewTransform();
    const glm::vec3 c = ToWorld(view, farCentre_);
    // Cap test, with the target's size taken off the distance: for a cap radius of 1, a target of
    // size 0.5 is hit at 1.4 m, since 0.9 < 1.
    if (glm::distance(c, position) - size < wl.x / 2.0f) {
        return true;
    }
    const glm::vec3 p = ToLocal(view, position);
    // Rectangle test: clamping gives the nearest point of the rectangle, and height is ignored.
    // With width 2, length 6 and size 0.5, a target at x = 1.3, z = 3 is 0.3 away and counts as
    // hit. The strict comparison needs a size above zero.
    const float cx = std::clamp(p.x, -wl.x / 2.0f, wl.x / 2.0f);
    const float cz = std::clamp(p.z, 0.0f, wl.y);
    const float dx = p.x - cx;
    const float dz = p.z - cz;
    return dx * dx + dz * dz < size * size;
}

void RectangleFOVWeapon::OnAttackFrame() {
    Weapon::OnAttackFrame();
    if (!IsDectectionOn || dataRole == nullptr) {
        return;
    }
    KillAllInRange(owner_);
    // Read without creating one: a new detector would have no contacts to list yet.
    FovTargetDetector* detector = targetDetector.Get();
    if (detector == nullptr) {
        return;
    }
    const glm::vec3 impact = owner_.transform().position();
    // Last to first: a break may make the volumes report exits that shorten the list.
    for (size_t i = detector->BreakableObjects.size(); i-- > 0;) {
        // Breaking may remove several entries at once. If three entries shrink to one while i is
        // 2, then i = 1 is skipped here and i = 0 is still handled.
        if (i < detector->BreakableObjects.size()) {
            if (BreakableObject* b = detector->BreakableObjects[i]) {
                b->Break(impact);
            }
        }
    }
}

bool RectangleFOVWeapon::CanAttack() const {
    return !owner_.IsAttacking();
}

AttackType RectangleFOVWeapon::ShouldAIAttack() {
    if (dataRole != nullptr && IsDectectionOn) {
        // Called for its side effect: the detector has to exist before the strike, because
        // OnAttackFrame does not create it.
        TargetDetector();
    }
    LevelState* level = CurrentLevel();
    if (level == nullptr || !CanAttack()) {
        return AttackType::SHOULD_NOT_ATTACK;
    }
    for (const engine::Ref<Character>& ref : level->characters) {
        Character* c = ref.Get();
        if (c == nullptr || c == &owner_ || !c->CanDie() || !c->IsAlive()) {
            continue;
        }
        // The bare capsule radius: a bot ignores its target's scale here.
        const float radius = c->ScaleRatio() > 0.0f ? c->Size() / c->ScaleRatio() : c->Size();
        // A target with Size() 1 at ScaleRatio 2 is tested with 0.5. The first character in range
        // settles the answer.
        if (IsInRange(c->transform().position(), radius)) {
            return AttackType::ATTACK_CHARACTER;
        }
    }
    return AttackType::SHOULD_NOT_ATTACK;
}

}  // namespace brakko
