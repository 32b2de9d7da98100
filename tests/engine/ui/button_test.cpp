// Buttons click on a press and release over them, unless they are not interactable (their own
// flag, a canvas group, a disabled component), the release is elsewhere, or the press turned
// into a drag of a scroll view; the tint follows the state. Toggles flip; sliders follow the
// pointer.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

#include <algorithm>

namespace engine {
namespace {

// The button is 200 x 100 in the middle of the canvas, so its edges lie 100 to each side and 50
// above and below. The tests aim by offsets from that centre: {300, 0} misses it, and {97, 0} just
// hits.
class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        canvas = MakeCanvas();
        image = Make<Image>("button", canvas, {0, 0}, {200, 100});
        button = image->gameObject().AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// A click needs both halves over the button. The three failing cases each break one condition: the
// release is elsewhere, the press is cancelled, or it began elsewhere.
TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedOverIt) {
    Tap(AtCenter());
    EXPECT_EQ(clicks, 1);
    Pointer(UiPointerPhase::Down, AtCenter());
    Pointer(UiPointerPhase::Up, AtCenter({300, 0}));
    EXPECT_EQ(clicks, 1) << "released outside";
    Pointer(UiPointerPhase::Down, AtCenter(), 1);
    Pointer(UiPointerPhase::Cancel, AtCenter(), 1);
    EXPECT_EQ(clicks, 1) << "cancelled";
    Pointer(UiPointerPhase::Down, AtCenter({300, 0}));
    Pointer(UiPointerPhase::Up, AtCenter());
    EXPECT_EQ(clicks, 1) << "pressed outside";
}

TEST_F(ButtonTest, NonInteractableButtonIgnoresClicksButStillBlocks) {
    Image* behind = Make<Image>("behind", canvas, {0, 0}, {400, 400});
    // The first sibling lies underneath, so this larger image would catch the pointer if the
    // button let it through.
    behind->transform().SetAsFirstSibling();
    button->interactable = false;
    Tap(AtCenter());
    EXPECT_EQ(clicks, 0);
    // Being not interactable stops the click and not the hit test, so nothing behind the button
    // gets clicked by mistake.
    EXPECT_EQ(ui->Raycast(AtCenter()), image);

    button->interactable = true;
    CanvasGroup* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(AtCenter());
    EXPECT_EQ(clicks, 0) << "a group above says no";
    // Each switch is turned back on before the next one is tried, so a missing click has a single
    // possible cause. The last tap confirms that the button still works.
    group->interactable = true;

    button->SetEnabled(false);
    Tap(AtCenter());
    EXPECT_EQ(clicks, 0);
    button->SetEnabled(true);
    Tap(AtCenter());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintShowsPressedAndDisabled) {
    Pointer(UiPointerPhase::Down, AtCenter());
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint, button->pressedColor);
    Pointer(UiPointerPhase::Up, AtCenter());
    EXPECT_EQ(image->tint, button->normalColor);
    button->interactable = false;
    // Writing the flag runs no code by itself; the button picks it up in the next frame and
    // changes its tint.
    world.Frame(0.02f);
    EXPECT_EQ(image->tint, button->disabledColor);
}

TEST_F(ButtonTest, AHeldButtonShrinksAndSpringsBackOnRelease) {
    Transform& t = button->transform();
    Pointer(UiPointerPhase::Down, AtCenter());
    // Ten frames, a sixth of a second, are enough for the shrink to finish, so the scale is
    // compared with its final value.
    for (int i = 0; i < 10; ++i) {
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(t.localScale().x, button->pressScale);
    EXPECT_FLOAT_EQ(t.localScale().z, button->pressScale);
    // The finger lifts just inside the button's rest edge, outside its shrunk one: a click.
    Pointer(UiPointerPhase::Up, AtCenter({97, 0}));
    EXPECT_EQ(clicks, 1);
    // The overshoot lies somewhere inside the 40 frames and is gone by the last, so the peak is
    // recorded on the way.
    float most = 0.0f;
    for (int i = 0; i < 40; ++i) {
        world.Frame(1.0f / 60.0f);
        most = std::max(most, t.localScale().x);
    }
    EXPECT_GT(most, 1.0f) << "the release springs past the rest size";
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f)) << "and settles on it";
    Pointer(UiPointerPhase::Down, AtCenter());
    // The edge is at 100 although the button was pressed: 97 counted as inside, and 103 does not.
    Pointer(UiPointerPhase::Up, AtCenter({103, 0}));
    EXPECT_EQ(clicks, 1) << "outside the rest edge is outside";
}

