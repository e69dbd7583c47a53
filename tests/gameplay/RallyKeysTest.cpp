// The rally on a keyboard, on the real game: the arrows and A/D glide the racket while held and
// leave it where they were let go, Space and Enter serve where a first touch would, and the glide
// is quick enough to return the fastest serves from one side of the court to the other.
#include <cmath>

#include "gameplay/RallyAutoplay.h"
#include "gameplay/RallyFixture.h"
#include "platform/engine/ObjectQueries.h"
#include "ui/hud/UIPause.h"

namespace {

class RallyKeyboard : public RallyFixture {
protected:
    void TearDown() override {
        Input::ReleaseKeys();
        RallyFixture::TearDown();
    }

    Vec3 Racket() { return game->Player->transform()->position(); }
    float CourtHalfWidth() {
        Camera* cam = Camera::main();
        return cam->aspect() * cam->orthographicSize;
    }
    void Press(KeyCode key) {
        Input::KeyDown(key);
        Input::KeyUp(key);
        RunFrames(1);
    }
    // Frames in which every serve is returned as it comes down, so the game goes on.
    void RunReturning(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (game->isReadyTriggerBall && game->Ball->transform()->position().y < 0)
                BodyZone()->OnTriggerEnter2DEvent.Invoke(BallCollider());
            RunFrames(1);
        }
    }
    bool Paused() {
        auto all = FindObjectsOfType<UIPause>(true);
        return !all.empty() && all.front()->IsShowing();
    }
};

TEST_F(RallyKeyboard, HeldArrowsGlideTheRacketAlongItsLineAndLetGoItStays) {
    struct Case {
        const char* name;
        KeyCode key;
        float direction;
    };
    const Case cases[] = {{"right arrow", KeyCode::Right, 1},
                          {"D", KeyCode::D, 1},
                          {"left arrow", KeyCode::Left, -1},
                          {"A", KeyCode::A, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(kQuiet);
        Start(Mode::Training);  // the racket can be placed before the first touch
        RunFrames(1);
        const Vec3 from = Racket();
        ASSERT_NEAR(from.x, 0, 1e-4);

        Input::KeyDown(c.key);
        RunFrames(12);  // 0.2 s held
        const Vec3 held = Racket();
        EXPECT_NEAR(held.x - from.x, c.direction * PlayerController::kKeySpeed * 0.2f, 0.01f);
        EXPECT_EQ(held.y, from.y) << "the keys move it sideways only";
        EXPECT_NEAR(game->Player->transform()->localEulerAngles.z, held.x * PlayerController::kRollPerUnit, 1e-3);

        Input::KeyUp(c.key);
        RunFrames(1);
        const Vec3 letGo = Racket();
        RunFrames(60);
        EXPECT_EQ(Racket(), letGo) << "let go, it stays";
        EXPECT_NEAR(letGo.x, held.x, PlayerController::kKeySpeed / 60 + 1e-4);

        // Held on, it stops at the court's edge.
        Input::KeyDown(c.key);
        RunSeconds(2);
        EXPECT_NEAR(Racket().x, c.direction * CourtHalfWidth(), 1e-4);
        Input::KeyUp(c.key);
        RunFrames(1);

        // Both ways at once: it stays.
        const Vec3 both = Racket();
        Input::KeyDown(KeyCode::Left);
        Input::KeyDown(KeyCode::D);
        RunFrames(30);
        EXPECT_EQ(Racket(), both);
        Input::ReleaseKeys();
        RunFrames(1);
        EXPECT_FALSE(game->PlayerController->isStart) << "only Space or Enter is a first touch";
    }
}

TEST_F(RallyKeyboard, TheKeysLeadOverAStillMouseAndTheMouseLeadsAgainOnceItMoves) {
    auto screen = [](Vec3 world) {
        const Vec3 s = Camera::main()->WorldToScreenPoint(world);
        return Vec2{s.x, s.y};
    };
    Start(Mode::Training);
    // The first click arms the rally; the racket then follows the mouse, button or not.
    Input::PointerDown(screen({0, -3.5f, 0}));
    RunFrames(1);
    Input::PointerUp();
    Input::PointerHover(screen({-1, -3.5f, 0}));
    RunReturning(60);
    ASSERT_NEAR(Racket().x, -1, 0.05);

    Input::KeyDown(KeyCode::Right);
    RunReturning(12);
    Input::KeyUp(KeyCode::Right);
    RunReturning(1);
    const Vec3 glided = Racket();
    EXPECT_NEAR(glided.x, -1 + PlayerController::kKeySpeed * 0.2f, 0.3f);
    RunReturning(60);
    EXPECT_EQ(Racket(), glided) << "the mouse that did not move took the racket back";

    Input::PointerHover(screen({-2, -4, 0}));
    RunReturning(90);
    ASSERT_TRUE(game->isPlayingGame);
    EXPECT_NEAR(Racket().x, -2, 0.05);
    EXPECT_NEAR(Racket().y, -4, 0.05);
}

TEST_F(RallyKeyboard, SpaceOrEnterServesWhereTheFirstTouchWould) {
    struct Case {
        const char* name;
        KeyCode key;
        bool serves;
    };
    const Case cases[] = {{"Space", KeyCode::Space, true},
                          {"Enter", KeyCode::Return, true},
                          {"an arrow", KeyCode::Right, false},
                          {"a letter", KeyCode::Other, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(kQuiet);
        Start(Mode::Training);
        RunFrames(5);
        Press(c.key);
        EXPECT_EQ(game->PlayerController->isStart, c.serves);
        EXPECT_EQ(hud().TapToPlayGo->gameObject()->activeSelf(), !c.serves) << "the prompt goes with the first touch";
        RunFrames(29);
        EXPECT_FALSE(game->isReadyTriggerBall) << "not before half a second";
        RunFrames(2);
        EXPECT_EQ(game->isReadyTriggerBall, c.serves);
    }

    // The key that takes the pause card away is not also the first touch; the next one is.
    Boot(kQuiet);
    Start(Mode::Training);
    RunFrames(5);
    Press(KeyCode::P);
    ASSERT_TRUE(Paused());
    RunFrames(2);
    Press(KeyCode::Space);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(game->PlayerController->isStart);
    Press(KeyCode::Return);
    EXPECT_TRUE(game->PlayerController->isStart);

    // After a set the next set starts by key as well.
    Boot(kQuiet);
    Start(Mode::Ranking);
    game->ballRounds = {1, 1, 1};
    Press(KeyCode::Space);
    Return();
    ASSERT_TRUE(RunUntil([&] { return game->curRound == 1 && game->Ball->activeSelf(); }, 10)) << "no second set";
    EXPECT_FALSE(game->PlayerController->isStart);
    Press(KeyCode::Space);
    EXPECT_TRUE(game->PlayerController->isStart);
    EXPECT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; }, 2));
}

