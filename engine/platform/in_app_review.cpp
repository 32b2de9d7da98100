/*
 * Runs the review flow with no store behind it: each call settles its result at once and queues a
 * closure that reports it when Update drains the queue. A request's id stays in openHandles_ until
 * a launch takes it out.
 */
#include "engine/platform/in_app_review.h"

#include "engine/core/log.h"

#include <algorithm>
#include <utility>

namespace engine {

const char* ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
    }
    return "";
}

void InAppReview::RequestReviewFlow(RequestDone done) {
    if (requestError_) {
        // Copied into the closure, so a later SetFailureOverride doesn't change a result already
        // queued. This path uses up no id and reports id 0.
        const ReviewErrorCode error = *requestError_;
        pending_.push_back([done = std::move(done), error] { done(error, ReviewInfo{}); });
        return;
    }
    const ReviewInfo info{nextId_++};
    openHandles_.push_back(info.id);
    pending_.push_back([done = std::move(done), info] { done(ReviewErrorCode::NoError, info); });
}

void InAppReview::LaunchReviewFlow(ReviewInfo info, LaunchDone done) {
    auto open = std::find(openHandles_.begin(), openHandles_.end(), info.id);
    ReviewErrorCode result = ReviewErrorCode::NoError;
    // Checked before the override: a spent or unknown handle ends in InvalidRequest even while
    // launchError_ is set.
    if (open == openHandles_.end()) {
        result = ReviewErrorCode::InvalidRequest;
    } else {
        openHandles_.erase(open);  // a handle serves one launch
        // The handle is already gone here, so a launch that fails by override also needs a new
        // request before the next try.
        if (launchError_) {
            result = *launchError_;
        } else {
            ++launched_;
            EngineLogInfo("in-app review requested");
        }
    }
    pending_.push_back([done = std::move(done), result] { done(result); });
}

void InAppReview::Update() {
    // Callbacks may queue further steps: those wait for the next frame.
    std::vector<std::function<void()>> ready = std::move(pending_);
    // A moved-from vector has no guaranteed contents; clearing it ensures that callbacks append to
    // an empty queue, while the loop walks ready undisturbed.
    pending_.clear();
    for (std::function<void()>& step : ready) {
        step();
    }
}

void InAppReview::SetFailureOverride(std::optional<ReviewErrorCode> requestError,
                                     std::optional<ReviewErrorCode> launchError) {
    requestError_ = requestError;
    launchError_ = launchError;
}

}  // namespace engine
