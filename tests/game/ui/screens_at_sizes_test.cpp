// Every screen of the game at the window sizes people use, on a canvas that fits the 1920 x 1080
// reference: the largest text of each is drawn (found in the rendered pixels) at 2560 x 1440
// and 3840 x 2160, after 1080p filled the font atlas; every button a person can see
// is listed as pressable and answers a tap on its centre at 1280 x 720, 1920 x 1080 and
// 2340 x 1080, with the hidden play controls on their canvas above the screens.
#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pressable_buttons.h"
#include "engine/ui/selectable.h"
#include "engine/ui/touch_controls.h"
#include "game/ui/hud/ui_time_countdown.h"
#include "game/ui/ui_canvas.h"
#include "tests/game/ui/match_flow/match_flow_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace brakko::test {
namespace {

const char* const kScreens[] = {
    "ui/lobby.json",         "ui/top_bar.json",           "ui/level_info.json",
    "ui/time_countdown.json", "ui/congratulation.json",   "ui/show_role.json",
    "ui/popup_choose_role.json", "ui/popup_choose_powerup.json", "ui/popup_boss_fight.json",
    "ui/win.json",           "ui/lose.json",              "ui/settings.json",
    "ui/popup_rate_game.json", "ui/upgrade.json",
};

class ScreensAtSizes : public MatchFlowTest {
protected:
    void SetUp() override {
        MatchFlowTest::SetUp();
        canvas_->GetComponent<engine::Canvas>()->scaleMode = engine::CanvasScaleMode::FitReference;
        ui_system_ = world_->GetSystem<engine::UiSystem>();
        input_ = world_->GetSystem<engine::Input>();
        StartGame();
        // As in the main scene: the play controls are hidden until a match starts.
        engine::GameObject* controls =
            assets_->Instantiate(*assets_->LoadTemplate("ui/touch_controls.json"));
        controls->GetComponent<engine::TouchControls>()->SetVisible(false);
    }

    void Resize(glm::ivec2 size) {
        size_ = size;
        ui_system_->SetScreenSize(size);
        input_->SetScreenSize(size.x, size.y);
        if (render_ != nullptr) {
            render_->SetTargetSize(size.x, size.y);
        }
    }

    // The screen `path` made again from its template and shown; `step` is the frame time of
    // the second its opening tweens get to settle.
    engine::GameObject* Open(const char* path, float step = 1.0f / 60.0f) {
        if (screen_ != nullptr) {
            world_->Destroy(screen_);
            world_->Frame(1.0f / 60.0f);
        }
        screen_ = assets_->Instantiate(*assets_->LoadTemplate(path), &canvas_->transform());
        EXPECT_NE(screen_, nullptr) << path;
        screen_->SetActive(true);  // the header and the popups wait for their phase
        for (const auto& c : screen_->components()) {
            if (auto* s = dynamic_cast<UICanvas*>(c.get())) {
                s->Show(true, false);
            }
        }
        if (auto* countdown = screen_->GetComponent<UiTimeCountdown>()) {
            countdown->Setup();  // as the match's start does
        }
        RunSeconds(1.0f, step);
        return screen_;
    }

    // Shown: active, every group above it visible, its own graphic visible.
    static bool Shown(engine::Component& c) {
        if (!c.gameObject().activeInHierarchy()) {
            return false;
        }
        for (const engine::Transform* t = &c.transform(); t != nullptr; t = t->parent()) {
            const auto* g = t->gameObject().GetComponent<engine::CanvasGroup>();
            if (g != nullptr && g->enabled() && !(g->alpha > 0.0f)) {
                return false;
            }
        }
        const auto* graphic = c.gameObject().GetComponent<engine::Graphic>();
        return graphic == nullptr || graphic->drawColor().w > 0.0f;
    }

    static std::string PathFrom(const engine::Transform& root, const engine::Transform& t) {
        std::string path;
        for (const engine::Transform* p = &t; p != &root && p != nullptr; p = p->parent()) {
            path = path.empty() ? p->gameObject().name() : p->gameObject().name() + "/" + path;
        }
        return path;
    }

    // Pixels of a screen rect that differ clearly between two RGBA frames.
    int ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                      const engine::UiRect& r) const {
        // ReadPixels rows are top first, like the screen rect.
        const int x0 = std::max(0, int(r.min.x));
        const int x1 = std::min(size_.x, int(std::ceil(r.max().x)));
        const int y0 = std::max(0, int(r.min.y));
        const int y1 = std::min(size_.y, int(std::ceil(r.max().y)));
        int changed = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t i = (size_t(y) * size_t(size_.x) + size_t(x)) * 4;
                const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                              std::abs(a[i + 2] - b[i + 2]);
                changed += d > 24 ? 1 : 0;
            }
        }
        return changed;
    }

    std::vector<uint8_t> Render() {
        world_->Frame(1.0f / 60.0f);
        std::vector<uint8_t> pixels(size_t(size_.x) * size_t(size_.y) * 4);
        EXPECT_TRUE(render_->ReadPixels(pixels));
        return pixels;
    }

    engine::UiSystem* ui_system_ = nullptr;
    engine::Input* input_ = nullptr;
    engine::RenderSystem* render_ = nullptr;
    engine::GameObject* screen_ = nullptr;
    glm::ivec2 size_{1920, 1080};
};

