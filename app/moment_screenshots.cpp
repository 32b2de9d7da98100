#include "app/moment_screenshots.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/arena/level_state.h"
#include "game/arena/puddle.h"
#include "game/arena/run_state.h"
#include "game/arena/stealth_box.h"
#include "game/characters/character.h"
#include "game/characters/die_poser.h"
#include "game/characters/manual_mover.h"
#include "game/characters/mover_fsm.h"
#include "game/characters/teaser.h"
#include "game/characters/vent_lit.h"
#include "game/collectibles/invisible_resource_processor.h"
#include "game/common/perspective_camera.h"
#include "game/match/game_manager.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace brakko {
namespace {

constexpr float kPoseFrom = 1.4f;        // seconds after a pose appears: fallen, the burst gone
constexpr float kPoseUntil = 4.0f;       // and still lies where it fell
constexpr float kQuietAfterKill = 1.6f;  // seconds a kill's praise and burst cover the view
constexpr float kTrailLength = 4.0f;     // metres from the puddle: a trail worth the look
constexpr float kHiddenFor = 0.6f;       // seconds under the box: it has sunk over the bot
constexpr float kInvisibleFor = 0.8f;    // seconds invisible: the look has settled
constexpr float kPrintsFrom = 1.2f;      // seconds out of the puddle: a trail lies behind
constexpr float kPrintsUntil = 3.0f;     // before the first prints fade away
constexpr float kOutOfVent = -0.3f;      // metres of the body's feet under the vent's top

// Level geometry a view can be blocked by: the default layer, obstacles and props.
constexpr engine::LayerMask kSolid =
    engine::physics::LayerBit(0) | engine::physics::LayerBit(13) | engine::physics::LayerBit(14);

glm::vec3 EyeOf(const Character& player) {
    const PerspectiveCamera* eye = player.GetPerspectiveCamera();
    return eye != nullptr ? eye->GetCameraTransform().position()
                          : player.transform().position() + glm::vec3(0.0f, 1.6f, 0.0f);
}

// Near enough to make out and far enough to fit the frame, with nothing solid in between
// (what the ray meets within a metre of the target is the target itself).
bool InSight(const glm::vec3& eye, const glm::vec3& target) {
    const glm::vec3 d = target - eye;
    const float distance = glm::length(d);
    if (distance < MomentScreenshots::kNearest || distance > MomentScreenshots::kFarthest) {
        return false;
    }
    const glm::vec3 dir = d / distance;
    constexpr float kStartAhead = 0.6f;  // out of the player's own capsule
    engine::RaycastHit hit;
    return !engine::Physics::Raycast(eye + dir * kStartAhead, dir, &hit,
                                     distance - kStartAhead - 1.0f, kSolid,
                                     engine::QueryTriggerInteraction::Ignore);
}

}  // namespace

MomentScreenshots::MomentScreenshots(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        std::fprintf(stderr, "brakko: the moment folder '%s' cannot be made (%s)\n",
                     folder_.c_str(), ec.message().c_str());
    }
}

const char* MomentScreenshots::Name(Moment moment) {
    switch (moment) {
        case Moment::Ragdoll:
            return "ragdoll";
        case Moment::Invisible:
            return "invisible";
        case Moment::StealthBox:
            return "stealth_box";
        case Moment::Teaser:
            return "teaser";
        case Moment::Footprints:
            return "footprints";
        case Moment::Count:
            break;
    }
    return "";
}

std::vector<std::string> MomentScreenshots::Missed() const {
    std::vector<std::string> missed;
    for (size_t i = 0; i < taken_.size(); ++i) {
        if (!taken_[i]) {
            missed.emplace_back(Name(Moment(i)));
        }
    }
    return missed;
}