// The press animation multiplies the scale that others set and must give it back. A value written
// by someone else during the press becomes the new rest scale, or a tween on the same button would
// be undone at the release.
TEST_F(ButtonTest, ThePressKeepsTheScaleOthersGiveTheButton) {
    Transform& t = button->transform();
    t.SetLocalScale(glm::vec3(2.0f));
    Pointer(UiPointerPhase::Down, AtCenter());
    world.Frame(0.2f);
    EXPECT_FLOAT_EQ(t.localScale().x, 2.0f * button->pressScale) << "on top of its own scale";
    t.SetLocalScale(glm::vec3(0.5f));  // a screen's tween writes the button's scale
    // Gives the button a frame in which to notice the foreign scale before the finger lifts.
    world.Frame(0.02f);
    Pointer(UiPointerPhase::Up, AtCenter());
    world.Frame(1.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(0.5f)) << "the newer scale is the rest";

    Pointer(UiPointerPhase::Down, AtCenter());
    world.Frame(0.2f);
    button->gameObject().SetActive(false);  // its screen closes under the finger
    // No frame runs in between, so the rest scale is put back by the deactivation itself.
    // Otherwise a screen closed during a press would reopen with a shrunken button.
    EXPECT_EQ(t.localScale(), glm::vec3(0.5f)) << "hidden at its rest size";
    button->gameObject().SetActive(true);
    world.Frame(0.2f);
    EXPECT_EQ(t.localScale(), glm::vec3(0.5f));

    button->pressScale = 1.0f;
    Pointer(UiPointerPhase::Down, AtCenter());
    world.Frame(0.2f);
    EXPECT_EQ(t.localScale(), glm::vec3(0.5f)) << "1 turns the animation off";
    Pointer(UiPointerPhase::Up, AtCenter());
}

TEST_F(ButtonTest, DraggingTheScrollViewAroundItCancelsTheClick) {
    RectTransform* viewport = Make("viewport", canvas, {0, 0}, {1000, 1000});
    RectTransform* content = Make("content", viewport, {0, 0}, {3000, 1000});
    ScrollRect* scroll = viewport->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    // Keeps the local placement, so the button stays centred on the content and under the same
    // pointer position.
    image->transform().SetParent(&content->transform(), false);

    Pointer(UiPointerPhase::Down, AtCenter());
    Pointer(UiPointerPhase::Move, AtCenter({-5, 0}));  // under the drag threshold
    EXPECT_TRUE(button->isPressed());
    Pointer(UiPointerPhase::Move, AtCenter({-60, 0}));
    EXPECT_FALSE(button->isPressed()) << "the drag took the press away";
    Pointer(UiPointerPhase::Up, AtCenter({-60, 0}));
    EXPECT_EQ(clicks, 0);
    // The content follows the whole 60 of the movement, including the part before the drag was
    // recognised.
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -60.0f);

    // The button has moved with the content and now spans -160 to 40 around the centre, so this
    // press still hits it.
    Pointer(UiPointerPhase::Down, AtCenter());
    Pointer(UiPointerPhase::Move, AtCenter({-5, 0}));
    Pointer(UiPointerPhase::Up, AtCenter({-5, 0}));
    EXPECT_EQ(clicks, 1) << "a small wobble is still a tap";
}

TEST_F(ButtonTest, ToggleFlipsAndShowsItsCheckMark) {
    Image* box = Make<Image>("toggle", canvas, {0, 300}, {100, 100});
    Image* check = Make<Image>("check", box, {0, 0}, {50, 50});
    // The mark lies over the middle of the box, where the taps land, and would take them if it
    // were a target.
    check->raycastTarget = false;
    Toggle* toggle = box->gameObject().AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    Tap(AtCenter({0, 300}));
    // The toggle starts switched on, so the first tap turns it off.
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(check->enabled());
    Tap(AtCenter({0, 300}));
    EXPECT_TRUE(check->enabled());
    toggle->SetIsOn(true);  // no change, no event
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(ButtonTest, SliderFollowsAPressAndADragSnapsToItsStepAndShowsItsFill) {
    Image* track = Make<Image>("slider", canvas, {0, -300}, {400, 40});
    Slider* slider = track->gameObject().AddComponent<Slider>();
    Image* fill = Make<Image>("fill", track, {0, 0}, {0, 0});
    // The fill lies on top of the track and must not catch the pointer meant for the slider.
    fill->raycastTarget = false;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->step = 0.25f;
    std::vector<float> changes;
    slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
    const glm::vec2 at = AtCenter({0, -300});
    // The track runs from -200 to 200 around its centre, so -180 is 20 / 400 = 5 %, and the
    // nearest step of 0.25 is 0.
    Pointer(UiPointerPhase::Down, at + glm::vec2(-180, 0));  // 5 % along: snaps to 0
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    // (200 + 60) / 400 = 0.65, which is 2.6 steps and rounds to 3.
    Pointer(UiPointerPhase::Move, at + glm::vec2(60, 0));  // 65 %: 0.75
    EXPECT_FLOAT_EQ(slider->value, 0.75f);
    // The drag keeps hold of the slider far outside the track, and the release at the same place
    // adds no further event.
    Pointer(UiPointerPhase::Move, at + glm::vec2(900, 0));  // past the end: clamped
    Pointer(UiPointerPhase::Up, at + glm::vec2(900, 0));
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.0f, 0.75f, 1.0f}));
    // A silent change still updates the picture: the fill reaches to half the track while the list
    // of events stays at three.
    slider->SetValue(0.5f, /*notify=*/false);
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 0.5f);
    EXPECT_EQ(changes.size(), 3u);
    slider->interactable = false;
    Tap(at);
    EXPECT_FLOAT_EQ(slider->value, 0.5f) << "a disabled slider keeps its value";
}

}  // namespace
}  // namespace engine
