#include "app/phase_screenshots.h"

#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"

#include <cstdio>
#include <filesystem>

namespace brakko {

PhaseScreenshots::PhaseScreenshots(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        std::fprintf(stderr, "brakko: the screenshot folder '%s' cannot be made (%s)\n",
                     folder_.c_str(), ec.message().c_str());
    }
}

// The first lobby waits for the start screen to fade; the end screens open after the match's
// slow-motion ending; play shows its display a while.
float PhaseScreenshots::SettleSeconds(GameState state) {
    switch (state) {
        case GameState::LOBBY:
            return 3.0f;
        case GameState::END_GAME:
            return 2.5f;
        case GameState::IN_GAME:
            return 3.0f;
        default:
            return 0.8f;
    }
}

void PhaseScreenshots::AfterFrame(GameState state, float now, engine::RenderSystem& render) {
    if (state_ != state) {
        state_ = state;
        since_ = now;
        taken_ = false;
        return;
    }
    if (taken_ || now - since_ < SettleSeconds(state)) {
        return;
    }
    taken_ = true;
    char name[64];
    std::snprintf(name, sizeof name, "%02d_%s.png", ++count_, ToString(state));
    const std::string path = (std::filesystem::path(folder_) / name).string();
    const glm::ivec2 size = render.targetSize();
    if (engine::SaveScreenshot(render, path, size.x, size.y)) {
        std::printf("screen %s\n", path.c_str());
    } else {
        std::fprintf(stderr, "brakko: the screenshot '%s' could not be written\n", path.c_str());
    }
}

}  // namespace brakko