bool MomentScreenshots::Find(Moment moment, const engine::World& world, const Character& player,
                             float now, glm::vec3& target) {
    const glm::vec3 eye = EyeOf(player);
    switch (moment) {
        case Moment::Ragdoll: {
            std::vector<engine::MeshRenderer*> parts;
            for (DiePoser* pose : poses_) {
                const float seen = poseSeen_[pose];
                // The body's middle: its parts fly from where the pose was placed.
                parts.clear();
                pose->gameObject().GetComponentsInChildren<engine::MeshRenderer>(parts);
                glm::vec3 at = pose->transform().position();
                if (!parts.empty()) {
                    at = glm::vec3(0.0f);
                    for (const engine::MeshRenderer* part : parts) {
                        at += part->bounds().center;
                    }
                    at /= float(parts.size());
                }
                if (now - seen >= kPoseFrom && now - seen <= kPoseUntil && InSight(eye, at)) {
                    target = at;
                    return true;
                }
            }
            return false;
        }
        case Moment::Invisible:
            if (!InvisibleResourceProcessor::IsInvisible(player)) {
                invisibleSince_ = -1.0f;
                return false;
            }
            if (invisibleSince_ < 0.0f) {
                invisibleSince_ = now;
            }
            if (now - invisibleSince_ < kInvisibleFor) {
                return false;
            }
            // The player's own look, a little down where the hands are, turned toward open
            // floor: a post right in front would fill the frame.
            for (int step = 0; step < 8; ++step) {
                const float yaw = glm::radians(45.0f * float(step));
                const glm::vec3 f = player.transform().forward();
                const glm::vec3 ahead(f.x * std::cos(yaw) - f.z * std::sin(yaw), 0.0f,
                                      f.x * std::sin(yaw) + f.z * std::cos(yaw));
                target = eye + ahead * 7.0f - glm::vec3(0.0f, 1.2f, 0.0f);
                if (InSight(eye, target)) {
                    return true;
                }
            }
            return false;
        case Moment::StealthBox: {
            LevelState* level = RunState::Current()->CurrentLevelState();
            for (const auto& ref : level->characters) {
                const Character* bot = ref.Get();
                const StealthBox* box = bot != nullptr ? StealthBox::Of(*bot) : nullptr;
                if (bot == nullptr || bot == &player || box == nullptr || !box->IsInStealthMode() ||
                    !bot->IsAlive()) {
                    hiddenSince_.erase(bot);
                    continue;
                }
                const float since = hiddenSince_.try_emplace(bot, now).first->second;
                // The box's top, so the bar over it is in the frame too.
                const glm::vec3 at = bot->transform().position() + glm::vec3(0.0f, 2.2f, 0.0f);
                if (now - since >= kHiddenFor && InSight(eye, at)) {
                    target = at;
                    return true;
                }
            }
            return false;
        }
        case Moment::Teaser: {
            std::vector<Teaser*> teasers;
            world.FindObjectsOfType<Teaser>(teasers);
            for (Teaser* teaser : teasers) {
                const Character* body = teaser->GetCharacter();
                const VentLit* vent = teaser->ventLit.Get();
                if (body == nullptr || vent == nullptr || !body->IsAlive() ||
                    !body->gameObject().activeInHierarchy()) {
                    continue;
                }
                const glm::vec3 top = teaser->transform().position();
                const glm::vec3 feet = body->transform().position();
                const glm::vec3 at = feet + glm::vec3(0.0f, 1.0f, 0.0f);
                if (feet.y - top.y >= kOutOfVent && InSight(eye, at)) {
                    target = at;
                    return true;
                }
            }
            return false;
        }
        case Moment::Footprints:
            for (const Puddle::PrintRun& run : Puddle::Runs()) {
                const Character* walker = run.character.Get();
                const Puddle* puddle = run.puddle.Get();
                if (walker == nullptr || puddle == nullptr || run.elapsed < kPrintsFrom ||
                    run.elapsed > kPrintsUntil) {
                    continue;
                }
                // The trail: from the puddle to where the walker is now, on the floor.
                const glm::vec3 from = puddle->transform().position();
                const glm::vec3 to = walker->transform().position();
                const glm::vec3 at =
                    glm::vec3((from.x + to.x) * 0.5f, from.y, (from.z + to.z) * 0.5f);
                if (glm::length(to - from) >= kTrailLength && InSight(eye, at)) {
                    target = at;
                    return true;
                }
            }
            return false;
        case Moment::Count:
            break;
    }
    return false;
}

void MomentScreenshots::AfterFrame(const engine::World& world, float now,
                                   engine::RenderSystem& render) {
    GameManager* gm = GameManager::Instance;
    RunState* run = RunState::Current();
    LevelState* level = run != nullptr ? run->CurrentLevelState() : nullptr;
    Character* player = level != nullptr ? level->Player() : nullptr;
    const bool playing = gm != nullptr && !gm->IsLevelLoading() &&
                         gm->GameStateController().CurrentGameState == GameState::IN_GAME;
    auto* machine = player != nullptr ? dynamic_cast<MoverFSM*>(player->Mover()) : nullptr;
    ManualMover* mover = machine != nullptr ? machine->GetManualMover() : nullptr;
    if (!playing || mover == nullptr || !player->IsAlive()) {
        aiming_ = Moment::Count;
        return;
    }
    poses_.clear();
    world.FindObjectsOfType<DiePoser>(poses_);
    for (DiePoser* pose : poses_) {
        if (poseSeen_.try_emplace(pose, now).second) {
            lastKillAt_ = now;
        }
    }
    if (aiming_ != Moment::Count) {
        if (aiming_ != Moment::Ragdoll && now - lastKillAt_ <= kQuietAfterKill) {
            aiming_ = Moment::Count;  // a kill's praise came up over it: another time
            return;
        }
        glm::vec3 target;
        if (Find(aiming_, world, *player, now, target)) {
            aimAt_ = target;
        }
        // The frame just drawn is taken once it looks at the moment: the look pad turns the
        // view too, between this aim and the next frame.
        const PerspectiveCamera* eye = player->GetPerspectiveCamera();
        const glm::vec3 look =
            eye != nullptr ? eye->GetCameraTransform().forward() : player->transform().forward();
        const glm::vec3 want = glm::normalize(aimAt_ - EyeOf(*player));
        if (++aimFrames_ >= kSettleFrames && glm::dot(look, want) >= kOnTarget) {
            Take(aiming_, render);
            aiming_ = Moment::Count;
        } else if (aimFrames_ > kGiveUpFrames) {
            aiming_ = Moment::Count;  // the play kept turning away: another time
        } else {
            mover->LookToward(aimAt_);
        }
        return;
    }
    for (size_t i = 0; i < taken_.size(); ++i) {
        glm::vec3 target;
        if (!taken_[i] && Find(Moment(i), world, *player, now, target) &&
            (Moment(i) == Moment::Ragdoll || now - lastKillAt_ > kQuietAfterKill)) {
            aiming_ = Moment(i);
            aimAt_ = target;
            aimFrames_ = 0;
            mover->LookToward(aimAt_);
            return;
        }
    }
}

void MomentScreenshots::Take(Moment moment, engine::RenderSystem& render) {
    taken_[size_t(moment)] = true;
    const std::string path =
        (std::filesystem::path(folder_) / (std::string("moment_") + Name(moment) + ".png"))
            .string();
    const glm::ivec2 size = render.targetSize();
    if (engine::SaveScreenshot(render, path, size.x, size.y)) {
        std::printf("moment %s %s\n", Name(moment), path.c_str());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "brakko: the moment screenshot '%s' could not be written\n",
                     path.c_str());
    }
}

}  // namespace brakko
