// The draw list is rebuilt only in a frame where something it draws changed: a settled screen
// costs no rebuild however long it stays up, and every kind of change (text, colour, what is
// shown, layout, a transform animation, a group's fade, a widget marking itself dirty, the
// screen size) brings exactly one, with the new look in the list.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <functional>
#include <ostream>

namespace engine {
namespace {

struct Widgets {
    Image* panel;
    Image* icon;
    Text* label;
    CanvasGroup* group;
};

struct ChangeCase {
    const char* name;
    std::function<void(Widgets&, UiSystem&)> change;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class DrawListRebuild : public UiTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    Widgets MakeScreen() {
        Canvas* canvas = MakeCanvas();
        Widgets s;
        s.panel = Make<Image>("panel", canvas, {0, 0}, {600, 400});
        s.group = s.panel->gameObject().AddComponent<CanvasGroup>();
        s.icon = Make<Image>("icon", s.panel, {-200, 0}, {80, 80});
        s.icon->sprite.texture = 3;
        s.label = Make<Text>("label", s.panel, {100, 0}, {300, 80});
        s.label->text = "120 COINS";
        s.label->fontSize = 40;
        return s;
    }
};

TEST_P(DrawListRebuild, OnlyAChangeRebuilds) {
    Widgets screen = MakeScreen();
    world.Frame(0.02f);
    world.Frame(0.02f);  // the first build baked glyphs; the list has settled
    const uint64_t settled = ui->drawListBuilds();
    for (int i = 0; i < 10; ++i) {
        world.Frame(0.02f);
    }
    EXPECT_EQ(ui->drawListBuilds(), settled) << "an unchanged screen rebuilt its list";
    const std::vector<UiVertex> before = ui->drawList().vertices;
    const uint64_t revision = ui->drawList().revision;

    GetParam().change(screen, *ui);
    world.Frame(0.02f);
    world.Frame(0.02f);  // a text change may bake new glyphs: at most one more build
    const uint64_t builds = ui->drawListBuilds() - settled;
    EXPECT_GE(builds, 1u);
    EXPECT_LE(builds, 2u);
    EXPECT_NE(ui->drawList().revision, revision);
    const std::vector<UiVertex>& after = ui->drawList().vertices;
    const bool same = after.size() == before.size() &&
                      std::equal(after.begin(), after.end(), before.begin(),
                                 [](const UiVertex& a, const UiVertex& b) {
                                     return a.position == b.position && a.uv == b.uv &&
                                            a.color == b.color && a.sample == b.sample;
                                 });
    EXPECT_FALSE(same) << "the rebuilt list draws what the old one did";
    const uint64_t changed = ui->drawListBuilds();
    world.Frame(0.02f);
    EXPECT_EQ(ui->drawListBuilds(), changed) << "the change kept rebuilding";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DrawListRebuild,
    ::testing::Values(
        ChangeCase{"Text", [](Widgets& s, UiSystem&) { s.label->text = "121 COINS"; }},
        ChangeCase{"Colour",
                   [](Widgets& s, UiSystem&) {
                       s.panel->color = {1, 0, 0, 1};
                   }},
        ChangeCase{"Tint",
                   [](Widgets& s, UiSystem&) {
                       s.icon->tint = {0.5f, 0.5f, 0.5f, 1};
                   }},
        ChangeCase{"Hidden", [](Widgets& s, UiSystem&) { s.icon->gameObject().SetActive(false); }},
        ChangeCase{"WidgetDisabled", [](Widgets& s, UiSystem&) { s.label->SetEnabled(false); }},
        ChangeCase{"Layout",
                   [](Widgets& s, UiSystem&) {
                       s.icon->GetComponent<RectTransform>()->anchoredPosition.x += 10;
                   }},
        ChangeCase{
            "PressScale",
            [](Widgets& s, UiSystem&) { s.icon->transform().SetLocalScale(glm::vec3(0.9f)); }},
        ChangeCase{"Fade", [](Widgets& s, UiSystem&) { s.group->alpha = 0.5f; }},
        ChangeCase{"Fill",
                   [](Widgets& s, UiSystem&) {
                       s.icon->type = ImageType::Filled;
                       s.icon->fillAmount = 0.5f;
                   }},
        ChangeCase{"ScreenSize",
                   [](Widgets&, UiSystem& ui) {
                       ui.SetScreenSize({1080, 2400});
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// An effect that moves what Populate writes from state of its own says so with SetDirty.
using DrawListDirty = UiTest;

TEST_F(DrawListDirty, SetDirtyAloneRebuildsOnce) {
    Image* panel = Make<Image>("panel", MakeCanvas(), {0, 0}, {600, 400});
    world.Frame(0.02f);
    const uint64_t settled = ui->drawListBuilds();
    panel->SetDirty();
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_EQ(ui->drawListBuilds(), settled + 1);
}

}  // namespace
}  // namespace engine
