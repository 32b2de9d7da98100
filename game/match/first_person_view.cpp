/*
 * Each late frame ViewedPlayer decides whether the hands may show; a null answer hides them and
 * gives the body its arms back. Otherwise SyncWeapon rebuilds the weapon copy if the held object
 * or its motion changed, Dress copies materials onto the copies, HideBodyArms switches off the
 * body's arm renderers, and Follow turns movement, view and attack into a pose. Start has to build
 * the camera, rig and hands before that can work. They hang under one camera object, so switching
 * it on or off shows or hides the lot. hidden_ lists the renderers switched off here, and
 * restoring goes by that list.
 */
#include "game/match/first_person_view.h"

#include "engine/anim/animator.h"
#include "engine/core/string_hash.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/character.h"
#include "game/characters/character_variants.h"
#include "game/common/perspective_camera.h"
#include "game/match/camera_controller.h"
#include "game/weapons/weapon.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace brakko {
namespace {

// Close to the eye the rig's coarse primitives show their facets: the hands get finer ones.
const std::shared_ptr<engine::Mesh>& FineSphere() {
    // Built on the first call and kept, so both gloves and both thumbs share one mesh.
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        auto m = std::make_shared<engine::Mesh>("ViewSphere");
        engine::BuildSphere(*m, 0.5f, 28, 18);
        return m;
    }();
    return mesh;
}

// The capsule is 2 units tall, which is why PlaceHand sets the sleeve's y scale to half the
// forearm's length: 0.6 m needs 0.3.
const std::shared_ptr<engine::Mesh>& FineCapsule() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        auto m = std::make_shared<engine::Mesh>("ViewCapsule");
        engine::BuildCapsule(*m, 0.5f, 2.0f, 24, 6);
        return m;
    }();
    return mesh;
}

// Where the held weapon sits in the right glove, by how it strikes: a blade raised ahead, a gun
// level, a trap tipped toward the eye in the palm. Weapon models point along +z from the grip.
// Models differ in size (a knife, a warhammer), so each is brought to the reach of its kind: how
// far its farthest part stands from the grip, metres.
struct Grip {
    // Position and angles are applied to the grip object, local to the right hand's pivot; reach
    // becomes its scale once ModelReach has measured the model.
    glm::vec3 position;
    glm::vec3 euler;
    float reach;
};
Grip GripFor(StrikeMotion motion) {
    switch (motion) {
        case StrikeMotion::Swing:
            return {{0.0f, 0.02f, 0.01f}, {-55.0f, 0.0f, 0.0f}, 0.6f};
        case StrikeMotion::Thrust:
            return {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.32f};
        case StrikeMotion::Throw:
            return {{0.0f, 0.075f, 0.03f}, {-35.0f, 0.0f, 0.0f}, 0.07f};
    }
    // Reached by a motion value outside the three cases: a level grip with a middling reach.
    return {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.5f};
}

// How far the drawn parts of `model` reach from its origin, in its own (unscaled) units.
float ModelReach(const engine::GameObject& model, std::vector<engine::MeshRenderer*>& scratch) {
    scratch.clear();
    model.GetComponentsInChildren<engine::MeshRenderer>(scratch, true);
    const glm::vec3 origin = model.transform().position();
    float reach = 0.0f;
    for (const engine::MeshRenderer* r : scratch) {
        // Parts that are themselves switched off do not count, so a large hidden effect cannot
        // inflate the reach and shrink the drawn weapon. A disabled renderer still counts, which
        // matters because HideBodyArms disables those of the held weapon.
        if (r->mesh() == nullptr || !r->gameObject().activeSelf()) {
            continue;
        }
        const engine::Bounds b = r->bounds();
        // An estimate, not the exact farthest corner: distance to the box's centre plus half the
        // length of its extents. A centre 0.3 away with extents (0.1, 0.1, 0.2) gives 0.3 + 0.12 =
        // 0.42.
        reach = std::max(reach, glm::distance(b.center, origin) + glm::length(b.extents) * 0.5f);
    }
    // The bounds are measured in world space, so the scale is divided out again: 0.9 m at scale
    // 1.5 is 0.6 units. The x scale stands for all three axes, and the floor prevents division by
    // zero.
    const float scale = std::max(model.transform().lossyScale().x, 1e-3f);
    return reach / scale;
}