TEST_F(RallyKeyboard, TheGlideReturnsTheFastestServesFromTheFarSide) {
    // The hardest opponent's whole match, with keys alone. At every serve the racket is first put
    // where its face is at the court's edge away from the ball's landing point, so each return
    // needs the glide from one side to the other.
    Start(Mode::Ranking, "maestro");
    Transform* racket = game->Player->transform();
    const float faceHeight = racket->Find("body")->localPosition.y;
    const float edge = CourtHalfWidth();
    int serves = 0;
    bool serving = false;
    Vec3 last{};
    KeyCode held = KeyCode::Other;
    auto hold = [&](KeyCode key) {
        if (key == held) return;
        if (held != KeyCode::Other) Input::KeyUp(held);
        if (key != KeyCode::Other) Input::KeyDown(key);
        held = key;
    };
    const bool over = RunUntil(
        [&] {
            if (EndScreenUp()) return true;
            const Vec3 ball = game->Ball->transform()->position();
            const Vec3 step = ball - last;
            last = ball;
            if (!game->PlayerController->isStart && game->Ball->activeSelf()) Press(KeyCode::Space);
            if (game->isReadyTriggerBall && !serving) {
                ++serves;
                const float landing = game->EndPoint->position().x;
                const float far = landing >= 0 ? -edge : edge;
                Vec3 at = racket->position();
                at.x = RallyAutoplay::FingerFor({far, RallyAutoplay::kHitLineY, 0}, faceHeight).x;
                racket->SetPosition(at);
            }
            serving = game->isReadyTriggerBall;
            if (!serving || step.y >= 0) {
                hold(KeyCode::Other);
                return false;
            }
            // Where the ball crosses the face's line, and the racket's x that puts the face there.
            const float frames = std::max(0.f, (ball.y - RallyAutoplay::kHitLineY) / -step.y);
            const float cross = ball.x + step.x * frames;
            const float want = RallyAutoplay::FingerFor({cross, RallyAutoplay::kHitLineY, 0}, faceHeight).x;
            const float gap = want - racket->position().x;
            const float stepX = PlayerController::kKeySpeed / 60;
            hold(gap > stepX ? KeyCode::Right : gap < -stepX ? KeyCode::Left : KeyCode::Other);
            return false;
        },
        240);
    hold(KeyCode::Other);
    ASSERT_TRUE(over) << "the match never ended";
    EXPECT_TRUE(game->UIEndGame->data.IsRankingWin) << "a serve was missed: " << game->curScore << " returns of "
                                                    << serves << " serves";
    EXPECT_GE(serves, 2 * 18) << "two sets of at least 18 returns each";
}

}  // namespace
