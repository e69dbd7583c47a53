#pragma once
// Stand-in for the phone platform's in-app review service. A client asks for a review ticket,
// then launches the review flow with it; both are operations that finish a little later (real
// time, so a paused game still gets its answer). Whether a dialog "appears" is the platform's
// business: the stand-in only records what was asked, which tests and the driver read.
//
//   auto request = manager.RequestReviewFlow();   co_await request;
//   if (request->Error() == ReviewErrorCode::NoError) { auto launch = manager.LaunchReviewFlow(request->GetResult()); ... }
#include <memory>
#include <string>
#include <vector>

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2 };

// The ticket a launch needs; one per request.
struct ReviewInfo {
    int serial = 0;
};

class ReviewOperation {
public:
    bool isDone() const;
    ReviewErrorCode Error() const { return error_; }

protected:
    friend class ReviewManager;
    double readyAt_ = 0;  // real time
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
};

class ReviewRequestOperation final : public ReviewOperation {
public:
    std::shared_ptr<ReviewInfo> GetResult() const { return info_; }

private:
    friend class ReviewManager;
    std::shared_ptr<ReviewInfo> info_;
};

class ReviewLaunchOperation final : public ReviewOperation {};

struct ReviewCall {
    std::string what;  // "request" or "launch"
    int serial = 0;    // the ticket
    bool failed = false;
};

class ReviewManager {
public:
    std::shared_ptr<ReviewRequestOperation> RequestReviewFlow();
    // A missing ticket fails the launch.
    std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info);

    // Stand-in behaviour (tests): seconds each operation takes, and whether ticket requests fail.
    static void SetLatency(double seconds);
    static void SetRequestsFail(bool fail);
    static const std::vector<ReviewCall>& calls();
    // Flows launched so far (what a player would have seen as review dialogs).
    static int launchedCount();
    static void Reset();
};
