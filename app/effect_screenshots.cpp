/*
 * Arms a countdown for a kind of effect when it is noticed and saves a PNG when the countdown
 * reaches zero. Kills arrive through an event; the other kinds are found by looking at the world
 * in AfterFrame. Both routes go through Schedule into pending_, and the loop at the end of
 * AfterFrame counts down and calls Take. Delays are counted in AfterFrame calls, so it has to run
 * once per frame.
 */
#include "app/effect_screenshots.h"

#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/selectable.h"
#include "game/characters/character.h"
#include "game/common/fx_emitter.h"
#include "game/common/pickup_pop.h"
#include "game/match/game_manager.h"
#include "game/ui/match_flow/ui_win.h"
#include "game/ui/ui_controller.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace brakko {
namespace {

// Indexed by Kind, so the order must match the enum: Kill is 0 and gives "player_kill".
constexpr const char* kNames[] = {"player_kill", "player_hit",   "coins_glint",
                                  "pickup_pop",  "button_press", "win_counting"};
constexpr int kKillFrames = 4;    // sparks spread, the burst opening
constexpr int kHitFrames = 2;     // the red edge near its peak
constexpr int kWinFrames = 20;    // the amount halfway up
constexpr int kGlintsWanted = 6;  // enough glints on screen to look at
constexpr int kCoinGapFrames = 600;

}  // namespace

EffectScreenshots::EffectScreenshots(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        std::fprintf(stderr, "brakko: the screenshot folder '%s' cannot be made (%s)\n",
                     folder_.c_str(), ec.message().c_str());
    }
    // The handler holds this, so the destructor has to unsubscribe before the object goes away.
    killToken_ = Character::OnKill.Subscribe([this](Character& killer, Character& victim) {
        // The victim is tested first: a kill in which the player is both victim and killer counts
        // as a Hit.
        if (victim.IsPlayer()) {
            Schedule(Hit, kHitFrames);
        } else if (killer.IsPlayer()) {
            Schedule(Kill, kKillFrames);
        }
    });
}

EffectScreenshots::~EffectScreenshots() {
    Character::OnKill.Unsubscribe(killToken_);
}

void EffectScreenshots::Schedule(Kind kind, int frames) {
    Pending& p = pending_[kind];
    // A request made while one is waiting is dropped, so a second kill does not delay the first
    // one's picture.
    if (p.taken < kPerKind && p.framesLeft < 0) {
        p.framesLeft = frames;
    }
}

void EffectScreenshots::AfterFrame(const engine::World& world, engine::RenderSystem& render) {
    GameManager* gm = GameManager::Instance;
    const bool inGame =
        gm != nullptr && gm->GameStateController().CurrentGameState == GameState::IN_GAME;
    // The cooldown falls only during a match. It starts at 0, so the first picture needs just
    // enough glints; the next can come 600 in-game frames later.
    if (inGame && --coinCooldown_ <= 0) {
        const engine::ParticleSystem* glints = FxEmitter::Particles(FxKind::Sparkle);
        if (glints != nullptr && glints->particleCount() >= kGlintsWanted) {
            Schedule(Coins, 0);
            coinCooldown_ = kCoinGapFrames;
        }
    }
    if (pending_[Pop].framesLeft < 0) {
        std::vector<PickupPop*> pops;
        world.FindObjectsOfType<PickupPop>(pops);
        for (const PickupPop* pop : pops) {
            // Near the top of its swell.
            if (pop->age() > 0.05f && pop->age() < 0.09f) {
                // Zero frames: the loop below takes the picture in this same call, while the pop
                // is still in its short age range.
                Schedule(Pop, 0);
            }
        }
    }
    if (pending_[Press].framesLeft < 0) {
        std::vector<engine::Selectable*> buttons;
        world.FindObjectsOfType<engine::Selectable>(buttons);
        for (const engine::Selectable* b : buttons) {
            if (b->pressFactor() < 0.99f) {
                Schedule(Press, 0);
            }
        }
    }
    const UiController* ui = gm != nullptr ? gm->uiController.Get() : nullptr;
    const UiWin* win = ui != nullptr ? ui->uiWin.Get() : nullptr;
    const bool winNow = win != nullptr && win->IsShow();
    // Only the change from hidden to shown starts the countdown; the screen must close before it
    // can start another.
    if (winNow && !winShown_) {
        Schedule(WinCount, kWinFrames);
    }
    winShown_ = winNow;

    for (int k = 0; k < kKinds; ++k) {
        Pending& p = pending_[size_t(k)];
        // A kill's 4 is seen here as 4, 3, 2, 1, 0, so the fifth call takes the picture; the step
        // after it goes to -1, which frees the slot.
        if (p.framesLeft == 0) {
            Take(Kind(k), render);
        }
        if (p.framesLeft >= 0) {
            --p.framesLeft;
        }
    }
}

void EffectScreenshots::Take(Kind kind, engine::RenderSystem& render) {
    Pending& p = pending_[kind];
    // Counted before saving, so a failed write still uses up one of the kind's pictures and a
    // number. count_ is shared by all kinds, so file names sort in the order taken, as in
    // 01_player_hit.png, 02_pickup_pop.png.
    ++p.taken;
    char number[16];
    std::snprintf(number, sizeof number, "%02d_", ++count_);
    const std::string path =
        (std::filesystem::path(folder_) / (std::string(number) + kNames[kind] + ".png")).string();
    const glm::ivec2 size = render.targetSize();
    if (engine::SaveScreenshot(render, path, size.x, size.y)) {
        std::printf("effect %s\n", path.c_str());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "brakko: the screenshot '%s' could not be written\n", path.c_str());
    }
}

}  // namespace brakko
