/*
 * Sends swing triggers to the cat's Animator and restores the poses that Awake recorded. Awake has
 * to run before Reset, which would otherwise apply the zero positions and unit scales the fields
 * start with.
 */
#include "gameplay/BotController.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

void BotController::Awake() {
    // References assigned by the builder are kept; the lookup by name only fills empty ones.
    if (!Bot) Bot = Ref<Transform>(transform()->Find("Bot"));
    if (!Ball) Ball = Ref<Transform>(transform()->Find("ball"));
    if (Transform* bot = Bot.Get()) {
        botDefaultPos_ = bot->position();
        botDefaultScale_ = bot->localScale;
    }
    if (Transform* ball = Ball.Get()) {
        ballDefaultPos_ = ball->position();
        ballDefaultScale_ = ball->localScale;
    }
}

void BotController::Trigger(const char* name) {
    Animator* animator = AnimatorController.Get();
    if (!animator) return;
    Debug::LogError(std::string("===> ") + name);
    animator->SetTrigger(name);
}

void BotController::BeforeHitBall() { Trigger("BeforeHitBall"); }

void BotController::HitBall(int) {
    if (!AnimatorController) return;
    // Swings alternate in blocks of ScoreHitBall2. With 2 and a fresh controller, the count drops
    // to -1, reloads to 2 and flips ballActive, giving HitBall2 twice, then HitBall twice. Below
    // 1, plain HitBall is used.
    if (ScoreHitBall2 >= 1) {
        --ballCount;
        if (ballCount <= 0) {
            ballCount = ScoreHitBall2;
            ballActive = !ballActive;
        }
        Debug::LogError("===> HitBall");
        AnimatorController->SetTrigger(ballActive ? "HitBall2" : "HitBall");
        return;
    }
    Trigger("HitBall");
}

void BotController::AfterHitBall() { Trigger("AfterHitBall"); }

// Restores world position and local scale, matching what Awake saved; the swing count and
// ballActive carry on unchanged.
void BotController::Reset() {
    if (Transform* bot = Bot.Get()) {
        bot->SetPosition(botDefaultPos_);
        bot->localScale = botDefaultScale_;
    }
    if (Transform* ball = Ball.Get()) {
        ball->SetPosition(ballDefaultPos_);
        ball->localScale = ballDefaultScale_;
    }
}
