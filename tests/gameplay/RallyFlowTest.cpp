// The rally through the real scene: when touches count, when serves come, how long flights take.
#include "gameplay/ComboBall.h"
#include "gameplay/RallyFixture.h"
#include "platform/engine/Random.h"

namespace {

class RallyFlowTest : public RallyFixture {};

TEST_F(RallyFlowTest, TouchesScoreOnlyWhileAServeComes) {
    Start(Mode::Training);
    RunFrames(10);
    BodyZone()->OnTriggerEnter2DEvent.Invoke(BallCollider());  // before the first serve
    EXPECT_EQ(game->curScore, 0);

    Park();
    Return();
    EXPECT_EQ(game->curScore, 1);
    RunFrames(5);  // the ball flies to the cat
    BodyZone()->OnTriggerEnter2DEvent.Invoke(BallCollider());
    EXPECT_EQ(game->curScore, 1);

    Return();
    EXPECT_EQ(game->curScore, 2);
    EXPECT_EQ(HudText(hud().ScoreText), "2");
}

TEST_F(RallyFlowTest, FirstServeExactlyHalfASecondAfterTheFirstTouch) {
    Start(Mode::Training);
    RunSeconds(3);
    EXPECT_FALSE(game->isReadyTriggerBall) << "no serve before a touch";
    EXPECT_TRUE(hud().TapToPlayGo->gameObject()->activeSelf());

    Park();
    RunFrames(1);
    const float touched = Time::time();
    EXPECT_FALSE(hud().TapToPlayGo->gameObject()->activeSelf());
    RunUntil([&] { return game->isReadyTriggerBall; }, 2);
    EXPECT_NEAR(Time::time() - touched, 0.5f, 1e-3f);

    // Holding and moving the finger does not start anything again.
    TouchWorld({-4, -6.5f, 0});
    RunFrames(3);
    EXPECT_EQ(game->PlayerController->isStart, true);
}

TEST_F(RallyFlowTest, FlightTimeFromDistanceAndSetSpeed) {
    Start(Mode::Training);
    game->BallSpeed = 1;
    struct Case {
        int speedPlus;
        float seconds;
    };
    for (const Case& c : {Case{0, 0.8f}, Case{25, 0.6f}}) {
        game->curBallSpeedPlus = c.speedPlus;
        EXPECT_NEAR(game->FlightTime({0, 0, 0}, {0, 8, 0}), c.seconds, 1e-5f) << c.speedPlus;
        EXPECT_NEAR(game->FlightTime({1, 2, 3}, {1, 2, -5}), c.seconds, 1e-5f) << "depth counts";
    }
}

// Serves are made directly from the cat (the rally has not started), with the draws replayed so the
// first landing point is known: x then z come first.
class ServeTimeTest : public RallyFixture {
protected:
    struct Serve {
        float duration = 0;
        Vec3 firstLanding;
        Vec3 endPoint;
        Vec3 from;
    };
    Serve ServeWith(int angry, ComboBallType special, int specialCount) {
        game->botAngryCount = angry;
        game->curBallType = special;
        game->curBallTypeCount = specialCount;
        Serve s;
        s.from = game->Ball->transform()->position();
        const Vec3 player = game->PlayerPos->position();
        Random::InitState(4242);
        s.firstLanding = {Random::Range(game->BoundWidth[0], game->BoundWidth[1]), player.y,
                          Random::Range(player.z - 2.f, player.z - 6.f)};
        Random::InitState(4242);
        game->CatRandomBall();
        s.duration = game->sqGamePlay.Duration();
        s.endPoint = game->EndPoint->position();
        return s;
    }
};

TEST_F(ServeTimeTest, AngryFastAndCrossServes) {
    Start(Mode::Training);
    struct Case {
        const char* what;
        int angry;
        ComboBallType special;
        int count;
        float share;          // of the normal flight time to the first landing point
        bool edge;            // lands on a court edge
        int angryLeft, countLeft;
    };
    const Case cases[] = {
        {"normal", 0, ComboBallType::Normal, 0, 1.f, false, 0, 0},
        {"angry", 2, ComboBallType::Normal, 0, 0.75f, false, 1, 0},
        {"fast", 0, ComboBallType::Fast_3, 3, 0.7f, false, 0, 2},
        {"angry during a fast special", 3, ComboBallType::Fast_1, 1, 0.7f, false, 2, 0},
        {"angry during a normal special", 1, ComboBallType::Normal, 1, 1.f, false, 0, 0},
        {"cross", 0, ComboBallType::Cross_4, 4, 1.f, true, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->sqGamePlay.Kill();
        game->StartGame();
        const Serve s = ServeWith(c.angry, c.special, c.count);
        EXPECT_NEAR(s.duration, c.share * game->FlightTime(s.from, s.firstLanding), 1e-4f);
        if (c.edge) {
            EXPECT_TRUE(s.endPoint.x == game->BoundWidth[0] || s.endPoint.x == game->BoundWidth[1]) << s.endPoint.x;
            EXPECT_FLOAT_EQ(s.endPoint.y, s.firstLanding.y);
            EXPECT_FLOAT_EQ(s.endPoint.z, s.firstLanding.z);
        } else {
            EXPECT_FLOAT_EQ(s.endPoint.x, s.firstLanding.x);
        }
        EXPECT_EQ(game->botAngryCount, c.angryLeft);
        EXPECT_EQ(game->curBallTypeCount, c.countLeft);
    }
}

TEST_F(RallyFlowTest, FastFourMeansFourFastServesWithTheAngryCheckBetween) {
    Start(Mode::Training);
    game->ballTypes = {ComboBallType::Fast_4};
    game->safeBall = 0;
    Park();
    Return();  // draws Fast_4 for the next four serves
    ASSERT_EQ(game->curBallType, ComboBallType::Fast_4);
    ASSERT_EQ(game->curBallTypeCount, 4);
    // The cat gets angry at a score reached while the special runs.
    game->nextScoreAngry = 3;
    const int angryCount = Config().BotAngry.AngryCount;

    for (int serve = 0; serve < 4; ++serve) {
        SCOPED_TRACE(serve);
        ASSERT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; }));
        const Vec3 from = game->Ball->transform()->position();
        // The flight started this frame from the cat's hand; its time is 70 % of the plain one.
        EXPECT_NEAR(game->sqGamePlay.Duration(), 0.7f * game->FlightTime(from, game->EndPoint->position()), 1e-3f);
        EXPECT_EQ(game->curBallTypeCount, 3 - serve);
        RunUntil([&] { return game->Ball->transform()->position().y < 0; });
        BodyZone()->OnTriggerEnter2DEvent.Invoke(BallCollider());
        EXPECT_EQ(game->curBallType, ComboBallType::Fast_4);
        if (serve < 3) { EXPECT_EQ(game->curBallTypeCount, 3 - serve) << "no new special while one runs"; }
        if (game->curScore == 3) {
            EXPECT_EQ(game->botAngryCount, angryCount);
            EXPECT_EQ(game->nextScoreAngry, 3 + Config().BotAngry.Step);
        }
    }
    EXPECT_TRUE(game->CatAngryEmo->activeSelf()) << "the angry cat shows it";
    EXPECT_EQ(game->curBallTypeCount, 4) << "the special ran out: the next return draws again";
}

