/*
 * Answers the autopilot's questions about the match from its present state; nothing is kept
 * between calls, so the caller passes in the current target and the heading found blocked. Danger,
 * facing and hits all rest on the weapons' own IsInRange test. ChooseMove and ChooseMoveTo each
 * reduce their aim to one unit direction along the navigation mesh, and Steer weighs it against
 * danger and obstacles over a ring of headings. Distances and directions are taken in the
 * horizontal plane.
 */
#include "autopilot/tactics.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "game/characters/character.h"
#include "game/match/level_manager.h"
#include "game/weapons/trap_weapon.h"
#include "game/weapons/weapon.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace brakko::tactics {
namespace {

constexpr int kHeadings = 16;
constexpr int kMaxCorners = 8;
// The weights set the priorities. The goal adds between -2 and 2, a swing of 4, so the 6 for one
// bot's area at one sample point outweighs it.
constexpr float kDangerWeight = 6.0f;
constexpr float kBlockedWeight = 4.0f;
constexpr float kGoalWeight = 2.0f;
constexpr float kFleeWeight = 4.0f;
constexpr float kStandPenalty = 0.5f;   // a sitting duck is an easy target
constexpr float kFacingPenalty = 4.0f;  // metres a bot facing the player counts as farther
constexpr float kFacingMargin = 2.0f;   // metres of slack when asking whether a bot faces us
constexpr float kStrikeLead = 0.25f;    // seconds a target walks before the hit moment
constexpr float kTrapLead = 0.6f;       // seconds a bot walks towards a thrown trap
constexpr float kTrapCatch = 1.5f;      // metres from a trap that count as stepping on it

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

// A near-zero vector gives zero instead of a division by almost nothing; Steer reads a zero goal
// as no preference.
glm::vec3 Unit(const glm::vec3& v) {
    const float l = glm::length(v);
    return l > 1e-4f ? v / l : glm::vec3(0.0f);
}

bool IsBot(const Character* c, const Character& player) {
    return c != nullptr && c != &player && c->IsAlive();
}

// Without an agent the bot counts as standing, so the predictions below fall on its present
// position.
glm::vec3 Velocity(Character& c) {
    const engine::NavMeshAgent* agent = c.NavMeshAgent();
    return agent != nullptr ? Flat(agent->velocity()) : glm::vec3(0.0f);
}

// The first corner of the mesh path towards `to`, or `to` itself without a mesh or a path.
glm::vec3 NextCorner(const glm::vec3& from, const glm::vec3& to) {
    engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
    if (nav == nullptr) {
        return to;
    }
    std::array<glm::vec3, kMaxCorners> corners;
    int count = 0;
    nav->CalculatePath(from, to, corners.data(), kMaxCorners, &count);
    // Corner 0 is the start itself, and corners within 0.3 m are skipped because they give no
    // steady direction. A count left at 0 falls through to `to`.
    for (int i = 1; i < count; ++i) {
        if (glm::length(Flat(corners[size_t(i)] - from)) > 0.3f) {
            return corners[size_t(i)];
        }
    }
    return to;
}

bool Blocked(const glm::vec3& from, const glm::vec3& to) {
    engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
    engine::NavRayHit hit;
    return nav != nullptr && nav->Raycast(from, to, &hit);
}

// Brings an angle into -180 up to 180. The negative branch is needed because fmod keeps the sign:
// 350 becomes 170 and then -10, while -350 becomes -170 and then 10.
float WrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    return a < 0.0f ? a + 180.0f : a - 180.0f;
}

}  // namespace

int DangerAt(const LevelManager& level, const Character& player, const glm::vec3& point,
             float margin) {
    int danger = 0;
    const float size = player.Size() + margin;
    for (const engine::Ref<Character>& ref : level.characters) {
        const Character* c = ref.Get();
        // A bot that cannot kill at the moment adds no danger, however near it is.
        if (!IsBot(c, player) || !c->CanKill()) {
            continue;
        }
        const Weapon* w = c->GetWeapon();
        danger += w != nullptr && w->IsInRange(point, size);
    }
    return danger;
}

Character* PickTarget(const LevelManager& level, const Character& player, Character* current) {
    const glm::vec3 p = player.transform().position();
    auto cost = [&](const Character& c) {
        const Weapon* w = c.GetWeapon();
        // Facing is judged by the weapon's area with some slack, not by an angle. A bot 5 m away
        // that faces the player costs 9, so one 8 m away that does not is preferred.
        const bool facing = w != nullptr && w->IsInRange(p, player.Size() + kFacingMargin);
        return glm::length(Flat(c.transform().position() - p)) + (facing ? kFacingPenalty : 0.0f);
    };
    Character* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const engine::Ref<Character>& ref : level.characters) {
        Character* c = ref.Get();
        // A vent NPC in its vent cannot be hit: a player waits for it to come out.
        if (!IsBot(c, player) || (!c->CanDie() && level.IsOutsider(*c))) {
            continue;
        }
        const float k = cost(*c);
        if (k < bestCost) {
            bestCost = k;
            best = c;
        }
    }
    // The current target is vetted again before it is kept. At a cost of 9 it stays against a best
    // of 7.5, as 9 is within 9.5, but gives way to 6.5, whose limit is 8.5. This stops the hunt
    // from flipping between two bots at similar distances.
    if (IsBot(current, player) && (current->CanDie() || !level.IsOutsider(*current)) &&
        best != current && cost(*current) <= bestCost + kTargetHysteresis) {
        return current;
    }
    return best;
}

