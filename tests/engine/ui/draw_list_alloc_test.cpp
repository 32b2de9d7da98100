// A steady frame of a screen with images, fills, texts and a clipped scroll view builds its draw
// list without allocating; its commands batch by texture and clip.
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/alloc_counter.h"

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using DrawListAlloc = UiTest;

TEST_F(DrawListAlloc, SteadyFramesAllocateNothing) {
    Canvas* canvas = MakeCanvas();
    for (int i = 0; i < 20; ++i) {
        Image* icon = Make<Image>("icon", canvas, {float(i * 20 - 200), 300}, {40, 40});
        icon->sprite.texture = 5;
        Image* ring = Make<Image>("ring", icon, {0, 0}, {30, 30});
        ring->type = ImageType::Filled;
        ring->fillAmount = 0.1f + float(i) * 0.04f;
        Text* label = Make<Text>("label", icon, {0, -40}, {200, 40});
        label->text = "<color=yellow>" + std::to_string(i) + "</color> PLAYERS LEFT";
        label->fontSize = 24;
    }
    RectTransform* viewport = Make("viewport", canvas, {0, -300}, {300, 300});
    viewport->gameObject().AddComponent<RectMask>();
    Make<RawImage>("video", viewport, {0, 0}, {600, 600})->texture = 9;

    world.Frame(0.02f);  // bakes the glyphs, grows the text caches
    const UiDrawList& list = ui->drawList();
    ASSERT_GT(list.vertices.size(), 0u);
    testsupport::AllocationScope scope;
    for (int frame = 0; frame < 30; ++frame) {
        world.Frame(0.02f);
    }
    EXPECT_EQ(scope.Count(), 0);

    // Commands cover the indices in order; the clipped raw image has its own scissor.
    const UiDrawCommand& last = list.commands.back();
    EXPECT_EQ(last.texture, 9u);
    EXPECT_EQ(last.clip, (UiClipRect{390, 1110, 300, 300}));
    uint32_t indices = 0;
    for (const UiDrawCommand& c : list.commands) {
        EXPECT_EQ(c.firstIndex, indices);
        indices += c.indexCount;
    }
    EXPECT_EQ(indices, list.indices.size());
}

// Plain panels and text fit into any command under the same clip, so a screen of panels, labels
// and icons from one atlas is one draw; another texture or another clip starts a new one.
TEST_F(DrawListAlloc, CommandsSplitOnlyForAnotherTextureOrClip) {
    Canvas* canvas = MakeCanvas();
    Make<Image>("panel", canvas, {0, 300}, {600, 200});  // plain colour
    for (int i = 0; i < 10; ++i) {
        Make<Image>("tile", canvas, {float(i * 10), 0}, {10, 10})->sprite.texture = 4;
    }
    Make<Text>("caption", canvas)->text = "Shop";
    Make<Text>("price", canvas, {0, -50})->text = "100";
    Make<Image>("badge", canvas, {0, -100}, {10, 10})->sprite.texture = 4;
    Make<Image>("photo", canvas, {0, -200}, {10, 10})->sprite.texture = 8;
    Make<Image>("frame", canvas, {0, -300}, {10, 10});  // plain again: joins the photo
    RectTransform* viewport = Make("viewport", canvas, {0, -500}, {100, 100});
    viewport->gameObject().AddComponent<RectMask>();
    Make<Image>("clipped", viewport, {0, 0}, {10, 10})->sprite.texture = 8;
    ui->BuildDrawList();
    const UiDrawList& list = ui->drawList();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, 4u);
    EXPECT_EQ(list.commands[1].texture, 8u);
    EXPECT_EQ(list.commands[1].indexCount, 2u * 6u);
    EXPECT_EQ(list.commands[2].texture, 8u);
    EXPECT_EQ(list.commands[2].clip, (UiClipRect{490, 1410, 100, 100}));
    EXPECT_EQ(list.commands[0].clip, (UiClipRect{0, 0, 1080, 1920}));
    // Each vertex says what it samples: the panel white, the tiles the texture, then the text.
    ASSERT_GT(list.vertices.size(), 4u + 40u + 4u);
    EXPECT_EQ(list.vertices[0].sample, UiSample::White);
    EXPECT_EQ(list.vertices[4].sample, UiSample::Texture);
    EXPECT_EQ(list.vertices[43].sample, UiSample::Texture);
    EXPECT_EQ(list.vertices[44].sample, UiSample::Text);
}

}  // namespace
}  // namespace engine
