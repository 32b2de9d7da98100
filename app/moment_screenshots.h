// MomentScreenshots: with --screenshot-moments DIR, the player's own view of the match's
// notable moments, each once a run (DIR/moment_NAME.png): a death pose just after a kill, the
// player invisible, a bot hidden under its stealth box, a teaser out of its vent, footprints
// leading from a puddle. When a moment comes up in sight (near enough, nothing solid between),
// the player's camera is turned toward it and held there for a few frames, then the frame is
// taken; the player's play goes on from the new facing.
#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class RenderSystem;
class World;
}  // namespace engine

namespace brakko {

class Character;
class DiePoser;

class MomentScreenshots {
public:
    enum class Moment { Ragdoll, Invisible, StealthBox, Teaser, Footprints, Count };
    static constexpr int kSettleFrames = 4;     // frames the camera holds on a moment at least
    static constexpr int kGiveUpFrames = 90;    // and at most, waiting for a frame on it
    static constexpr float kOnTarget = 0.995f;  // cosine: within about 6 degrees
    static constexpr float kNearest = 2.5f;     // metres from the eye
    static constexpr float kFarthest = 16.0f;   // metres from the eye

    explicit MomentScreenshots(std::string folder);

    static const char* Name(Moment moment);
    // After every frame; `now` is the game clock in seconds.
    void AfterFrame(const engine::World& world, float now, engine::RenderSystem& render);
    // The moments that never came up in sight.
    std::vector<std::string> Missed() const;

private:
    // Where to look for `moment` now; false while it is not in sight.
    bool Find(Moment moment, const engine::World& world, const Character& player, float now,
              glm::vec3& target);
    void Take(Moment moment, engine::RenderSystem& render);

    std::string folder_;
    std::array<bool, size_t(Moment::Count)> taken_{};
    std::vector<DiePoser*> poses_;                         // this frame's
    std::unordered_map<const DiePoser*, float> poseSeen_;  // when each pose first showed
    std::unordered_map<const Character*, float> hiddenSince_;
    int aimFrames_ = 0;
    Moment aiming_ = Moment::Count;
    glm::vec3 aimAt_{0.0f};
    float invisibleSince_ = -1.0f;
    float lastKillAt_ = -1e9f;  // when the newest pose first showed
};

}  // namespace brakko
