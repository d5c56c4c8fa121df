/*
 * Names review errors, carries an operation from pending to done, and gives access to the review
 * service through its ServiceSlot. An operation completes once; its callback runs from Complete,
 * or straight from OnCompleted when the operation is already done.
 */
#include "platform/ReviewService.h"

#include "platform/LocalReviewService.h"
#include "platform/ServiceSlot.h"

std::string_view ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ServiceUnavailable:
            return "ServiceUnavailable";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::Internal:
            return "Internal";
    }
    return "Internal";
}

void ReviewOperation::OnCompleted(std::function<void(const ReviewOperation&)> done) {
    if (done_) {
        if (done) done(*this);
        return;
    }
    // Holds one callback: a second registration before completion replaces the first.
    completed_ = std::move(done);
}

void ReviewOperation::Complete(ReviewErrorCode error, ReviewInfo result) {
    if (done_) return;
    // Set before the callback runs, so the callback sees a finished operation.
    done_ = true;
    error_ = error;
    result_ = error == ReviewErrorCode::NoError ? result : ReviewInfo{};
    // Moved out first, so whatever the callback captured, even this operation's own shared_ptr, is
    // released after the call.
    auto completed = std::move(completed_);
    completed_ = nullptr;
    if (completed) completed(*this);
}

std::shared_ptr<ReviewService> ReviewService::Current() {
    return ServiceSlot<ReviewService>::Get(
        [] { return std::shared_ptr<ReviewService>(std::make_shared<LocalReviewService>()); });
}

void ReviewService::Install(std::shared_ptr<ReviewService> service) {
    ServiceSlot<ReviewService>::Set(std::move(service));
}