StrikeMotion MotionFor(Role role) {
    switch (WeaponKindForRole(role)) {
        case WeaponKind::Rectangle:
            return StrikeMotion::Thrust;
        case WeaponKind::Trap:
            return StrikeMotion::Throw;
        case WeaponKind::Cone:
            break;
    }
    // A cone weapon and a kind not listed above both end here.
    return StrikeMotion::Swing;
}

// Runs each frame for each copied part, so it compares first and writes on a difference. A null on
// either side leaves the target as it was.
void CopyLook(const engine::MeshRenderer* from, engine::MeshRenderer* to) {
    if (from == nullptr || to == nullptr) {
        return;
    }
    if (to->sharedMaterials != from->sharedMaterials) {
        to->sharedMaterials = from->sharedMaterials;
    }
    const engine::MaterialPropertyBlock& block = from->propertyBlock();
    // These two colours alone decide whether the block is copied; a change to another property in
    // it goes across when one of them changes too.
    if (to->propertyBlock().color() != block.color() ||
        to->propertyBlock().emissionColor() != block.emissionColor()) {
        to->SetPropertyBlock(block);
    }
}

// Looks at direct children, not deeper, and returns the first match.
engine::GameObject* ChildNamed(const engine::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::GameObject& child = parent.GetChild(i)->gameObject();
        if (child.name() == name) {
            return &child;
        }
    }
    return nullptr;
}

// Yaw and pitch in degrees from a unit vector: +z is yaw 0, +x is yaw 90, and up is positive
// pitch. The clamp matters because rounding can push y just past 1, where asin gives NaN.
glm::vec2 LookAngles(const glm::vec3& forward) {
    return {glm::degrees(std::atan2(forward.x, forward.z)),
            glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)))};
}

