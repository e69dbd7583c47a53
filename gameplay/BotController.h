#pragma once
// The cat of a court skin: remembers where it and the court's ball stand when the skin first
// becomes active (its home), plays its swing animations and goes back home between ranking sets.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Animator.h"

class BotController final : public Component {
public:
    int ScoreHitBall2 = -1;
    Ref<Animator> AnimatorController;
    Ref<Transform> Bot;
    Ref<Transform> Ball;
    int ballCount = 0;
    bool ballActive = false;

    Vec3 BotDefaultPos() const { return botDefaultPos_; }
    void BotDefaultPos(Vec3 v) { botDefaultPos_ = v; }
    Vec3 BotDefaultScale() const { return botDefaultScale_; }
    void BotDefaultScale(Vec3 v) { botDefaultScale_ = v; }
    Vec3 BallDefaultPos() const { return ballDefaultPos_; }
    void BallDefaultPos(Vec3 v) { ballDefaultPos_ = v; }
    Vec3 BallDefaultScale() const { return ballDefaultScale_; }
    void BallDefaultScale(Vec3 v) { ballDefaultScale_ = v; }

    void BeforeHitBall();
    void HitBall(int score);
    void AfterHitBall();
    void Reset();

    // Runs when the skin first becomes active.
    void Awake() override;

private:
    void Trigger(const char* name);

    Vec3 botDefaultPos_;
    Vec3 botDefaultScale_ = Vec3::one();
    Vec3 ballDefaultPos_;
    Vec3 ballDefaultScale_ = Vec3::one();
};
