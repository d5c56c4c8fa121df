/*
 * Answers the review flow through a queue: Finish only records an operation with its outcome, and
 * Tick, run by the frame pump, completes what was recorded. Requests hand out ids that launches
 * use up. A launch that opens the dialog skips the queue and stays in prompt_ until AnswerPrompt
 * queues it.
 */
#include "platform/LocalReviewService.h"

#include <algorithm>

std::shared_ptr<ReviewOperation> LocalReviewService::RequestReviewFlow() {
    Wake();
    auto operation = std::make_shared<ReviewOperation>();
    if (requestError_ != ReviewErrorCode::NoError) {
        Finish(operation, requestError_);
        return operation;
    }
    int id = nextInfo_++;
    issued_.insert(id);
    Finish(operation, ReviewErrorCode::NoError, ReviewInfo{id});
    return operation;
}

std::shared_ptr<ReviewOperation> LocalReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    Wake();
    auto operation = std::make_shared<ReviewOperation>();
    // Each answer of a request is good for one launch.
    if (!issued_.erase(info.id)) {
        // Nothing was erased: the id was never issued or is already spent. Ids start at 1, so a
        // default ReviewInfo (id 0) ends here too.
        Finish(operation, ReviewErrorCode::InvalidRequest);
        return operation;
    }
    if (launchError_ != ReviewErrorCode::NoError) {
        Finish(operation, launchError_);
        return operation;
    }
    // Without a window, or while the dialog is up already, the flow shows nothing and ends.
    if (!interactive_ || prompt_) {
        Finish(operation, ReviewErrorCode::NoError);
        return operation;
    }
    prompt_ = operation;
    return operation;
}

void LocalReviewService::AnswerPrompt(int stars) {
    if (!prompt_) return;
    Wake();
    lastStars_ = std::clamp(stars, 0, 5);
    Finish(std::move(prompt_), ReviewErrorCode::NoError);
    prompt_.reset();
}

void LocalReviewService::Wake() {
    pump_.Ensure(weak_from_this(), [this] { Tick(); });
}

void LocalReviewService::Finish(std::shared_ptr<ReviewOperation> operation, ReviewErrorCode error,
                                ReviewInfo info) {
    due_.push_back({std::move(operation), error, info});
}

void LocalReviewService::Tick() {
    // Swapping first leaves due_ empty, so an operation queued by a completion callback waits for
    // the next Tick instead of growing the deque under this loop.
    std::deque<Due> due;
    due.swap(due_);
    for (Due& d : due)
        d.operation->Complete(d.error, d.info);
}
