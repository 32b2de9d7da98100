/*
 * Turns one strike into a lasting spray. The parts share spraying_: OnAttackFrame sets it,
 * CanAttack refuses further strikes by it and CleanUp clears it. The routine started by Renew
 * already runs before the first strike, redrawing the area and re-shaping the detector, and marks
 * fire spots once spraying_ is set.
 */
#include "game/weapons/fire_extinguisher_weapon.h"

#include "engine/anim/animator.h"
#include "engine/physics/shape_colliders.h"
#include "game/characters/character.h"
#include "game/weapons/fire.h"
#include "game/weapons/fire_detector.h"

namespace brakko {
namespace {
// The physics refuses flat boxes; the spots stand on the objects at chest height or lower.
constexpr float kDetectorBoxHeight = 4.0f;
}  // namespace

// Init runs inside the base constructor, where its virtual CleanUp resolves to the base version,
// so this class's members are not touched before they exist.
FireExtinguisherWeapon::FireExtinguisherWeapon(Character& character)
    : RectangleFOVWeapon(character, /*isDetectionOn=*/false) {}

// The routine runs on the bearer but uses this weapon's members, so it has to stop before they go.
FireExtinguisherWeapon::~FireExtinguisherWeapon() {
    owner_.StopRoutine(sprayRoutine_);
}

int32_t FireExtinguisherWeapon::IsUsingFireExtinguisher() {
    static const int32_t key = engine::Animator::StringToHash("IsUsingFireExtinguisher");
    return key;
}

FireDetector* FireExtinguisherWeapon::GetFireDetector() {
    if (fireDetector_.Get() == nullptr) {
        engine::GameObject* view = owner_.fovMeshFilter.Get();
        engine::Transform& parent = view != nullptr ? view->transform() : owner_.transform();
        // Create adds the box and AddCollider the sphere; this order fixes the indices 0 and 1
        // that Draw casts by.
        FireDetector* d = FireDetector::Create<engine::BoxCollider>(parent);
        d->AddCollider<engine::SphereCollider>();
        fireDetector_ = d;
    }
    return fireDetector_.Get();
}

glm::vec2 FireExtinguisherWeapon::Size() const {
    glm::vec2 size = RectangleFOVWeapon::Size();
    // Added on top of the base length: at ScaleRatio 2 the reach grows by 10 m.
    size.y += kExtraLengthPerScale * owner_.ScaleRatio();
    return size;
}

bool FireExtinguisherWeapon::CanAttack() const {
    return !spraying_;
}

void FireExtinguisherWeapon::OnAttackFrame() {
    // The base ends the attack and opens the held model (its spray effect); no kill, no break.
    Weapon::OnAttackFrame();
    if (!spraying_) {
        SetSpraying(true);
    }
}

void FireExtinguisherWeapon::SetSpraying(bool on) {
    spraying_ = on;
    if (engine::Animator* animator = owner_.AliveAnimator()) {
        animator->SetBool(IsUsingFireExtinguisher(), on);
    }
}

void FireExtinguisherWeapon::Draw() {
    RectangleFOVWeapon::Draw();
    if (dataRole == nullptr) {
        return;
    }
    const glm::vec2 wl = Size();
    if (wl.x <= 0.0f || wl.y <= 0.0f) {
        return;
    }
    FireDetector* detector = GetFireDetector();
    auto* box = static_cast<engine::BoxCollider*>(detector->Colliders[0]);
    // For a 2 m by 10 m area the box is centred at z = 5 and the sphere at z = 10 with radius 1,
    // which covers the half-disc cap.
    box->SetCenter({0.0f, 0.0f, wl.y / 2.0f});
    box->SetSize({wl.x, kDetectorBoxHeight, wl.y});
    auto* sphere = static_cast<engine::SphereCollider*>(detector->Colliders[1]);
    sphere->SetCenter({0.0f, 0.0f, wl.y});
    sphere->SetRadius(wl.x / 2.0f);
}

void FireExtinguisherWeapon::Renew() {
    // The base Renew reaches the virtual CleanUp, which stops the routine held in sprayRoutine_.
    // It has to come first, or the new routine would be stopped at once.
    RectangleFOVWeapon::Renew();
    sprayRoutine_ = owner_.StartRoutine(Spray());
}

void FireExtinguisherWeapon::CleanUp() {
    RectangleFOVWeapon::CleanUp();
    SetSpraying(false);
    owner_.StopRoutine(sprayRoutine_);
    if (auto* model = dynamic_cast<FireExtinguisherUser*>(owner_.HeldWeaponModel())) {
        model->StopSpray();
    }
    // Read directly, not through GetFireDetector, so that cleaning up does not create a detector.
    if (FireDetector* detector = fireDetector_.Get()) {
        for (const engine::Ref<Fire>& ref : detector->Fire) {
            if (Fire* fire = ref.Get()) {
                fire->SetIsBeingExtinguished(false);
            }
        }
    }
}

engine::Routine FireExtinguisherWeapon::Spray() {
    for (;;) {
        // Drawn again each frame, which also re-shapes the detector to the bearer's size.
        Draw();
        owner_.SetIsAttacking(false);
        if (FireDetector* detector = fireDetector_.Get(); detector != nullptr && spraying_) {
            for (size_t i = detector->Fire.size(); i-- > 0;) {
                if (Fire* fire = detector->Fire[i].Get()) {
                    fire->SetIsBeingExtinguished(true);
                }
            }
        }
        // The loop has no exit of its own: it ends when CleanUp or the destructor stops the
        // routine.
        co_await engine::NextFrame{};
    }
}

void FireExtinguisherUser::OnAttackFrame() {
    if (engine::GameObject* spray = fx.Get()) {
        spray->SetActive(true);
    }
}

void FireExtinguisherUser::StopSpray() {
    if (engine::GameObject* spray = fx.Get()) {
        spray->SetActive(false);
    }
}

void FireExtinguisherUser::OnDisable() {
    StopSpray();
}

}  // namespace brakko
