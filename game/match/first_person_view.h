// FirstPersonView: on the main camera, the player's own hands and held weapon in first person:
// two gloved hands dressed like the player's arms (its skin, the invisibility outline) and a
// drawn copy of the held weapon model, posed by PoseViewModel from the player's attack state,
// its walk and the turning of the view. They are drawn by a camera of their own over the world
// (on a layer the main camera leaves out, clearing depth first), so they never sink into a wall,
// and cast no shadow; while they show, the player's own arms and weapon are not drawn. Drawing
// only: the body's arms, the held weapon and its collider are never moved or switched off, and
// with no frame drawn (headless) it makes nothing and switches itself off. Monster bodies keep
// their own first-person look.
#pragma once

#include "engine/scene/component.h"
#include "game/match/view_model_pose.h"

#include <vector>

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace brakko {

class Character;
class CameraController;
class SkinChanger;

class FirstPersonView : public engine::Component {
public:
    static constexpr float kRaiseSeconds = 0.35f;  // the hands come up when play begins
    static constexpr float kStrideMetres = 1.4f;

    // --- Scene values ---
    int layer = 30;             // drawn only by the view's own camera
    float fieldOfView = 52.0f;  // degrees, the hands' own: a kick of the main view leaves them

    bool Shown() const { return shown_; }
    // The view's own camera (null until started with a renderer).
    engine::Camera* ViewCamera() const;
    // The drawn copy of the held weapon (null: none).
    engine::GameObject* WeaponCopy() const { return weaponCopy_.Get(); }
    const ViewModelPose& Pose() const { return pose_; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Mirror {
        engine::Ref<engine::MeshRenderer> source;
        engine::Ref<engine::MeshRenderer> copy;
    };
    struct Hand {
        engine::Ref<engine::GameObject> pivot;
        engine::Ref<engine::MeshRenderer> sleeve;
        engine::Ref<engine::MeshRenderer> glove;
        engine::Ref<engine::MeshRenderer> thumb;
        glm::vec3 shoulder{0.0f};  // camera space, out of the view
    };

    void Build(engine::Camera& main);
    Hand MakeHand(engine::Transform& parent, float side);
    Character* ViewedPlayer() const;
    void Show(bool on);
    void Dress(const SkinChanger& skin);
    void SyncWeapon(const SkinChanger& skin, StrikeMotion motion);
    void CopyTree(engine::Transform& from, engine::Transform& to);
    void HideBodyArms(Character& player);
    void RestoreBodyArms();
    void PlaceHand(Hand& hand, const HandPose& pose);
    void Follow(Character& player, StrikeMotion motion);

    engine::Ref<CameraController> controller_;
    engine::Ref<engine::GameObject> viewCamera_;
    engine::Ref<engine::GameObject> rig_;
    Hand right_;
    Hand left_;
    engine::Ref<engine::GameObject> grip_;
    engine::Ref<engine::GameObject> weaponCopy_;
    engine::Ref<engine::GameObject> weaponSource_;
    StrikeMotion weaponMotion_ = StrikeMotion::Swing;
    std::vector<Mirror> weaponMirrors_;
    std::vector<engine::MeshRenderer*> found_;
    std::vector<engine::Ref<engine::MeshRenderer>> hidden_;
    ViewModelPose pose_;
    bool shown_ = false;
    float raise_ = 0.0f;
    float walk_ = 0.0f;
    float walkPhase_ = 0.0f;
    float seconds_ = 0.0f;
    glm::vec3 lastPosition_{0.0f};
    glm::vec2 lastLook_{0.0f};
    glm::vec2 sway_{0.0f};
};

}  // namespace brakko