class ScreenButtons : public ScreensAtSizes, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenButtons, EveryShownButtonAnswersATapOnItsCentre) {
    for (const glm::ivec2 size :
         {glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(2340, 1080)}) {
        Resize(size);
        Open(GetParam());
        std::vector<std::string> paths;
        std::vector<engine::Button*> buttons;
        world_->FindObjectsOfType<engine::Button>(buttons);
        for (engine::Button* b : buttons) {
            if (b->transform().IsChildOf(screen_->transform()) && b->IsInteractable() &&
                Shown(*b)) {
                paths.push_back(PathFrom(screen_->transform(), b->transform()));
            }
        }
        for (const std::string& path : paths) {
            const std::string where = path + " at " + std::to_string(size.x) + "x" +
                                      std::to_string(size.y);
            Open(GetParam());  // fresh: the last press may have closed or changed it
            engine::Transform* t = screen_->transform().Find(path);
            ASSERT_NE(t, nullptr) << where;
            auto* button = t->gameObject().GetComponent<engine::Button>();
            std::vector<engine::PressableButton> pressable;
            engine::ListPressableButtons(*world_, *ui_system_, pressable);
            const auto listed =
                std::find_if(pressable.begin(), pressable.end(),
                             [&](const engine::PressableButton& p) { return p.button == button; });
            if (!button->IsInteractable() || !Shown(*button)) {
                continue;  // shown only in some states of the screen
            }
            ASSERT_NE(listed, pressable.end()) << where << ": a tap on its centre misses it";
            int clicks = 0;
            engine::EventToken token = button->onClick.Subscribe([&] { ++clicks; });
            const glm::vec2 at(listed->center.x, float(size.y) - listed->center.y);
            script_->TouchBegan(1, at);
            world_->Frame(1.0f / 60.0f);
            script_->TouchEnded(1, at);
            world_->Frame(1.0f / 60.0f);
            button->onClick.Unsubscribe(token);
            EXPECT_EQ(clicks, 1) << where;
        }
    }
}

// One world for every screen at 1080p and then at a bigger size, as a person resizing the window
// meets them: the font atlas serves them all.
class ScreenTextAtSize : public ScreensAtSizes, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(ScreenTextAtSize, TheLargestTextOfEveryScreenIsDrawn) {
    engine::RenderSystemDef def;
    def.backend = engine::RenderBackend::Offscreen;
    std::string error;
    auto system = engine::RenderSystem::Create(def, &error);
    ASSERT_NE(system, nullptr) << "no offscreen GL context: " << error;
    render_ = world_->AddSystem(std::move(system));
    render_->SetUiDrawList(&ui_system_->drawList());
    for (const glm::ivec2 size : {glm::ivec2(1920, 1080), GetParam()}) {
        Resize(size);
        for (const char* path : kScreens) {
            Open(path, 0.5f);
            std::vector<engine::Text*> texts;
            world_->FindObjectsOfType<engine::Text>(texts, true);
            engine::Text* largest = nullptr;
            for (engine::Text* t : texts) {
                if (t->transform().IsChildOf(screen_->transform()) &&
                    (largest == nullptr || t->fontSize > largest->fontSize)) {
                    largest = t;
                }
            }
            ASSERT_NE(largest, nullptr) << path << ": no text";
            // A text its phase fills is shown as that phase would.
            for (engine::Transform* t = &largest->transform(); t != nullptr; t = t->parent()) {
                t->gameObject().SetActive(true);
            }
            if (largest->text.empty()) {
                largest->SetText("88");
            }
            if (size != GetParam()) {
                world_->Frame(1.0f / 60.0f);  // its glyphs go into the atlas
                continue;
            }
            const std::vector<uint8_t> with = Render();
            largest->SetEnabled(false);
            const std::vector<uint8_t> without = Render();
            largest->SetEnabled(true);
            auto* rect = largest->GetComponent<engine::RectTransform>();
            const float pixelsPerEm = largest->fontSize * rect->canvas()->scale();
            const int changed = ChangedPixels(with, without, rect->screenRect());
            EXPECT_GT(float(changed), 0.02f * pixelsPerEm * pixelsPerEm)
                << path << ": '" << largest->text << "' at " << size.x << "x" << size.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Big, ScreenTextAtSize,
                         ::testing::Values(glm::ivec2(2560, 1440), glm::ivec2(3840, 2160)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

INSTANTIATE_TEST_SUITE_P(Screens, ScreenButtons, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param + 3;  // past "ui/"
                             name = name.substr(0, name.size() - 5);
                             return name;
                         });

}  // namespace
}  // namespace brakko::test
