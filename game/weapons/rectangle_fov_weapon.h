// RectangleFOVWeapon: the Gunner's weapon (and the base of the fire extinguisher). Its area is a
// rectangle ahead of the bearer's view object capped by a half disc, sized live from the role's
// RectangleFOVData and the bearer's scale; the drawing is rebuilt only after a renew and on
// every scale change, into storage allocated once; drawing and detector stay in metres while
// the bearer's body grows, so what is drawn is what hits. A trigger detector under the view object
// finds the breakable objects. With detection off it draws but never kills or breaks.
#pragma once

#include "engine/core/event.h"
#include "game/weapons/attack_area_mesh.h"
#include "game/weapons/weapon.h"

#include <glm/vec2.hpp>

#include <array>

namespace engine {
class Transform;
}

namespace brakko {

class FovTargetDetector;
class RectangleFOVData;

class RectangleFOVWeapon : public Weapon {
public:
    static constexpr int RayCount = 15;  // points on the half-disc cap
    static constexpr float SemiCircleAngle = 180.0f;
    static constexpr float TrianglesAngle = 180.0f / 14.0f;  // degrees between cap points

    explicit RectangleFOVWeapon(Character& character, bool isDetectionOn = true);
    ~RectangleFOVWeapon() override;

    // Takes the bearer's role data as a RectangleFOVData (logged and unarmed when it is not),
    // follows the bearer's scale changes and empties the drawing.
    void Init();
    void OnScaleChange(Character& character);

    void OnAttackFrame() override;
    void OnUpdate() override;
    bool CanAttack() const override;
    bool IsInRange(const glm::vec3& position, float size) const override;
    void Renew() override;
    void CleanUp() override;
    AttackType ShouldAIAttack() override;

    // Width (x) and length (y) in metres, read live from the data and the bearer's scale.
    virtual glm::vec2 Size() const;
    // Rebuilds the drawing and, with detection on, the detector's volumes.
    virtual void Draw();

    bool IsDectectionOn = true;
    FovTargetDetector* TargetDetector();
    const AttackAreaMesh& Area() const { return area_; }

protected:
    Character& owner_;
    const RectangleFOVData* dataRole = nullptr;

private:
    engine::Transform* ViewTransform() const;
    void KeepAreaInMetres();

    engine::Ref<FovTargetDetector> targetDetector;
    std::array<glm::vec3, 22> vertices{};
    std::array<uint32_t, 60> triangles{};
    AttackAreaMesh area_;
    engine::EventToken scaleToken_;
    glm::vec3 farCentre_{0.0f};  // point 4 of the last drawing, view frame
};

}  // namespace brakko
