/*
 * After each frame, boils the visible state down to a text key and writes a PNG once that key has
 * held still long enough. AfterFrame asks WhatIsUp for the key, restarts its timer when the key
 * differs from the stored one, and hands the settled key to Save as part of the file name. The
 * kill picture runs beside this with its own flag, so it neither waits for the timer nor resets
 * it.
 */
#include "app/phase_screenshots.h"

#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "game/match/game_manager.h"
#include "game/match/kill_feedback.h"
#include "game/ui/loading_start_manager.h"
#include "game/ui/modal_canvases.h"
#include "game/ui/ui_canvas.h"
#include "game/ui/ui_controller.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace brakko {

PhaseScreenshots::PhaseScreenshots(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        std::fprintf(stderr, "brakko: the screenshot folder '%s' cannot be made (%s)\n",
                     folder_.c_str(), ec.message().c_str());
    }
}

std::string PhaseScreenshots::WhatIsUp(const engine::World& world) {
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr) {
        return "";
    }
    if (const auto* start = world.FindObjectOfType<LoadingStartManager>();
        start != nullptr && start->group.Get() != nullptr) {
        return "";
    }
    const UiController* ui = gm->uiController.Get();
    const auto shown = [](const engine::Ref<engine::GameObject>& o) {
        return o.Get() != nullptr && o.Get()->activeInHierarchy();
    };
    // Loading returns before the screens are gathered, so popups cannot alter its key. With the
    // animation hidden the key is empty, which also leaves the kill flag as it was.
    if (gm->IsLevelLoading()) {
        return ui != nullptr && shown(ui->Loading) ? kLoadingKey : "";
    }
    std::vector<UICanvas*> screens;
    world.FindObjectsOfType<UICanvas>(screens);
    std::vector<std::string> names;
    for (UICanvas* s : screens) {
        if (s->IsShow()) {
            names.push_back(s->gameObject().name());
        }
    }
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(); dialog && dialog->isShow()) {
        names.push_back("dialog");
    }
    if (ui != nullptr && shown(ui->PopupNotiNoInternet)) {
        names.push_back("noInternet");
    }
    // The search order must not matter: without sorting, the same screens in another order would
    // read as a change and could be taken twice. During IN_GAME, the two popups alone give
    // IN_GAME_dialog+noInternet.
    std::sort(names.begin(), names.end());
    std::string key = ToString(gm->GameStateController().CurrentGameState);
    for (size_t i = 0; i < names.size(); ++i) {
        key += (i == 0 ? "_" : "+") + names[i];
    }
    return key;
}

void PhaseScreenshots::Save(engine::RenderSystem& render, const std::string& name) {
    char number[16];  // room for any int, so the name is never cut
    // Kill and phase pictures share the counter, and a failed write still uses up its number.
    std::snprintf(number, sizeof number, "%02d_", ++count_);
    const std::string path = (std::filesystem::path(folder_) / (number + name + ".png")).string();
    const glm::ivec2 size = render.targetSize();
    if (engine::SaveScreenshot(render, path, size.x, size.y)) {
        std::printf("screen %s\n", path.c_str());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "brakko: the screenshot '%s' could not be written\n", path.c_str());
    }
}

void PhaseScreenshots::AfterFrame(const engine::World& world, float now,
                                  engine::RenderSystem& render) {
    const std::string key = WhatIsUp(world);
    if (key == kLoadingKey) {
        killTaken_ = false;
    }
    // The player's first kill of each level, while its burst and view kick show.
    if (!killTaken_ && key.rfind("IN_GAME", 0) == 0) {
        // A kick of 0.5 s would be taken once 0.38 s or less is left, but not after it reaches
        // zero.
        if (const auto* feedback = world.FindObjectOfType<KillFeedback>();
            feedback != nullptr && feedback->kickLeft() > 0.0f &&
            feedback->kickLeft() <= feedback->fovKickSeconds - kKillDelaySeconds) {
            killTaken_ = true;
            Save(render, key + "_kill");
        }
    }
    // An empty key is stored too, so a screen that returns after a gap is taken again.
    if (key != key_) {
        key_ = key;
        since_ = now;
        taken_ = false;
        // A level load may be over by the next frame: its animation is taken as first drawn.
        if (key != kLoadingKey) {
            return;
        }
    }
    const bool bare = key.find('_') == std::string::npos;
    const float settle = key == kLoadingKey                     ? 0.0f
                         : bare && key.rfind("IN_GAME", 0) == 0 ? kPlaySettleSeconds
                                                                : kSettleSeconds;
    if (key.empty() || taken_ || now - since_ < settle) {
        return;
    }
    // Set before saving, so a failed write is reported once and not retried on every frame.
    taken_ = true;
    Save(render, key);
}

}  // namespace brakko