// Keeps a turn across the back short: going from yaw 179 to -179 is a difference of -358, which
// becomes 2. Without it the sway would jump there.
float WrapDegrees(float d) {
    while (d > 180.0f) {
        d -= 360.0f;
    }
    while (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

}  // namespace

engine::Camera* FirstPersonView::ViewCamera() const {
    engine::GameObject* o = viewCamera_.Get();
    return o != nullptr ? o->GetComponent<engine::Camera>() : nullptr;
}

void FirstPersonView::Start() {
    const engine::RenderSystem* render = engine::RenderSystem::Find();
    engine::Camera* main = GetComponent<engine::Camera>();
    // A missing camera on this object ends like a headless run: Build is skipped, so the view's
    // object references stay empty.
    if (render == nullptr || !render->drawsFrames() || main == nullptr) {
        SetEnabled(false);  // nothing draws the hands: keep the frame free of them
        return;
    }
    // If there is no controller here, ViewedPlayer finds no target and the hands stay hidden.
    controller_ = GetComponent<CameraController>();
    Build(*main);
}

// side is 1 for the right hand and -1 for the left; it mirrors the x offsets of thumb and
// shoulder.
FirstPersonView::Hand FirstPersonView::MakeHand(engine::Transform& parent, float side) {
    engine::World& world = engine::World::Current();
    engine::Scene* scene = gameObject().scene();
    const auto part = [&](const char* name, engine::Transform& under,
                          const std::shared_ptr<engine::Mesh>& mesh, glm::vec3 position,
                          glm::vec3 euler, glm::vec3 scale) {
        engine::GameObject* o = world.CreateObject(name, scene);
        // The view's camera draws this single layer, so a part left off it would be missing from
        // the hands.
        o->SetLayer(layer);
        o->transform().SetParent(&under, false);
        o->transform().SetLocalPosition(position);
        o->transform().SetLocalEulerAngles(euler);
        o->transform().SetLocalScale(scale);
        o->AddComponent<engine::MeshFilter>(mesh);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->castShadows = false;
        return r;
    };
    Hand hand;
    engine::GameObject* pivot = world.CreateObject(side > 0 ? "HandR" : "HandL", scene);
    pivot->SetLayer(layer);
    pivot->transform().SetParent(&parent, false);
    hand.pivot = pivot;
    engine::Transform& at = pivot->transform();
    // A round glove with its thumb; the forearm hangs under the rig, reaching from the glove
    // to a shoulder out of the view (PlaceSleeve), so the wrist turns without swinging it.
    hand.sleeve = part("Sleeve", parent, FineCapsule(), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                       {0.1f, 0.2f, 0.1f});
    hand.glove = part("Glove", at, FineSphere(), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                      {0.1f, 0.09f, 0.11f});
    // The thumb sits on the inner side: x is -0.048 on the right hand and 0.048 on the left.
    hand.thumb = part("Thumb", at, FineSphere(), {-0.048f * side, 0.026f, 0.026f},
                      {0.0f, 0.0f, 0.0f}, {0.042f, 0.042f, 0.05f});
    // In the rig's space, like the hand poses, because PlaceHand subtracts one from the other.
    hand.shoulder = {0.34f * side, -0.62f, 0.05f};
    return hand;
}

void FirstPersonView::Build(engine::Camera& main) {
    engine::World& world = engine::World::Current();
    engine::Scene* scene = gameObject().scene();
    // Clears the layer's bit here and sets the same bit alone on the view's camera below, so the
    // hands are not drawn twice. The layer must be from 0 to 31. It must not change after this,
    // since later weapon copies read it again while the masks keep the old value.
    main.cullingMask &= ~(1u << uint32_t(layer));
    engine::GameObject* cameraObject = world.CreateObject("ViewModelCamera", scene);
    cameraObject->transform().SetParent(&transform(), false);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClear::DepthOnly;
    // Half a step above the main camera puts the hands after the world, while leaving room for a
    // camera one whole step higher to come later still.
    camera->depth = main.depth + 0.5f;
    camera->cullingMask = 1u << uint32_t(layer);
    camera->fieldOfView = fieldOfView;
    // The hands are close to the eye, so the near plane has to be tight or it would cut into them.
    camera->nearClipPlane = 0.02f;
    camera->farClipPlane = 5.0f;
    camera->rect = main.rect;
    viewCamera_ = cameraObject;

    engine::GameObject* rig = world.CreateObject("ViewModel", scene);
    rig->SetLayer(layer);
    rig->transform().SetParent(&cameraObject->transform(), false);
    rig_ = rig;
    right_ = MakeHand(rig->transform(), 1.0f);
    left_ = MakeHand(rig->transform(), -1.0f);
    // The grip hangs under the right pivot, so the weapon follows that hand's pose without being
    // placed itself.
    engine::GameObject* grip = world.CreateObject("Grip", scene);
    grip->SetLayer(layer);
    grip->transform().SetParent(&right_.pivot->transform(), false);
    grip_ = grip;
    // Starts hidden to agree with shown_ being false; the first Show(true) switches it on.
    cameraObject->SetActive(false);
}

// The hands show for a living player the camera has already settled into. During the swoop-in or
// pull-out the state differs, so the body keeps its arms.
Character* FirstPersonView::ViewedPlayer() const {
    const CameraController* controller = controller_.Get();
    Character* player = controller != nullptr ? controller->Target() : nullptr;
    if (player == nullptr || !player->IsAlive() || !player->IsPlayer() ||
        controller->State() != CameraState::FirstPerson ||
        dynamic_cast<CharacterHuggy*>(player) != nullptr) {
        return nullptr;
    }
    const PerspectiveCamera* eye = player->GetPerspectiveCamera();
    // The skin test is relied on by LateUpdate, which dereferences it without checking again.
    if (eye == nullptr || eye->GetPerspective() != Perspective::FirstPerson ||
        player->SkinCharater() == nullptr) {
        return nullptr;
    }
    return player;
}

void FirstPersonView::Show(bool on) {
    shown_ = on;
    if (engine::GameObject* o = viewCamera_.Get()) {
        o->SetActive(on);
    }
    if (!on) {
        RestoreBodyArms();
    }
    // Reset both ways, so each new showing starts with the hands down and Follow brings them up.
    raise_ = 0.0f;
}

void FirstPersonView::Dress(const SkinChanger& skin) {
    const engine::MeshRenderer* arm = skin.SkinnedHandMeshRenderer();
    const engine::MeshRenderer* glove = nullptr;
    if (arm != nullptr) {
        // The glove's look comes from the right arm for both hands; with no such child, the gloves
        // and thumbs take the arm's look instead.
        if (const engine::GameObject* g = ChildNamed(arm->transform(), "GloveR")) {
            glove = g->GetComponent<engine::MeshRenderer>();
        }
    }
    for (Hand* hand : {&right_, &left_}) {
        CopyLook(arm, hand->sleeve.Get());
        CopyLook(glove != nullptr ? glove : arm, hand->glove.Get());
        CopyLook(glove != nullptr ? glove : arm, hand->thumb.Get());
    }
    // The copies are made without materials, so this gives them their look, and it keeps up with
    // later changes to the held weapon.
    for (const auto& m : weaponMirrors_) {
        CopyLook(m.source.Get(), m.copy.Get());
    }
}

// Copies what lies below `from`, not `from` itself, so a mesh or scale on the held object's root
// is not carried over. Each local transform is kept, so the copy has the same shape at whatever
// scale the grip gives it.
void FirstPersonView::CopyTree(engine::Transform& from, engine::Transform& to) {
    engine::World& world = engine::World::Current();
    for (int i = 0; i < from.childCount(); ++i) {
        engine::Transform& child = *from.GetChild(i);
        engine::GameObject& source = child.gameObject();
        if (!source.activeSelf()) {
            continue;  // hit effects, a trap's outline: not part of the held look
        }
        engine::GameObject* copy = world.CreateObject(source.name(), gameObject().scene());
        copy->SetLayer(layer);
        copy->transform().SetParent(&to, false);
        copy->transform().SetLocalPosition(child.localPosition());
        copy->transform().SetLocalRotation(child.localRotation());
        copy->transform().SetLocalScale(child.localScale());
        const auto* filter = source.GetComponent<engine::MeshFilter>();
        auto* renderer = source.GetComponent<engine::MeshRenderer>();
        // An object without a drawable mesh is still copied as a bare transform, because its
        // children are placed relative to it.
        if (filter != nullptr && filter->sharedMesh && renderer != nullptr) {
            copy->AddComponent<engine::MeshFilter>(filter->sharedMesh);
            auto* drawn = copy->AddComponent<engine::MeshRenderer>();
            drawn->castShadows = false;
            weaponMirrors_.push_back({renderer, drawn});
        }
        CopyTree(child, copy->transform());
    }
}

void FirstPersonView::SyncWeapon(const SkinChanger& skin, StrikeMotion motion) {
    engine::GameObject* held = skin.WeaponObject();
    // The last test catches a mismatch the pointers hide: nothing held and nothing remembered
    // while an old copy still stands, or a held weapon whose copy is gone.
    if (held == weaponSource_.Get() && motion == weaponMotion_ &&
        (held == nullptr) == (weaponCopy_.Get() == nullptr)) {
        return;
    }
    if (engine::GameObject* old = weaponCopy_.Get()) {
        engine::World::Current().Destroy(old);
    }
    weaponCopy_ = nullptr;
    // These entries point at renderers of the copy just destroyed; CopyTree fills the list afresh.
    weaponMirrors_.clear();
    weaponSource_ = held;
    weaponMotion_ = motion;
    engine::GameObject* grip = grip_.Get();
    if (held == nullptr || grip == nullptr) {
        return;
    }
    const Grip g = GripFor(motion);
    grip->transform().SetLocalPosition(g.position);
    grip->transform().SetLocalEulerAngles(g.euler);
    const float reach = ModelReach(*held, found_);
    // Brings the model to its kind's reach: a swung weapon reaching 1.2 is scaled by 0.5, one
    // reaching 0.3 by 2. A model with nothing measurable keeps scale 1 rather than dividing by
    // almost zero.
    grip->transform().SetLocalScale(glm::vec3(reach > 1e-3f ? g.reach / reach : 1.0f));
    engine::GameObject* copy =
        engine::World::Current().CreateObject("HeldWeapon", gameObject().scene());
    copy->SetLayer(layer);
    copy->transform().SetParent(&grip->transform(), false);
    CopyTree(held->transform(), copy->transform());
    weaponCopy_ = copy;
}

// Render-only: the body's arm and weapon renderers stop drawing; their objects, poses and
// colliders stay as they are.
void FirstPersonView::HideBodyArms(Character& player) {
    // Called each frame while the hands show, so a renderer that appears in an arm later, such as
    // a new weapon's, is caught as well.
    const engine::Animator* animator = player.AliveAnimator();
    if (animator == nullptr) {
        return;
    }
    for (const char* name : {"ArmL", "ArmR"}) {
        engine::GameObject* arm = ChildNamed(animator->transform(), name);
        if (arm == nullptr) {
            continue;
        }
        found_.clear();
        arm->GetComponentsInChildren<engine::MeshRenderer>(found_, true);
        for (engine::MeshRenderer* r : found_) {
            // Recording just those that were on keeps the list free of repeats and stops
            // RestoreBodyArms from switching on something that was already off.
            if (r->enabled()) {
                r->SetEnabled(false);
                hidden_.push_back(r);
            }
        }
    }
}

void FirstPersonView::RestoreBodyArms() {
    for (const engine::Ref<engine::MeshRenderer>& r : hidden_) {
        if (engine::MeshRenderer* renderer = r.Get()) {
            renderer->SetEnabled(true);
        }
    }
    // Emptied so that a second call, as from OnDestroy after a hide, does nothing.
    hidden_.clear();
}

void FirstPersonView::PlaceHand(Hand& hand, const HandPose& pose) {
    engine::GameObject* pivot = hand.pivot.Get();
    engine::MeshRenderer* sleeve = hand.sleeve.Get();
    if (pivot == nullptr || sleeve == nullptr) {
        return;
    }
    pivot->transform().SetLocalPosition(pose.position);
    pivot->transform().SetLocalEulerAngles(pose.euler);
    // The forearm from the shoulder to just inside the glove, whatever the wrist does.
    const glm::vec3 reach = pose.position - hand.shoulder;
    // The floor avoids dividing by zero if a pose puts the hand on the shoulder.
    const float length = std::max(glm::length(reach), 0.05f);
    const glm::vec3 along = reach / length;
    engine::Transform& t = sleeve->transform();
    // The capsule's origin is its middle, so it goes halfway between shoulder and hand; turning
    // its y axis along the arm then makes the ends meet both.
    t.SetLocalPosition(hand.shoulder + reach * 0.5f);
    t.SetLocalRotation(glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), along));
    // Thickness stays as MakeHand set it; the length alone changes.
    const glm::vec3 scale = t.localScale();
    t.SetLocalScale({scale.x, length * 0.5f, scale.z});
}

