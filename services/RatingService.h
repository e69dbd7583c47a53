#pragma once
// Starts the platform's in-app review flow: ask for a review ticket, launch the flow with it.
// The platform decides whether a dialog shows; the game learns nothing of the outcome, and a
// failed ticket request ends the flow quietly.
#include <memory>
#include <string>

#include "core/SingletonMono.h"
#include "platform/engine/Coroutine.h"
#include "platform/sdk/review/ReviewManager.h"

class RatingService : public SingletonMono<RatingService> {
public:
    std::unique_ptr<ReviewManager> reviewManager;
    std::shared_ptr<ReviewInfo> playReviewInfo;

    // The store id is not needed by the in-app flow.
    void Rating(const std::string& appId);
    // The flow itself; callers start it on the service: StartCoroutine(RequestReview()).
    Coroutine RequestReview();
    // Starts RequestReview on the service when there is one; false when there is none.
    static bool StartReview();
};
