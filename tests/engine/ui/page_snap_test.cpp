// A paged scroll view settles on the page nearest to where it was let go, or flips one page
// once a drag passes the swipe threshold, and never goes past the first or last page.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/page_snap.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"

#include <vector>

namespace engine {
namespace {

class PageSnapTest : public UiTest {
protected:
    PageSnapTest() {
        Image* view = Make<Image>("viewport", MakeCanvas(), {0, 0}, {300, 400});
        view->gameObject().AddComponent<RectMask>();
        content = Make("content", view, {0, 0}, {900, 400});
        content->anchorMin = content->anchorMax = {0, 0.5f};
        content->pivot = {0, 0.5f};
        for (int i = 0; i < 3; ++i) {
            RectTransform* page = Make("page", content, {0, 0}, {300, 400});
            page->anchorMin = page->anchorMax = {0, 0.5f};
            page->pivot = {0, 0.5f};
            page->anchoredPosition = {300.0f * float(i), 0};
        }
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        snap = view->gameObject().AddComponent<PageSnap>();
        snap->onPageChanged.Subscribe([this](int p) { pages.push_back(p); });
    }
    // Drags by `dx` screen pixels from the viewport's centre and lets go.
    void Swipe(float dx) {
        Pointer(UiPointerPhase::Down, AtCenter());
        Pointer(UiPointerPhase::Move, AtCenter({dx * 0.5f, 0}));
        Pointer(UiPointerPhase::Move, AtCenter({dx, 0}));
        Pointer(UiPointerPhase::Up, AtCenter({dx, 0}));
    }
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            world.Frame(0.05f);
        }
    }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    PageSnap* snap = nullptr;
    std::vector<int> pages;
};

TEST_F(PageSnapTest, SwipePastTheThresholdFlipsOnePage) {
    EXPECT_EQ(snap->PageCount(), 3);
    Swipe(-100);  // a third of a page to the left: next page
    EXPECT_EQ(snap->currentPage(), 1);
    EXPECT_NEAR(content->anchoredPosition.x, -100, 0.01f) << "the glide starts from the finger";
    Settle();
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -300);

    Swipe(-20);  // too short: back to page 1
    Settle();
    EXPECT_EQ(snap->currentPage(), 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -300);

    Swipe(-250);  // most of a page and past the threshold: still one page
    Settle();
    EXPECT_EQ(snap->currentPage(), 2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -600);

    Swipe(-200);  // nothing beyond the last page; the scroll view does not even move
    Settle();
    EXPECT_EQ(snap->currentPage(), 2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -600);
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
}

TEST_F(PageSnapTest, GoToPageGlidesOrJumpsAndClamps) {
    snap->GoToPage(2);
    EXPECT_EQ(snap->currentPage(), 2);
    world.Frame(0.05f);
    EXPECT_GT(content->anchoredPosition.x, -600) << "still gliding";
    Settle();
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -600);
    snap->GoToPage(-4, false);
    EXPECT_EQ(snap->currentPage(), 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    EXPECT_EQ(pages, (std::vector<int>{2, 0}));
}

TEST_F(PageSnapTest, GlideRunsWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    snap->GoToPage(1);
    Settle();
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -300);
}

}  // namespace
}  // namespace engine
