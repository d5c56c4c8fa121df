/*
 * Runs the store review as a coroutine with two waits, first for the request and then for the
 * launch, which needs the request's result. SceneInstance gives access to the component between
 * Awake and OnDestroy.
 */
#include "core/GoogleRate.h"

#include <string>

#include "core/PlayerPrefsManager.h"
#include "core/SceneInstance.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "platform/ReviewService.h"

GoogleRate* GoogleRate::Instance() {
    return SceneInstance<GoogleRate>::Get();
}

void GoogleRate::Awake() {
    SceneInstance<GoogleRate>::Set(this);
}

void GoogleRate::OnDestroy() {
    SceneInstance<GoogleRate>::Leave(this);
}

void GoogleRate::OpenReview() {
    StartCoroutine(Review());
}

eng::Routine GoogleRate::Review() {
    std::shared_ptr<ReviewService> review = ReviewService::Current();
    request_ = review->RequestReviewFlow();
    co_await eng::WaitUntil([this] { return request_->isDone(); });
    if (request_->error() != ReviewErrorCode::NoError) {
        // A failed request ends the routine here: nothing is launched and the saved rating stays
        // as it was.
        eng::Log::Info("requestFlowOperation:" + std::string(ReviewErrorName(request_->error())));
        request_.reset();
        co_return;
    }
    // The result is taken out before the request that holds it is let go.
    ReviewInfo info = request_->result();
    request_.reset();
    launch_ = review->LaunchReviewFlow(info);
    co_await eng::WaitUntil([this] { return launch_->isDone(); });
    // The store may have shown nothing; a launch without an error is all the game can know.
    if (launch_->error() == ReviewErrorCode::NoError) PlayerPrefsManager::Instance().SetRated(1);
    launch_.reset();
}

CARLOT_REGISTER_COMPONENT(GoogleRate)