TEST_F(RallyFlowTest, AngryFromTheThirtiethReturnForThreeServes) {
    Start(Mode::Training);
    game->safeBall = 1000;  // no specials: only the angry rule
    game->curScore = 29;
    game->curScoreRound = 29;
    Park();
    Return();  // score 30
    EXPECT_EQ(game->botAngryCount, 3);
    EXPECT_EQ(game->nextScoreAngry, 50);
    EXPECT_TRUE(game->CatAngryEmo->activeSelf());
    for (int left : {2, 1, 0}) {
        Return();
        EXPECT_EQ(game->botAngryCount, left);
    }
    RunUntil([&] { return game->isReadyTriggerBall; });
    Return();  // the return after the angry serves finds the cat calm again
    EXPECT_FALSE(game->CatAngryEmo->activeSelf());
}

TEST_F(RallyFlowTest, CatRacketWindsUpAndComesForwardAsTheBallArrives) {
    struct Case {
        float ballSpeed;
        bool quick;  // the return is shorter than the back-swing
    };
    for (const Case& c : {Case{1.1f, false}, Case{0.02f, true}}) {
        SCOPED_TRACE(c.ballSpeed);
        Start(Mode::Training);
        game->BallSpeed = c.ballSpeed;
        Park();
        Return();
        const float flight = game->FlightTime(game->Ball->transform()->position(), game->EndPoint->position());
        EXPECT_NEAR(game->sqGamePlay.Duration(), flight, 1e-4f) << "the racket never makes the flight longer";
        Transform* racket = game->CatTennis->transform();
        if (!c.quick) {
            RunSeconds(0.27);
            EXPECT_NEAR(racket->localEulerAngles.x, 80, 1e-3f);
        }
        ASSERT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; }, 3)) << "the next serve follows the return";
        EXPECT_NEAR(racket->localEulerAngles.x, 0, 1e-3f);
        Lift();
        game->sqGamePlay.Kill();
    }
}

}  // namespace
