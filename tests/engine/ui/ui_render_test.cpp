// The UI pass of the GL backend, offscreen (no display needed): a canvas with a plain image, a
// textured image and a text lands on known pixels and nowhere else, over the camera's view and
// in screenshots; the steady frame allocates nothing. The touch controls are rendered into a
// PNG in the scratch folder for a look by eye.
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/services/local_ad_network.h"
#include "engine/ui/ad_overlay.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_input_layer.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Renders UI canvases through an offscreen RenderSystem and checks the pixels read back. A test
// calls Start first, which sets the size and connects the UI's draw list to the renderer, then
// builds elements, and then calls Frame, which steps the world and refreshes `pixels` for At to
// sample. Colours are compared exactly inside flat areas and with a tolerance where blending
// rounds. Two of the tests also write their frame to a PNG.
struct Rgb {
    int r, g, b;
};

class UiRender : public ::testing::Test {
protected:
    // Must run before Element, Frame or At, which depend on the size and the renderer set here. If
    // no GL context can be made, the assertion returns before `render` is set.
    void Start(int width, int height) {
        SetStderrLogEnabled(false);
        width_ = width;
        height_ = height;
        ui = world.AddSystem(std::make_unique<UiSystem>());
        ui->SetScreenSize({width, height});
        RenderSystemDef def;
        def.backend = RenderBackend::Offscreen;
        def.width = width;
        def.height = height;
        std::string error;
        auto system = RenderSystem::Create(def, &error);
        ASSERT_NE(system, nullptr) << "no offscreen GL context: " << error;
        render = world.AddSystem(std::move(system));
        // The renderer is given a pointer to the list that UiSystem owns, so it reads what the UI
        // has put there by the time it draws. Both systems live in the same world.
        render->SetUiDrawList(&ui->drawList());
    }
    // The log switch is not part of the fixture and would stay off for later tests.
    ~UiRender() override { SetStderrLogEnabled(true); }

    RectTransform* PixelCanvas() {
        GameObject* o = world.CreateObject("canvas");
        auto* rt = o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
        return rt;
    }
    // An element covering the screen pixels [x0, x1) x [y0, y1), y from the top.
    template <class Widget>
    Widget* Element(RectTransform& canvas, int x0, int y0, int x1, int y1) {
        GameObject* o = world.CreateObject("element");
        o->transform().SetParent(&canvas.transform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->pivot = {0, 0};
        // With the pivot at {0, 0} this places the lower left corner, so y has to be turned over.
        // On a screen 120 high, rows 70 to 110 become a position of 120 - 110 = 10 and a height of
        // 40.
        rt->anchoredPosition = {float(x0), float(height_ - y1)};
        rt->sizeDelta = {float(x1 - x0), float(y1 - y0)};
        return o->AddComponent<Widget>();
    }
    void Frame() {
        world.Frame(1.0f / 60.0f);
        // Four bytes per pixel: 160 x 120 needs 76800. The size stays the same after the first
        // frame, so later calls reuse the buffer.
        pixels.resize(size_t(width_) * size_t(height_) * 4);
        ASSERT_TRUE(render->ReadPixels(pixels));
    }
    // Rows are packed without padding. At width 160 the pixel (30, 78) starts at byte (78 * 160 +
    // 30) * 4 = 50040. The point must lie inside the image, and alpha is left out.
    static Rgb At(const std::vector<uint8_t>& image, int width, int x, int y) {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {image[i], image[i + 1], image[i + 2]};
    }
    Rgb At(int x, int y) const { return At(pixels, width_, x, y); }

    World world;
    UiSystem* ui = nullptr;
    RenderSystem* render = nullptr;
    std::vector<uint8_t> pixels;
    int width_ = 0;
    int height_ = 0;
};

TEST_F(UiRender, CanvasLandsOnItsPixelsAndNowhereElse) {
    Start(160, 120);
    RectTransform* canvas = PixelCanvas();
    Element<Image>(*canvas, 10, 10, 60, 50)->color = {0, 1, 0, 1};
    // Two rows, red over blue: the image's top row must show at the top.
    const uint8_t rows[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    std::shared_ptr<Texture> texture = Texture::FromRgba(2, 2, rows, "rows");
    // Two texels are stretched over 40 pixels, so each row of the texture fills 20: red from 70 to
    // 89, blue from 90 to 109. Linear filtering would mix the two around the middle.
    texture->filter = TextureFilter::Nearest;
    Element<Image>(*canvas, 10, 70, 50, 110)->sprite =
        ToSpriteRef(Sprite{"rows", texture, RectInt{0, 0, 2, 2}});
    Text* text = Element<Text>(*canvas, 80, 60, 150, 110);
    text->text = "Hi";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 1, 1, 1};
    Frame();

    // The loop stays two pixels inside the rect on each side, so a blended edge cannot fail the
    // exact comparison.
    for (int y = 12; y < 48; ++y) {
        for (int x = 12; x < 58; ++x) {
            const Rgb c = At(x, y);
            ASSERT_TRUE(c.r == 0 && c.g == 255 && c.b == 0) << x << ", " << y;
        }
    }
    EXPECT_EQ(At(30, 78).r, 255) << "top half red";
    EXPECT_EQ(At(30, 78).b, 0);
    EXPECT_EQ(At(30, 102).b, 255) << "bottom half blue";
    EXPECT_EQ(At(30, 102).r, 0);
    // The exact shapes depend on the font, so the test only counts bright pixels in the text's
    // rect of 70 x 50 = 3500.
    int textPixels = 0;
    for (int y = 60; y < 110; ++y) {
        for (int x = 80; x < 150; ++x) {
            textPixels += At(x, y).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 50) << "the glyphs were drawn";
    // Outside the three rects (with a pixel of blending margin), only the clear colour.
    const auto inside = [](int x, int y, int x0, int y0, int x1, int y1) {
        // x1 and y1 are already the first pixels outside the rect, so `<=` gives the same margin
        // of one there as `- 1` does at the start. For 10 to 60 this skips 9 to 60.
        return x >= x0 - 1 && x <= x1 && y >= y0 - 1 && y <= y1;
    };
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            if (inside(x, y, 10, 10, 60, 50) || inside(x, y, 10, 70, 50, 110) ||
                inside(x, y, 80, 60, 150, 110)) {
                continue;
            }
            // This world has no camera, so what shows around the elements is plain black.
            const Rgb c = At(x, y);
            ASSERT_TRUE(c.r == 0 && c.g == 0 && c.b == 0) << x << ", " << y;
        }
    }

