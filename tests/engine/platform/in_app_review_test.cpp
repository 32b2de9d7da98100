// The desktop in-app review: completions come on the next Update, never inside the call, and a
// handle serves one launch.
#include "engine/platform/in_app_review.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(InAppReview, CompletesOnTheNextUpdateAndAHandleServesOneLaunch) {
    engine::InAppReview review;
    std::optional<engine::ReviewErrorCode> requested;
    engine::ReviewInfo info;
    // The handle arrives only through this callback, so it is copied out for the launches that
    // follow.
    review.RequestReviewFlow([&](engine::ReviewErrorCode e, engine::ReviewInfo i) {
        requested = e;
        info = i;
    });
    EXPECT_FALSE(requested) << "not inside the call";
    review.Update();
    ASSERT_EQ(requested, engine::ReviewErrorCode::NoError);

    std::vector<engine::ReviewErrorCode> launches;
    for (int i = 0; i < 2; ++i) {
        // Both launches use the same handle before any Update. The first one spends it, so the
        // second completes with InvalidRequest, in call order, and is left out of launchedCount.
        review.LaunchReviewFlow(info, [&](engine::ReviewErrorCode e) { launches.push_back(e); });
    }
    review.Update();
    EXPECT_EQ(launches,
              (std::vector<engine::ReviewErrorCode>{engine::ReviewErrorCode::NoError,
                                                    engine::ReviewErrorCode::InvalidRequest}));
    EXPECT_EQ(review.launchedCount(), 1);
}

TEST(InAppReview, TheOverrideFailsEachStepWithItsError) {
    engine::InAppReview review;
    // The error sits in the second argument, and the launch callback is the one that receives it.
    // The request still runs first, to fill info through its callback.
    review.SetFailureOverride(std::nullopt, engine::ReviewErrorCode::ErrorLaunchingFlow);
    engine::ReviewInfo info;
    review.RequestReviewFlow([&](engine::ReviewErrorCode, engine::ReviewInfo i) { info = i; });
    review.Update();
    std::optional<engine::ReviewErrorCode> launched;
    review.LaunchReviewFlow(info, [&](engine::ReviewErrorCode e) { launched = e; });
    review.Update();
    EXPECT_EQ(launched, engine::ReviewErrorCode::ErrorLaunchingFlow);
    // A launch that ends in an error does not count as launched.
    EXPECT_EQ(review.launchedCount(), 0);
    EXPECT_STREQ(engine::ToString(*launched), "ErrorLaunchingFlow");
}

}  // namespace
