// The cost of a frame's UI: building the draw list of a busy screen (a shop page: 60 item cards
// with icon, price label, fill ring and button), a frame of that screen while nothing on it
// changes (the check that skips the rebuild), one where a fill ring moves, and hit-testing a
// tap on it.
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Lays out one busy shop screen and measures four costs on it: an unconditional rebuild of the
// draw list, a render with nothing changed, a render after one value changed, and a hit test. The
// benchmarks construct their own Screen ahead of the loop, and its constructor ends with one World
// frame, so they start from a screen that has already been through an update.
struct Screen {
    World world;
    UiSystem* ui = nullptr;

    Screen() {
        ui = world.AddSystem(std::make_unique<UiSystem>());
        ui->SetScreenSize({1080, 2340});
        GameObject* root = world.CreateObject("canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        for (int i = 0; i < 60; ++i) {
            // Six columns and ten rows centred across the width: x runs from -425 to 425 and y
            // from -800 to 820. Cards are 160 by 170 on a 170 by 180 pitch, which leaves gaps of
            // 10.
            const glm::vec2 at(float(i % 6) * 170 - 425, float(i / 6) * 180 - 800);
            Image* card = Add<Image>("card", root, at, {160, 170});
            card->sprite.texture = 3;
            card->gameObject().AddComponent<Button>();
            Add<Image>("icon", &card->gameObject(), {0, 20}, {100, 100})->sprite.texture = 3;
            Image* ring = Add<Image>("ring", &card->gameObject(), {50, 60}, {40, 40});
            ring->type = ImageType::Filled;
            ring->fillAmount = float(i) / 60.0f;
            Text* price = Add<Text>("price", &card->gameObject(), {0, -60}, {150, 40});
            price->text = "<color=yellow>" + std::to_string(100 * i) + "</color> coins";
            price->fontSize = 28;
            price->alignment = TextAnchor::MiddleCenter;
        }
        world.Frame(0.016f);
    }

    template <class W>
    W* Add(const char* name, GameObject* parent, glm::vec2 at, glm::vec2 size) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetParent(&parent->transform(), false);
        RectTransform* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        // Added last, so the component joins an object that already has its parent and rectangle.
        return o->AddComponent<W>();
    }
};

// Calls the builder directly, so the check for changes in Render plays no part and the list is
// built on each iteration.
void BM_BuildDrawList(benchmark::State& state) {
    SetStderrLogEnabled(false);
    Screen screen;
    for (auto _ : state) {
        screen.ui->BuildDrawList();
        benchmark::DoNotOptimize(screen.ui->drawList().vertices.data());
    }
    state.counters["vertices"] = double(screen.ui->drawList().vertices.size());
    state.counters["commands"] = double(screen.ui->drawList().commands.size());
}
BENCHMARK(BM_BuildDrawList);

void BM_SettledScreenFrame(benchmark::State& state) {
    SetStderrLogEnabled(false);
    Screen screen;
    // Takes the first build outside the loop, and the count is read after it, so "rebuilds" stays
    // at zero as long as unchanged frames skip the work.
    screen.ui->Render();
    const uint64_t builds = screen.ui->drawListBuilds();
    for (auto _ : state) {
        screen.ui->Render();
    }
    state.counters["rebuilds"] = double(screen.ui->drawListBuilds() - builds);
}
BENCHMARK(BM_SettledScreenFrame);

void BM_AnimatedScreenFrame(benchmark::State& state) {
    SetStderrLogEnabled(false);
    Screen screen;
    std::vector<Image*> images;
    screen.world.FindObjectsOfType<Image>(images);
    Image* ring = nullptr;
    for (Image* i : images) {
        // Ends with the last filled image found; which ring that is does not matter, as one
        // changing ring is enough.
        ring = i->type == ImageType::Filled ? i : ring;
    }
    float fill = 0.0f;
    for (auto _ : state) {
        // Climbs by 0.01 until it has passed 1, then drops to 0, so two consecutive frames never
        // carry the same fill.
        fill = fill > 1.0f ? 0.0f : fill + 0.01f;
        ring->fillAmount = fill;
        screen.ui->Render();
    }
}
BENCHMARK(BM_AnimatedScreenFrame);

void BM_RaycastTap(benchmark::State& state) {
    SetStderrLogEnabled(false);
    Screen screen;
    for (auto _ : state) {
        // The centre of the 1080 by 2340 screen set in the constructor; change the two together.
        benchmark::DoNotOptimize(screen.ui->Raycast({540, 1170}));
    }
}
BENCHMARK(BM_RaycastTap);

}  // namespace

BENCHMARK_MAIN();
