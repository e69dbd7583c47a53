// The racket, the cat and the ball of the real scene.
#include "gameplay/RallyFixture.h"
#include "gameplay/RallyAutoplay.h"
#include "platform/engine/CircleCollider2D.h"

namespace {

// Every case starts from a running Training game and then drives the racket, cat or ball directly.
// Cases that must not set off a rally call NoRally before the first touch.
class ActorsTest : public RallyFixture {
protected:
    void SetUp() override {
        RallyFixture::SetUp();
        Start(Mode::Training);
    }
    Transform* Racket() { return game->Player->transform(); }
    // The racket alone: touches start no rally.
    void NoRally() { game->PlayerController->OnStartAction = nullptr; }
};

TEST_F(ActorsTest, RacketFollowsTheFingerInsideItsBandAndRolls) {
    struct Case {
        Vec3 finger;
        Vec3 racket;
        float roll;
    };
    // The racket's y is held between -7 and 0, so a finger at 2 gives 0 and one at -9 gives -7.
    // The roll is -15 degrees for each unit of x: x = -3 gives 45 and x = 6 gives -90.
    const Case cases[] = {
        {{1, 2, 0}, {1, 0, 0}, -15},
        {{-3, -9, 0}, {-3, -7, 0}, 45},
        {{2, -2, 0}, {2, -2, 0}, -30},
        {{6, -5, 0}, {6, -5, 0}, -90},  // x is not limited
    };
    NoRally();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        TouchWorld(c.finger);
        // The racket closes a sixth of the gap per frame, so it needs time to arrive. After two
        // seconds, 120 frames, what is left of the gap is far below the tolerance.
        RunSeconds(2);
        EXPECT_NEAR(Racket()->position().x, c.racket.x, 1e-3f);
        EXPECT_NEAR(Racket()->position().y, c.racket.y, 1e-3f);
        EXPECT_FLOAT_EQ(Racket()->localEulerAngles.z, c.roll);
        EXPECT_FLOAT_EQ(Racket()->position().z, 0);
    }
}

TEST_F(ActorsTest, RacketCoversASixthOfTheWayPerFrameAndStaysWhenLifted) {
    const Vec3 start = Racket()->position();
    TouchWorld({3, -3.5f, 0});
    RunFrames(1);
    // From x = 0, for example, a finger at 3 would bring the racket to 0.5 in the first frame.
    EXPECT_NEAR(Racket()->position().x, start.x + (3 - start.x) / 6, 1e-4f);
    // Eleven frames leave (5/6)^11, about 13 percent, of the way still open. A racket that kept
    // following after the lift would therefore visibly move in the second below.
    RunFrames(10);
    Lift();
    RunFrames(1);
    const Vec3 left = Racket()->position();
    RunSeconds(1);
    EXPECT_EQ(Racket()->position(), left);
}

TEST_F(ActorsTest, FirstTouchStartsOnceUntilRearmed) {
    ::PlayerController& racket = *game->PlayerController;
    int starts = 0;
    // Replaces the game's own handler, so the touches here are counted and start no rally.
    racket.OnStartAction = [&] { ++starts; };
    RunFrames(3);
    EXPECT_EQ(starts, 0) << "nothing before a touch";
    TouchWorld({0, -4, 0});
    RunFrames(5);
    TouchWorld({1, -4, 0});
    RunFrames(5);
    EXPECT_EQ(starts, 1);
    racket.ResetStart();
    RunFrames(1);
    EXPECT_EQ(starts, 2) << "a finger still down counts as the touch after re-arming";
}

