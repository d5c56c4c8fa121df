#pragma once
// The store's in-app review flow as the game's rate routine uses it: request the flow, then launch
// it with what the request gave. Each step is an operation the routine polls once a frame (or
// waits on with a completion callback); it ends on the main thread on a later frame, with an
// error or without. The store decides whether anything is shown; a launch without error says
// only that the flow ran.
#include <functional>
#include <memory>
#include <string_view>

enum class ReviewErrorCode { NoError, ServiceUnavailable, InvalidRequest, Internal };
std::string_view ReviewErrorName(ReviewErrorCode code);

// What a request hands to the launch.
struct ReviewInfo {
    int id = 0;
};

class ReviewOperation {
public:
    bool isDone() const { return done_; }
    ReviewErrorCode error() const { return error_; }
    // The request's answer (empty for a launch, or after an error).
    const ReviewInfo& result() const { return result_; }
    // Runs once the operation is done (at once when it already is).
    void OnCompleted(std::function<void(const ReviewOperation&)> done);

    // Called by the service that runs the operation, on the main thread.
    void Complete(ReviewErrorCode error, ReviewInfo result = {});

private:
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    ReviewInfo result_;
    std::function<void(const ReviewOperation&)> completed_;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;

    // The service the game talks to; a local one unless another was installed.
    static std::shared_ptr<ReviewService> Current();
    // Main thread. Tests install a scripted fake; the launch installs the local service.
    static void Install(std::shared_ptr<ReviewService> service);
};
