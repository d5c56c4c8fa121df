// The desktop review flow: a request, then a launch with its answer, each ending on a later frame;
// with a player the launch waits for the rate dialog's answer.
#include <memory>

#include "platform/LocalReviewService.h"
#include "tests/unit/core/StandInFixture.h"

namespace {

// The fixture plays the game's part: request, wait a frame, launch with the result. completions
// counts the callbacks of launches, so a test can tell one from none or two.
class LocalReviewTest : public StandInTest {
protected:
    // Requests and launches the flow as the game's rate routine does; the launch's operation.
    std::shared_ptr<ReviewOperation> RequestAndLaunch() {
        auto request = review->RequestReviewFlow();
        EXPECT_FALSE(request->isDone()) << "nothing ends inside the call";
        Frame();
        EXPECT_TRUE(request->isDone());
        // A failed request is returned in place of a launch; the caller reads its error, and
        // completions stays 0.
        if (request->error() != ReviewErrorCode::NoError) return request;
        auto launch = review->LaunchReviewFlow(request->result());
        launch->OnCompleted([this](const ReviewOperation&) {
            Arrived();
            ++completions;
        });
        return launch;
    }

    std::shared_ptr<LocalReviewService> review = std::make_shared<LocalReviewService>();
    int completions = 0;
};

TEST_F(LocalReviewTest, WithoutAPlayerTheFlowEndsAFrameLaterWithoutError) {
    auto launch = RequestAndLaunch();
    EXPECT_FALSE(launch->isDone());
    Frame();
    EXPECT_TRUE(launch->isDone());
    EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(review->PromptShown());
}

TEST_F(LocalReviewTest, WithAPlayerTheLaunchEndsWhenTheDialogIsAnswered) {
    review->SetInteractive(true);
    auto launch = RequestAndLaunch();
    // Three seconds without an answer must not end the launch.
    RunSeconds(3);
    EXPECT_TRUE(review->PromptShown());
    EXPECT_FALSE(launch->isDone());
    review->AnswerPrompt(4);
    EXPECT_FALSE(review->PromptShown());
    Frame();
    EXPECT_TRUE(launch->isDone());
    EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
    EXPECT_EQ(review->lastStars(), 4);
    // Another second passes to show that the callback is not repeated.
    RunSeconds(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(LocalReviewTest, ErrorsEndTheirStepAndARequestServesOneLaunch) {
    review->SetRequestError(ReviewErrorCode::ServiceUnavailable);
    auto failedRequest = RequestAndLaunch();
    EXPECT_EQ(failedRequest->error(), ReviewErrorCode::ServiceUnavailable);
    // The result of a failed request is no ticket for a launch: it gives InvalidRequest, again on
    // a later frame.
    auto withoutRequest = review->LaunchReviewFlow(failedRequest->result());
    Frame();
    EXPECT_EQ(withoutRequest->error(), ReviewErrorCode::InvalidRequest);

    review->SetRequestError(ReviewErrorCode::NoError);
    review->SetLaunchError(ReviewErrorCode::Internal);
    auto request = review->RequestReviewFlow();
    Frame();
    auto launch = review->LaunchReviewFlow(request->result());
    // The first launch uses the request up. The second gets InvalidRequest and not the Internal
    // set above, so the request is checked before the set error applies.
    auto again = review->LaunchReviewFlow(request->result());
    Frame();
    EXPECT_EQ(launch->error(), ReviewErrorCode::Internal);
    EXPECT_EQ(again->error(), ReviewErrorCode::InvalidRequest);
}

}  // namespace