    // A new string bakes nothing new, but a new size grows the atlas: it is uploaded again.
    text->fontSize = 30;
    text->text = "Yo";
    Frame();
    textPixels = 0;
    for (int y = 60; y < 110; ++y) {
        for (int x = 80; x < 150; ++x) {
            textPixels += At(x, y).r > 128 ? 1 : 0;
        }
    }
    // Smaller glyphs cover fewer pixels, hence a lower bound than the 50 above.
    EXPECT_GT(textPixels, 30);
}

TEST_F(UiRender, UiIsDrawnOverTheCameraAndIntoScreenshotsWithoutAllocating) {
    Start(128, 96);
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1.0f};
    RectTransform* canvas = PixelCanvas();
    Element<Image>(*canvas, 0, 0, 32, 32)->color = {1, 0, 0, 1};
    Element<Image>(*canvas, 40, 0, 72, 32)->color = {1, 0, 0, 0.5f};  // blended over the grey
    Frame();
    EXPECT_EQ(At(16, 16).r, 255);
    EXPECT_EQ(At(16, 16).g, 0);
    // Half red over half grey: red is 0.5 * 1 + 0.5 * 0.5 = 0.75, about 191, and green is 0.5 *
    // 0.5 = 0.25, about 64. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(At(56, 16).r, 191, 2);
    EXPECT_NEAR(At(56, 16).g, 64, 2);
    EXPECT_NEAR(At(100, 60).g, 128, 2) << "the camera's view under the UI";

    std::vector<uint8_t> shot;
    // The capture is twice the screen's 128 x 96, so the red square of 32 pixels should cover 64
    // here. The point (200, 120) matches (100, 60) on the screen, where only the camera's grey
    // shows.
    ASSERT_TRUE(render->RenderCameraToImage(*camera, 256, 192, shot));
    EXPECT_EQ(At(shot, 256, 32, 32).r, 255) << "the UI is stretched over a bigger capture";
    EXPECT_EQ(At(shot, 256, 32, 32).g, 0);
    EXPECT_NEAR(At(shot, 256, 200, 120).g, 128, 2);

    // Warm-up: buffers that grow on first use reach their size before the counting begins.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    // The GL driver (Mesa) takes memory inside GL calls; ours is what C++ code asks for.
    testsupport::OperatorNewScope allocations;
    // Calls the world directly instead of Frame(), so that the buffer and the read back stay out
    // of the count.
    for (int i = 0; i < 10; ++i) {
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(UiRender, TouchControlsScreenshot) {
    Start(960, 540);
    Input* input = world.AddSystem(std::make_unique<Input>());
    input->SetScreenSize(960, 540);
    auto* events = world.AddSystem(std::make_unique<EventSystem>(*ui));
    world.AddSystem(std::make_unique<UiInputLayer>(*input, *events, *ui));
    TypeRegistry registry;
    // The types have to be in the registry before the template that uses them is loaded.
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    AssetDatabase assets(BRAKKO_CONTENT_DIR, registry, world);

    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0.2f, 0.3f, 0.25f, 1.0f};
    Template* controls = assets.LoadTemplate("ui/touch_controls.json");
    ASSERT_NE(controls, nullptr);
    GameObject* o = assets.Instantiate(*controls);
    auto* touch = o->GetComponent<TouchControls>();
    ASSERT_NE(touch, nullptr);

    ScriptedInput script(*input);
    script.TouchBegan(1, {200, 150});
    Frame();
    // Drags the finger 60 pixels right and 40 up from where it landed, so the picture shows the
    // stick pushed off its centre.
    script.TouchMoved(1, {260, 190});
    Frame();
    Frame();

    const std::filesystem::path dir = testsupport::FreshScratchDir();
    std::vector<uint8_t> top(pixels);
    EXPECT_TRUE(WritePng((dir / "touch_controls.png").string(), 960, 540, top));

    // Pixels are top row first; Input's y is up from the bottom.
    const auto atInput = [&](glm::vec2 p) { return At(int(p.x), 539 - int(p.y)); };
    const Rgb button =
        atInput(touch->attackButtonCenter() + glm::vec2(0, touch->attackButtonPixels() * 0.4f));
    // Comparing red with green tells a red button from a white or grey one, which a test of
    // brightness alone would let through.
    EXPECT_GT(button.r, button.g + 60) << "the red attack button";
    const Rgb handle = atInput(touch->stick()->handlePosition());
    EXPECT_GT(handle.r, 150) << "the handle under the finger";
    EXPECT_GT(touch->stick()->Horizontal(), 0.5f);
    const Rgb background = atInput({700, 400});
    // The camera's red of 0.2 comes to about 51, well under the limit, so a control drawn over
    // this point in a light colour would fail.
    EXPECT_LT(background.r, 80);
    // Nothing of the controls tints one half of the view: no seam down the middle.
    for (const float y : {60.0f, 270.0f, 480.0f}) {
        // The two points lie ten pixels on either side of the middle at 480. The sums must match
        // exactly, so even a faint tint on one half shows up.
        const Rgb left = atInput({470, y});
        const Rgb right = atInput({490, y});
        EXPECT_EQ(left.r + left.g + left.b, right.r + right.g + right.b) << "at y " << y;
    }
}

