#pragma once
// The cat's angry mode and its random steps.
struct BotAngryState {
    int FirstScore = 30;
    int Step = 20;
    float PercentSpeedUp = 0.25f;
    int AngryCount = 3;
    int BallRandomBotPos = 10;
    int BallRandomPosPercent = 30;
};
