// The screen base, the modal overlays and the two rewarded-video forms, over the real local
// ad network.
#include "game/ui/ui_canvas.h"
#include "engine/platform/network_reachability.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/modal_canvases.h"
#include "game/ui/reward_video.h"
#include "game/ui/ui_image_fill.h"
#include "tests/game/services/services_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace brakko::test {
namespace {

// Every test starts in the world that SetUp builds with both fills at 1. A test that needs other
// ad behaviour calls Build again, which reassigns both panel pointers, so objects fetched from the
// earlier world should not be used after it.
class ScreenBaseTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Build(1.0f, 1.0f);
    }

    // A world with the ad layer's backend, tweens, and both overlays (panels hidden as the
    // screens are placed).
    void Build(float interFill, float rewardFill, float latency = 0.0f) {
        MakeWorld(Settings(interFill, rewardFill, latency));
        world_->AddSystem(std::make_unique<engine::TweenManager>());
        world_->CreateScene("main");
        waitingPanel_ = AddOverlay<WaitingCanvas>("Waiting");
        dialogPanel_ = AddOverlay<PopupDialogCanvas>("Dialog");
        // Instance() is dereferenced unchecked, so the dialog overlay has to be added first.
        // DialogText later reads the message through this component.
        PopupDialogCanvas::Instance()->text = dialogPanel_->AddComponent<engine::Text>();
        world_->Frame(1.0f / 60.0f);
    }

    // Returns the panel, not the overlay's own object: tests watch the panel's active flag and
    // drive the overlay through T::Instance().
    template <class T>
    engine::GameObject* AddOverlay(const char* name) {
        engine::GameObject* o = world_->CreateObject(name);
        engine::GameObject* panel = world_->CreateObject("Panel");
        panel->transform().SetParent(&o->transform(), false);
        panel->SetActive(false);
        o->AddComponent<T>()->panel = panel;
        return panel;
    }

    // Gives "" both when there is no dialog and when it is hidden, so comparing with "" checks
    // that no message is up, whatever text the component still holds.
    std::string DialogText() {
        PopupDialogCanvas* d = PopupDialogCanvas::Instance();
        return d != nullptr && d->isShow() ? d->text->text : "";
    }

    std::vector<std::string> MonetizeEvents() const {
        std::vector<std::string> names = EventNames();
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "Monetize_no_reward" gives 0 and stays, while a name without the prefix gives npos and
        // goes. The order of the events is kept.
        std::erase_if(names, [](const std::string& n) { return n.rfind("Monetize_", 0) != 0; });
        return names;
    }

    engine::GameObject* waitingPanel_ = nullptr;
    engine::GameObject* dialogPanel_ = nullptr;
};

TEST_F(ScreenBaseTest, ShowRunsOneCallbackPerShowAndBringsTheScreenToTheFront) {
    engine::GameObject* parent = world_->CreateObject("Canvas");
    std::vector<UICanvas*> screens;
    for (const char* name : {"a", "b"}) {
        engine::GameObject* o = world_->CreateObject(name);
        o->transform().SetParent(&parent->transform(), false);
        // The screens start inactive, so the first Show(true) counts as an opening. On a screen
        // already shown, the call runs no callback.
        o->SetActive(false);
        screens.push_back(o->AddComponent<UICanvas>());
    }
    UICanvas& a = *screens[0];
    std::vector<std::string> ran;
    a.SetActionOpen([&] { ran.push_back("open 1"); });
    a.SetActionOpen([&] { ran.push_back("open 2"); });
    // A null callback must not become the top entry: the Show below still has to run "open 2".
    a.SetActionOpen(nullptr);
    a.SetActionClose([&] { ran.push_back("close"); });

    a.Show(true);
    EXPECT_TRUE(a.IsShow());
    EXPECT_TRUE(a.gameObject().activeSelf());
    // Screen a was created first and sat at index 0; index 1 is the last place among the two
    // siblings.
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(ran, std::vector<std::string>{"open 2"}) << "only the last pushed runs";

    // Puts b in front again, which drops a to index 0, so the next index check passes only if Show
    // moves a even when it is already shown.
    screens[1]->transform().SetAsLastSibling();
    a.Show(true);  // already shown: to the front, nothing else
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(ran.size(), 1u);

    a.Show(false);
    EXPECT_FALSE(a.gameObject().activeSelf());
    a.Show(true);
    // The first opening used up "open 2", so the second one reaches "open 1" beneath it.
    EXPECT_EQ(ran, (std::vector<std::string>{"open 2", "close", "open 1"}));
}

TEST_F(ScreenBaseTest, HiddenScreensAreDisabledOrDestroyedAsSet) {
    struct Case {
        bool disable, destroy, destroyed;
    };
    // The disable flag wins over the destroy flag: with both set the screen survives. With neither
    // set it is still made inactive, and only destroy without disable removes the object.
    for (const Case c :
         {Case{true, true, false}, Case{false, false, false}, Case{false, true, true}}) {
        engine::GameObject* o = world_->CreateObject("screen");
        UICanvas* s = o->AddComponent<UICanvas>();
        s->isDisableWhenClosed = c.disable;
        s->isDestroyWhenClosed = c.destroy;
        s->Show(true);
        // The Ref reads as null once the object is destroyed, whereas the raw pointer o would
        // dangle. The frame after Show(false) lets a deferred destruction take place before the
        // check.
        engine::Ref<engine::GameObject> ref = o;
        s->Show(false);
        world_->Frame(1.0f / 60.0f);
        EXPECT_EQ(ref.Get() == nullptr, c.destroyed) << c.disable << c.destroy;
        if (ref.Get() != nullptr) {
            EXPECT_FALSE(ref->activeSelf());
        }
    }
}

