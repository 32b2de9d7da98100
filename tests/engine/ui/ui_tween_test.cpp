// Widget tweens reach their end values from where the widget stands, and stop without touching
// anything once the widget's object is destroyed.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tween.h"

namespace engine {
namespace {

using UiTweenTest = UiTest;

// Runs several tweens at once on one object, each on a property of its own, so none may disturb
// another.
TEST_F(UiTweenTest, ReachTheirEndValues) {
    Image* image = Make<Image>("bar", MakeCanvas(), {10, 20});
    RectTransform* rt = image->GetComponent<RectTransform>();
    CanvasGroup* group = image->gameObject().AddComponent<CanvasGroup>();
    image->fillAmount = 0.0f;
    // OutBack overshoots its target on the way, so the exact comparison below also checks that it
    // settles.
    UiTween::AnchorPos(*rt, {-50, 135}, 0.5f).SetEase(Ease::OutBack);
    UiTween::Fill(*image, 0.75f, 0.5f).SetEase(Ease::InOutCubic);
    UiTween::Fade(*image, 0.25f, 0.5f);
    UiTween::Fade(*group, 0.0f, 0.5f);
    world.Frame(0.25f);
    EXPECT_GT(image->fillAmount, 0.0f);
    EXPECT_LT(image->fillAmount, 0.75f);
    world.Frame(0.25f);
    // Two steps of 0.25 fill the duration of 0.5, and the third leaves room past the end.
    world.Frame(0.25f);
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(-50, 135));
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(image->color.w, 0.25f);
    EXPECT_FLOAT_EQ(image->color.x, 1.0f) << "a fade leaves the colour";
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    UiTween::AnchorPosY(*rt, 0.0f, 0.25f);
    UiTween::Color(*image, {1, 0, 0, 1}, 0.25f);
    world.Frame(0.25f);
    world.Frame(0.25f);
    // Only y was tweened, so x must still be the -50 left by the first slide.
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(-50, 0));
    EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(UiTweenTest, StopWhenTheWidgetIsDestroyed) {
    Image* image = Make<Image>("bar", MakeCanvas());
    TweenHandle fill = UiTween::Fill(*image, 0.0f, 1.0f);
    TweenHandle slide = UiTween::AnchorPosX(*image->GetComponent<RectTransform>(), 300, 1.0f);
    world.Frame(0.25f);
    Destroy(&image->gameObject());
    world.Frame(0.25f);
    world.Frame(0.25f);
    // Just 0.75 of the 1 second has passed, so neither tween could have ended by itself.
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(slide.IsActive());
}

}  // namespace
}  // namespace engine