TEST_F(ActorsTest, OnlyTheBallTriggersTheBodyZone) {
    int hits = 0;
    game->PlayerController->OnTriggerBallAction = [&] { ++hits; };
    auto* other = GameObject::Create("Pebble")->AddComponent<CircleCollider2D>();
    // The event is raised by hand with a chosen collider, so the filter is tested without moving
    // anything into contact.
    BodyZone()->OnTriggerEnter2DEvent.Invoke(other);
    EXPECT_EQ(hits, 0);
    BodyZone()->OnTriggerEnter2DEvent.Invoke(BallCollider());
    EXPECT_EQ(hits, 1);
    auto* head = game->Player->transform()->Find("head")->gameObject()->GetComponent<TriggerCallback>();
    head->OnTriggerEnter2DEvent.Invoke(BallCollider());
    EXPECT_EQ(hits, 1) << "the head zone does nothing";
}

TEST_F(ActorsTest, BotReturnsServesThroughRealContacts) {
    auto* bot = GameObject::Create("Bot")->AddComponent<RallyAutoplay>();
    bot->SetOn(true);
    RunSeconds(30);
    // A miss would end the game, so the score and the running game together show that the bot met
    // every serve in these 30 seconds.
    EXPECT_GE(game->curScore, 10);
    EXPECT_TRUE(game->isPlayingGame);
    bot->SetOn(false);
    EXPECT_TRUE(RunUntil([&] { return EndScreenUp(); }, 10)) << "with the finger gone the next serve lands";
}

TEST_F(ActorsTest, BotFingerPutsTheFaceWhereAsked) {
    NoRally();
    // The body is a child of the racket and sits h from its pivot. As the racket rolls with x, the
    // body swings round that pivot, so away from the middle the finger is not simply h below the
    // face.
    const float h = game->Player->transform()->Find("body")->localPosition.y;
    for (Vec3 face : {Vec3{0, -1.8f, 0}, Vec3{3.5f, -1.8f, 0}, Vec3{-4.4f, -2.5f, 0}}) {
        const Vec3 finger = RallyAutoplay::FingerFor(face, h);
        TouchWorld(finger);
        RunSeconds(2);
        const Vec3 at = game->Player->transform()->Find("body")->position();
        EXPECT_NEAR(at.x, face.x, 1e-2f);
        EXPECT_NEAR(at.y, face.y, 1e-2f);
    }
}

TEST_F(ActorsTest, CatSwingsSwitchAfterScoreHitBall2Swings) {
    struct Case {
        int scoreHitBall2;
        std::vector<std::string> swings;
    };
    // The swings come in runs of ScoreHitBall2, beginning with HitBall2. With 3, swings 0 to 2 are
    // HitBall2, 3 to 5 are HitBall and swing 6 is HitBall2 again; with 1 they alternate. The value
    // -1 gives HitBall throughout.
    const Case cases[] = {
        {3, {"HitBall2", "HitBall2", "HitBall2", "HitBall", "HitBall", "HitBall", "HitBall2"}},
        {-1, {"HitBall", "HitBall", "HitBall"}},
        {1, {"HitBall2", "HitBall", "HitBall2"}},
    };
    BotController& cat = *game->BotController;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoreHitBall2);
        cat.ScoreHitBall2 = c.scoreHitBall2;
        // The count carries over between swings, so each row must begin from zero to start at the
        // first run.
        cat.ballCount = 0;
        cat.ballActive = false;
        std::vector<std::string> swings;
        for (size_t i = 0; i < c.swings.size(); ++i) {
            cat.HitBall(0);
            swings.push_back(cat.AnimatorController->currentState());
        }
        EXPECT_EQ(swings, c.swings);
    }
    cat.BeforeHitBall();
    EXPECT_EQ(cat.AnimatorController->currentState(), "BeforeHitBall");
    EXPECT_TRUE(Logged(LogLevel::Error, "===> BeforeHitBall"));
    RunFrames(1);
    cat.HitBall(0);
    RunSeconds(1);
    EXPECT_EQ(cat.AnimatorController->currentState(), "Idle") << "a swing goes back to idle";
}

