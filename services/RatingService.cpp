/*
 * Runs the review flow as a coroutine with two awaited steps, where the launch needs the ticket
 * that the first step returns; Rating and StartReview both start it.
 */
#include "services/RatingService.h"

#include "platform/engine/Debug.h"

void RatingService::Rating(const std::string&) { StartCoroutine(RequestReview()); }

Coroutine RatingService::RequestReview() {
    // Kept in a member so the manager outlives the suspensions below.
    reviewManager = std::make_unique<ReviewManager>();
    auto request = reviewManager->RequestReviewFlow();
    co_await request;
    if (request->Error() != ReviewErrorCode::NoError) {
        Debug::LogWarning("[Rating] review ticket request failed");
        co_return;
    }
    playReviewInfo = request->GetResult();
    auto launch = reviewManager->LaunchReviewFlow(playReviewInfo);
    co_await launch;
    // The ticket serves one launch; the next run requests its own.
    playReviewInfo.reset();
}

bool RatingService::StartReview() {
    RatingService* service = instance();
    if (!service) {
        Debug::LogWarning("[Rating] no rating service: review flow skipped");
        return false;
    }
    service->StartCoroutine(service->RequestReview());
    return true;
}