TEST_F(UiRender, AdOverlayScreenshot) {
    Start(540, 960);
    TypeRegistry registry;
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    AssetDatabase assets(BRAKKO_CONTENT_DIR, registry, world);
    AdOverlay* overlay = world.AddSystem(std::make_unique<AdOverlay>());
    AdNetworkSettings settings;
    settings.loadLatencySeconds = 0.0f;
    settings.units = {{"rewarded-1", AdFormat::Rewarded, -1.0f}};
    LocalAdNetwork net(settings);
    // The overlay is attached before the network starts, so it is in place when the ad is shown.
    overlay->Attach(net);
    net.Initialize("key-1", "user-1");
    net.Tick(0.0f);
    net.Load(AdFormat::Rewarded, "rewarded-1");
    net.Tick(0.1f);
    net.Show("rewarded-1", "double_coins");
    // The ad's time is stepped by hand, which brings the countdown to a known value without
    // waiting.
    net.Tick(4.5f);
    Frame();
    EXPECT_EQ(overlay->countdownText(), "Reward in 11");
    const std::filesystem::path dir = testsupport::FreshScratchDir();
    EXPECT_TRUE(WritePng((dir / "ad_overlay.png").string(), 540, 960, pixels));

    const UiRect close = overlay->closeButton()->GetComponent<RectTransform>()->screenRect();
    EXPECT_GE(close.min.x, 0.0f);
    EXPECT_LE(close.max().x, 540.0f);
    // screenRect() has its origin at the top left like the image, so its centre goes to At without
    // turning y over.
    const Rgb cross = At(int(close.center().x), int(close.center().y));
    EXPECT_GT(cross.r, 200) << "the white cross of the close button";
    const Rgb backdrop = At(20, 480);
    EXPECT_LT(backdrop.r, 40);
    int countdownPixels = 0;  // the yellow countdown, in the lower middle
    for (int y = 480; y < 700; ++y) {
        for (int x = 100; x < 440; ++x) {
            const Rgb c = At(x, y);
            // Yellow means strong red and green with little blue. The white cross fails on blue
            // and the dark backdrop on red.
            countdownPixels += c.r > 200 && c.g > 150 && c.b < 120 ? 1 : 0;
        }
    }
    EXPECT_GT(countdownPixels, 100);
}

}  // namespace
}  // namespace engine