TEST_F(ActorsTest, CatGoesHomeOnReset) {
    BotController& cat = *game->BotController;
    const Vec3 home = cat.BotDefaultPos();
    game->Cat->transform()->SetPosition(home + Vec3(0.7f, 0, 0));
    game->Cat->transform()->localScale = {2, 2, 2};
    // The ball is displaced and shrunk as well, because the cat's Reset must put back both
    // objects, in position and in scale.
    game->Ball->transform()->SetPosition({1, -3, -2});
    game->Ball->transform()->localScale = {0.2f, 0.2f, 0.2f};
    cat.Reset();
    EXPECT_EQ(game->Cat->transform()->position(), home);
    EXPECT_EQ(game->Cat->transform()->localScale, cat.BotDefaultScale());
    EXPECT_EQ(game->Ball->transform()->position(), cat.BallDefaultPos());
    EXPECT_EQ(game->Ball->transform()->localScale, cat.BallDefaultScale());
    EXPECT_EQ(cat.BallDefaultPos(), game->CatPos->position()) << "the ball starts in the cat's racket";
}

TEST_F(ActorsTest, BallDrawsInFrontOfTheRacketOnlyOnThePlayersSide) {
    ::Ball& ball = *game->Ball->GetComponent<::Ball>();
    Transform* t = game->Ball->transform();
    struct Case {
        float z;
        int order;
    };
    // The order changes at z = 0, which itself still counts as the cat's side: 0 gives 10 and
    // -0.01 gives 20. The higher order is drawn on top.
    for (const Case& c : {Case{2, 10}, Case{0, 10}, Case{-0.01f, 20}, Case{-4, 20}}) {
        t->SetPosition({0, 0, c.z});
        RunFrames(1);
        EXPECT_EQ(ball.spr->sortingOrder, c.order) << c.z;
    }
}

TEST_F(ActorsTest, BallColliderFollowsTheDepthBandWhenAsked) {
    ::Ball& ball = *game->Ball->GetComponent<::Ball>();
    Transform* t = game->Ball->transform();
    struct Case {
        bool checkPos;
        float z;
        bool enabled;
    };
    // With the flag set the collider is on even at z = 3. Without it the collider is on only near
    // the racket's plane: 0.04 and -0.05 are inside the band, 3 and -0.2 outside. The exact edges
    // are not pinned down here.
    const Case cases[] = {{true, 3, true}, {false, 3, false}, {false, 0.04f, true}, {false, -0.05f, true}, {false, -0.2f, false}};
    for (const Case& c : cases) {
        ball.IsCheckPos = c.checkPos;
        t->SetPosition({0, 0, c.z});
        RunFrames(1);
        EXPECT_EQ(ball.coll2D->enabled(), c.enabled) << c.checkPos << " " << c.z;
    }
}

TEST_F(ActorsTest, BallSpinsAndCyclesItsSprites) {
    ::Ball& ball = *game->Ball->GetComponent<::Ball>();
    ball.Speed = 3.5f;
    ball.Dir = -1;
    RunFrames(1);
    const float before = game->Ball->transform()->localEulerAngles.z;
    RunFrames(6);
    float turned = before - game->Ball->transform()->localEulerAngles.z;
    // The angle may wrap during the turn: going from 10 to 335 gives -325, and adding 360 restores
    // the 35 degrees really turned.
    if (turned < 0) turned += 360;
    // Six frames are a tenth of a second, and a Speed of 3.5 turns 350 degrees a second, hence 35.
    // A Dir of -1 makes the angle fall.
    EXPECT_NEAR(turned, 35, 1e-2f) << "350 degrees a second";

    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        ball.CircleBall();
        shown.push_back(ball.Renderer->sprite);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"ball_classic_0", "ball_classic_1", "ball_classic_2", "ball_classic_0"}));
    // The fourth call showed index 0 again, so the next one shows index 1, now taken from the new
    // skin.
    ball.SetSkin("ball_fire");
    ball.CircleBall();
    EXPECT_EQ(ball.Renderer->sprite, "ball_fire_1") << "the cycle position is kept";
    // An unknown skin name leaves the current sprites in place.
    ball.SetSkin("no_such_ball");
    EXPECT_EQ(ball.sprites.front(), "ball_fire_0");
}

}  // namespace
