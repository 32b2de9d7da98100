// InAppReview: the platform's store review flow. A request gives a one-use review handle; a
// launch with it shows the review sheet. Both complete asynchronously: the callback runs from
// Update on the main loop (never inside the call that asked), so a caller may start a wait
// first. The desktop backend has no store: it completes every step at the next Update and logs
// "in-app review requested". A test failure override makes a step fail with its error.
// Main thread only.
#pragma once

#include "engine/scene/world.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

enum class ReviewErrorCode : int32_t {
    NoError = 0,
    PlayStoreNotFound = 1,
    ErrorRequestingFlow = 2,
    ErrorLaunchingFlow = 3,
    InvalidRequest = 4,  // a launch with a handle that was never given or was used already
};
const char* ToString(ReviewErrorCode code);

// A handle given by a successful request; id 0 names no flow.
struct ReviewInfo {
    uint32_t id = 0;
};

class InAppReview final : public FrameSystem {
public:
    using RequestDone = std::function<void(ReviewErrorCode, ReviewInfo)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;

    void RequestReviewFlow(RequestDone done);
    void LaunchReviewFlow(ReviewInfo info, LaunchDone done);

    // Delivers the completions queued before this call.
    void Update() override;

    // Tests: the error the next requests / launches end with (nullopt: they succeed).
    void SetFailureOverride(std::optional<ReviewErrorCode> requestError,
                            std::optional<ReviewErrorCode> launchError);
    int32_t launchedCount() const { return launched_; }

private:
    std::vector<std::function<void()>> pending_;
    std::vector<uint32_t> openHandles_;
    uint32_t nextId_ = 1;
    int32_t launched_ = 0;
    std::optional<ReviewErrorCode> requestError_;
    std::optional<ReviewErrorCode> launchError_;
};

}  // namespace engine