namespace {

// The best heading out of the bots' areas towards `goal` (a unit direction, or zero), or away
// from the bots when `flee`.
glm::vec3 Steer(const LevelManager& level, const Character& player, const glm::vec3& goal,
                bool flee, const float* blockedYaw) {
    const glm::vec3 p = player.transform().position();
    // The distance walked in the look-ahead time: at 4 m/s it is 1.8 m, with the nearer sample at
    // 0.9 m.
    const float reach = player.Speed() * kLookAhead;
    glm::vec3 best(0.0f);
    float bestScore = -std::numeric_limits<float>::max();
    // One pass more than there are headings: the last one scores standing still.
    for (int k = 0; k <= kHeadings; ++k) {
        const bool stand = k == kHeadings;
        const float a = glm::radians(360.0f * float(k) / float(kHeadings));
        const glm::vec3 dir = stand ? glm::vec3(0.0f) : glm::vec3(std::sin(a), 0.0f, std::cos(a));
        const glm::vec3 near = p + dir * (reach * 0.5f);
        const glm::vec3 far = p + dir * reach;
        // Two samples catch an area that begins only partway along the step. Standing puts both on
        // the player, so one area there costs 12.
        float score = -kDangerWeight * float(DangerAt(level, player, near, kDangerMargin) +
                                             DangerAt(level, player, far, kDangerMargin));
        if (stand) {
            score -= kStandPenalty;
        } else {
            if (Blocked(p, far)) {
                score -= kBlockedWeight;
            }
            // Headings lie 22.5 degrees apart, so a blocked yaw of 0 also marks down both
            // neighbours. Wrapping is what makes 337.5 count as -22.5.
            if (blockedYaw != nullptr &&
                std::abs(WrapDegrees(360.0f * float(k) / float(kHeadings) - *blockedYaw)) < 30.0f) {
                score -= kBlockedWeight;
            }
        }
        if (flee) {
            for (const engine::Ref<Character>& ref : level.characters) {
                const Character* c = ref.Get();
                if (!IsBot(c, player)) {
                    continue;
                }
                const glm::vec3 b = c->transform().position();
                const float now = glm::length(Flat(b - p));
                if (now < kFleeRadius) {
                    // The distance gained is divided by the present distance, so near bots matter
                    // more: gaining 1 m on a bot 2 m away adds 2, on one 10 m away 0.4. The floor
                    // of 1 keeps very close bots from blowing up the score.
                    score += kFleeWeight * (glm::length(Flat(b - far)) - now) / std::max(1.0f, now);
                }
            }
        } else {
            score += kGoalWeight * glm::dot(dir, goal);
        }
        // Ties go to the earlier heading, and standing, tried last, must be strictly better to
        // win.
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    return best;
}

}  // namespace

glm::vec3 ChooseMove(const LevelManager& level, const Character& player, const Character* target,
                     bool flee, const float* blockedYaw) {
    glm::vec3 goal(0.0f);
    // When fleeing or without a target the goal stays zero. With nothing near, the headings then
    // tie and the first, along +z, beats standing by 0.5.
    if (!flee && target != nullptr) {
        const glm::vec3 p = player.transform().position();
        const glm::vec3 t = target->transform().position();
        // For a target at the origin facing +z this is the point at z = -3, so the player comes up
        // from the back.
        const glm::vec3 behind = t - Unit(Flat(target->transform().forward())) * kStandOff;
        goal = Unit(Flat(NextCorner(p, behind) - p));
    }
    return Steer(level, player, goal, flee, blockedYaw);
}

glm::vec3 ChooseMoveTo(const LevelManager& level, const Character& player, const glm::vec3& point,
                       const float* blockedYaw) {
    const glm::vec3 p = player.transform().position();
    return Steer(level, player, Unit(Flat(NextCorner(p, point) - p)), false, blockedYaw);
}

bool StrikeLands(const LevelManager& level, Character& player) {
    Weapon* w = player.GetWeapon();
    if (w == nullptr || player.IsAttacking()) {
        return false;
    }
    if (auto* trap = dynamic_cast<TrapWeapon*>(w)) {
        if (trap->IsInCooldown()) {
            return false;
        }
        std::array<std::optional<glm::vec3>, 16> slots;
        const size_t n = trap->GetTrapPositions(slots);
        for (const engine::Ref<Character>& ref : level.characters) {
            Character* c = ref.Get();
            if (!IsBot(c, player)) {
                continue;
            }
            // Aims at where the bot will be: at 2 m/s it is taken 1.2 m further along its way.
            const glm::vec3 ahead = c->transform().position() + Velocity(*c) * kTrapLead;
            for (size_t i = 0; i < n; ++i) {
                if (slots[i] && glm::length(Flat(*slots[i] - ahead)) <= kTrapCatch) {
                    return true;
                }
            }
        }
        return false;
    }
    for (const engine::Ref<Character>& ref : level.characters) {
        Character* c = ref.Get();
        if (!IsBot(c, player) || !c->CanDie()) {
            continue;
        }
        const glm::vec3 now = c->transform().position();
        // The bot must be inside the area both now and a moment later, so no strike is spent on
        // one just walking out.
        if (w->IsInRange(now, c->Size()) &&
            w->IsInRange(now + Velocity(*c) * kStrikeLead, c->Size())) {
            return true;
        }
    }
    return false;
}

}  // namespace brakko::tactics
