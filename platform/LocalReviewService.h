#pragma once
// The review flow as it runs on a desktop: a request is answered a frame later; a launch shows the
// window's "rate this game" dialog (stars and close) and ends when the player taps a star or
// closes it. Without a window a launch ends a frame later, showing nothing. Tests can make either
// step end with an error.
#include <deque>
#include <set>

#include "platform/FramePump.h"
#include "platform/ReviewService.h"

class LocalReviewService : public ReviewService, public std::enable_shared_from_this<LocalReviewService> {
public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    void SetInteractive(bool interactive) { interactive_ = interactive; }
    void SetRequestError(ReviewErrorCode code) { requestError_ = code; }
    void SetLaunchError(ReviewErrorCode code) { launchError_ = code; }

    bool PromptShown() const { return prompt_ != nullptr; }
    // The player's answer to the dialog: 1 to 5 stars, 0 when it was closed without rating.
    void AnswerPrompt(int stars);
    // Stars of the last answer (0: none yet, or closed without rating).
    int lastStars() const { return lastStars_; }

private:
    void Wake();
    void Tick();
    void Finish(std::shared_ptr<ReviewOperation> operation, ReviewErrorCode error, ReviewInfo info = {});

    FramePump pump_;
    bool interactive_ = false;
    ReviewErrorCode requestError_ = ReviewErrorCode::NoError;
    ReviewErrorCode launchError_ = ReviewErrorCode::NoError;
    std::set<int> issued_;  // request answers not yet used by a launch
    int nextInfo_ = 1;
    std::shared_ptr<ReviewOperation> prompt_;  // the launch the dialog answers
    int lastStars_ = 0;
    struct Due {
        std::shared_ptr<ReviewOperation> operation;
        ReviewErrorCode error;
        ReviewInfo info;
    };
    std::deque<Due> due_;
};