TEST_F(ScreenBaseTest, WaitingOverlayHidesAfterItsTimeOutThenRunsItsAction) {
    WaitingCanvas* w = WaitingCanvas::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(waitingPanel_->activeSelf());
    // The two actions add 1 and 10, so the total tells which ran: 10 means the second alone, 11
    // would mean both.
    int timedOut = 0;
    w->Show(
        "wait", [&] { ++timedOut; }, 1.0f);
    EXPECT_TRUE(waitingPanel_->activeSelf());
    RunSeconds(0.5f);
    // Asked at 0.5 s, this moves the deadline to 1.5 s. The check at 1.4 s is past the first
    // deadline of 1.0 s and must still find the overlay shown; by 1.7 s it must be gone.
    w->Show(
        "again", [&] { timedOut += 10; }, 1.0f);  // replaces the pending time-out
    RunSeconds(0.9f);
    EXPECT_TRUE(w->isShow());
    RunSeconds(0.3f);
    EXPECT_FALSE(w->isShow());
    EXPECT_FALSE(waitingPanel_->activeSelf());
    EXPECT_EQ(timedOut, 10);
}

TEST_F(ScreenBaseTest, DirectFormSaysWhyNothingShows) {
    StartAds();
    RunSeconds(0.5f);
    // Fill is 1 and the ads have had half a second to start, so the missing connection is what
    // stops the video here.
    engine::SetReachabilityOverride(engine::Reachability::NotReachable);
    EXPECT_EQ(ShowRewardVideo([](int32_t) {}, "video_reward_revive"), RewardAdStatus::NoInternet);
    EXPECT_EQ(DialogText(), "No Internet!");
    PopupDialogCanvas::Instance()->Hide();

    engine::SetReachabilityOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
    // The network is back but nothing fills, so neither a rewarded video nor an interstitial can
    // stand in, and the status differs from the offline one.
    Build(0.0f, 0.0f);
    StartAds();
    RunSeconds(0.5f);
    EXPECT_EQ(ShowRewardVideo([](int32_t) {}, "video_reward_revive"),
              RewardAdStatus::NoVideoNoInterstitialReward);
    EXPECT_EQ(DialogText(), "No Video!");
}

// The waiting form asks every half second for two seconds, then gives up with "No Video!".
TEST_F(ScreenBaseTest, WaitingFormGivesUpAfterTwoSecondsWithItsEvents) {
    Build(0.0f, 0.0f);
    StartAds();
    RunSeconds(0.5f);
    engine::GameObject* screen = world_->CreateObject("gift");
    UICanvas* owner = screen->AddComponent<UICanvas>();
    ShowRewardVideoWaiting(
        *owner, [](int32_t) {}, "video_reward_gift_box");
    EXPECT_TRUE(waitingPanel_->activeSelf());
    // Stops just short of the two-second limit; the further 0.2 s below crosses it.
    RunSeconds(1.9f);
    EXPECT_TRUE(waitingPanel_->activeSelf()) << "still waiting";
    EXPECT_EQ(DialogText(), "");
    RunSeconds(0.2f);
    EXPECT_FALSE(waitingPanel_->activeSelf());
    EXPECT_EQ(DialogText(), "No Video!");
    // Each event appears once although the form asks several times, so the repeated asks must not
    // log on their own.
    EXPECT_EQ(MonetizeEvents(), (std::vector<std::string>{"Monetize_no_reward",
                                                          "Monetize_no_reward_no_interstitial"}));
}

TEST_F(ScreenBaseTest, WaitingFormShowsAVideoThatBecomesReadyAndGrantsOnItsReward) {
    Build(1.0f, 1.0f, /*latency=*/1.2f);
    StartAds();
    engine::GameObject* screen = world_->CreateObject("gift");
    UICanvas* owner = screen->AddComponent<UICanvas>();
    // Stays empty until the callback runs, which tells "never called" apart from any value it
    // could pass.
    std::optional<int32_t> granted;
    ShowRewardVideoWaiting(
        *owner, [&](int32_t x) { granted = x; }, "video_reward_gift_box");
    // With an ask every half second, a video ready after 1.2 s is picked up by the ask at 1.5 s,
    // inside the two-second limit and before this check at 1.6 s.
    RunSeconds(1.6f);
    EXPECT_FALSE(waitingPanel_->activeSelf()) << "the video showed within the wait";
    EXPECT_EQ(DialogText(), "");
    // Leaves time for the video to play through, since the grant comes with its reward and not
    // with its showing.
    RunSeconds(20.0f);
    EXPECT_EQ(granted, 1);
}

TEST_F(ScreenBaseTest, FillBarClampsAndSetsAtOnceOrEases) {
    engine::GameObject* o = world_->CreateObject("fill");
    UIImageFill* fill = o->AddComponent<UIImageFill>();
    fill->image = o->AddComponent<engine::Image>();
    // 1.7 is clamped to 1, and a duration of 0 sets the value without any frame being run.
    fill->SetValue(1.7f, 0.0f);
    EXPECT_EQ(fill->value(), 1.0f);
    fill->SetValue(0.5f, 0.5f);
    // Halfway through the ease only strict bounds are checked, so the shape of the curve is left
    // free. At 0.55 s in total the 0.5 s ease has ended on its target.
    RunSeconds(0.25f);
    EXPECT_GT(fill->value(), 0.5f);
    EXPECT_LT(fill->value(), 1.0f);
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(fill->value(), 0.5f);
    // An ease that starts from NaN would give NaN at each step. The target, clamped from -3 to 0,
    // must therefore be set at once despite the one-second duration: no time runs before the
    // check.
    fill->image->fillAmount = std::nanf("");
    fill->SetValue(-3.0f, 1.0f);
    EXPECT_EQ(fill->value(), 0.0f);
}

}  // namespace
}  // namespace brakko::test