void FirstPersonView::Follow(Character& player, StrikeMotion motion) {
    const float dt = engine::Time::deltaTime();
    seconds_ += dt;
    raise_ = std::min(1.0f, raise_ + (dt > 0.0f ? dt / kRaiseSeconds : 0.0f));

    ViewModelInput in;
    in.motion = motion;
    if (const engine::Animator* animator = player.AliveAnimator()) {
        static const int32_t kAttack = engine::StringHash("Attack");
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        if (state.shortNameHash == kAttack) {
            // Outside the attack state strike keeps its default; inside, the clamp holds it at 1
            // once the clip has run past its end.
            in.strike = std::clamp(state.normalizedTime, 0.0f, 1.0f);
        }
    }
    const glm::vec3 position = player.transform().position();
    glm::vec3 moved = position - lastPosition_;
    // Height is dropped so that falling or being lifted does not count as walking.
    moved.y = 0.0f;
    lastPosition_ = position;
    const float step = glm::length(moved);
    // Distances are divided by the body's scale, so a character twice the size needs twice the
    // ground for one stride.
    const float scale = std::max(player.ScaleRatio(), 0.1f);
    if (dt > 0.0f && step < 2.0f * scale) {  // a teleport or a respawn is no stride
        const float speed = step / dt / scale;
        // Eases towards a target that is full at 5 m/s. At scale 1, 0.05 m in 0.02 s is 2.5 m/s,
        // target 0.5, and the step covers a fifth of the gap: from 0 to 0.1. The min stops a long
        // frame from overshooting.
        walk_ += (std::clamp(speed / 5.0f, 0.0f, 1.0f) - walk_) * std::min(1.0f, 10.0f * dt);
        // The phase advances by distance, half a turn per stride, so the hands stop swinging where
        // the player stops.
        walkPhase_ += step / scale / kStrideMetres * 3.14159265f;
    }
    in.walk = walk_;
    in.walkPhase = walkPhase_;
    in.seconds = seconds_;

    const glm::vec2 look = LookAngles(transform().forward());
    // With time stopped dt is 0 and a rate would divide by it; sway then keeps its last value.
    if (dt > 0.0f) {
        const glm::vec2 rate{WrapDegrees(look.x - lastLook_.x) / dt, (look.y - lastLook_.y) / dt};
        sway_ += (rate - sway_) * std::min(1.0f, 8.0f * dt);
    }
    // Stored even when dt is 0, so a turn made while time stands still does not arrive later as
    // one huge rate.
    lastLook_ = look;
    in.sway = sway_;
    const float r = raise_;
    // Quick at first, then settling: halfway through the time the hands are already 0.875 of the
    // way up.
    in.raise = 1.0f - (1.0f - r) * (1.0f - r) * (1.0f - r);

    pose_ = PoseViewModel(in);
    PlaceHand(right_, pose_.right);
    PlaceHand(left_, pose_.left);
    if (engine::GameObject* weapon = weaponCopy_.Get();
        weapon != nullptr && weapon->activeSelf() != pose_.weaponInHand) {
        weapon->SetActive(pose_.weaponInHand);
    }
}

void FirstPersonView::LateUpdate() {
    Character* player = ViewedPlayer();
    if (player == nullptr) {
        if (shown_) {
            Show(false);
        }
        return;
    }
    if (!shown_) {
        Show(true);
        // Start measuring from here; otherwise the first frame would compare with the place and
        // view of the last showing and jerk the hands.
        lastPosition_ = player->transform().position();
        lastLook_ = LookAngles(transform().forward());
        sway_ = glm::vec2(0.0f);
        walk_ = 0.0f;
    }
    const SkinChanger& skin = *player->SkinCharater();
    const StrikeMotion motion = MotionFor(player->GetRole());
    // Before Dress, so that a new copy gets its materials in the same frame it appears.
    SyncWeapon(skin, motion);
    Dress(skin);
    HideBodyArms(*player);
    Follow(*player, motion);
}

void FirstPersonView::OnDestroy() {
    // The body can outlive this component, and its arms would then stay undrawn.
    RestoreBodyArms();
}

}  // namespace brakko
