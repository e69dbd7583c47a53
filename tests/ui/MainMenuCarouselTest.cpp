/*
 * Checks the opponent carousel and the juggling cat of the main menu inside the really booted game
 * scene. The carousel tests select cells, let the scroll settle, and read position, grade and
 * points from the cell objects. The cat test samples the ball and racket frame by frame, then
 * changes the selected ball through the profile and the message bus. Launch has to run first, as
 * it boots the game and sets the menu pointer the tests work on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MainMenuFixture.h"
#include "core/MessageBus.h"
#include "platform/engine/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/mainmenu/CatMainMenu.h"
#include "ui/mainmenu/PlayerChild.h"

namespace {

using MainMenuCarousel = MainMenuFixture;

TEST_F(MainMenuCarousel, CellsFollowTheirPlaceAndGrade) {
    // Stored before Launch so that the menu comes up on the ranking board, and after SetUp, which
    // forgets the stored state.
    MainMenu::GameModeCache(1);
    Launch("{}",
           "Id,Name,UnlockType,Stars,Ranks\n"
           "mochi,S1,Free,1,5:5\npepper,S2,Free,2,5:5\noreo,S3,Free,3,5:5\ntiger,S4,Free,4,5:5\nshadow,S5,Free,5,5:5\n");
    PlayerShowScroller* carousel = menu->PlayerShow.Get();
    RunSeconds(1);
    struct Case {
        int index;
        const char* background;
    };
    // The catalogue rises from one to five stars, so item i has i + 1 stars: one and two give the
    // normal background, three and four the rare one, five the last.
    for (const Case c : {Case{0, "bgNormal"}, Case{1, "bgNormal"}, Case{2, "bgRare"}, Case{3, "bgRare"}, Case{4, "bgLengend"}}) {
        SCOPED_TRACE(c.index);
        carousel->SelectCell(c.index);
        // Time for the scroll to settle. The selected cell then stands at position 0.5, the
        // middle, with x at 0 and full alpha.
        RunSeconds(0.5);
        PlayerChild* cell = carousel->dataList()[static_cast<size_t>(c.index)].Child.Get();
        ASSERT_NE(cell, nullptr) << "the centred item has a cell";
        EXPECT_NEAR(cell->currentPosition, 0.5f, 1e-4f);
        EXPECT_NEAR(cell->transform()->localPosition.x, 0, 0.2f);
        EXPECT_NEAR(cell->canvasGroup->alpha, 1, 1e-3f);
        for (const char* bg : {"bgNormal", "bgRare", "bgLengend"})
            EXPECT_EQ(cell->transform()->Find(bg)->gameObject()->activeSelf(), std::string(bg) == c.background) << bg;
        EXPECT_TRUE(cell->bgSelected->activeSelf());
        EXPECT_EQ(cell->rankText->text, "Point: 5");
        int stars = 0;
        for (auto& s : cell->starList) stars += s->activeSelf() ? 1 : 0;
        EXPECT_EQ(stars, c.index + 1);
    }
    // A neighbour one place off the centre: 400 units aside, at 70 % size and alpha, not highlighted.
    PlayerChild* side = carousel->dataList()[3].Child.Get();
    ASSERT_NE(side, nullptr);
    // The loop ended on index 4, so item 3 is one place to the left, which makes x negative.
    EXPECT_NEAR(side->transform()->localPosition.x, -400, 0.5f);
    EXPECT_NEAR(side->transform()->localScale.x, 0.7f, 1e-3f);
    EXPECT_NEAR(side->canvasGroup->alpha, 0.7f, 1e-3f);
    EXPECT_FALSE(side->bgSelected->activeSelf());
}

TEST_F(MainMenuCarousel, SelectionWrapsAroundAndReportsEachChangeOnce) {
    Launch();
    PlayerShowScroller* carousel = menu->PlayerShow.Get();
    const int n = static_cast<int>(carousel->dataList().size());
    std::vector<int> seen;
    // Registered after Launch, so selections made while the menu starts up are not recorded.
    carousel->OnSelectionChanged([&](int i) { seen.push_back(i); });
    // From index 0 the previous cell is n - 1, and the next one from there is 0 again. Selecting 0
    // once more changes nothing and must not be reported, which leaves two entries.
    carousel->SelectPrevCell();
    carousel->SelectNextCell();
    carousel->SelectCell(0);  // already selected
    RunSeconds(0.5);
    EXPECT_EQ(seen, (std::vector<int>{n - 1, 0}));
    EXPECT_EQ(carousel->SelectedIndex(), 0);
}

TEST_F(MainMenuCarousel, CarouselPointsComeFromTheLeaderboard) {
    Launch();
    PlayerShowScroller* carousel = menu->PlayerShow.Get();
    // Hiding and showing the menu makes it take the points again before they are compared with the
    // board.
    Reactivate();
    const auto board = GameConfigManager::instance()->ShopData->GetLeaderboard();
    for (const auto& item : carousel->dataList()) {
        // Entries are matched by Id, so the carousel and the leaderboard may list the opponents in
        // different orders.
        auto it = std::find_if(board->begin(), board->end(), [&](const LeaderboardData& e) { return e.Id == item.Id; });
        ASSERT_NE(it, board->end());
        EXPECT_EQ(item.Rank, it->Rank) << item.Id;
    }
}

TEST_F(MainMenuCarousel, TrainingCatJugglesTheSelectedBall) {
    Launch();
    GameObject* panel = menu->SimpleSroll->Panel(0);
    CatMainMenu* cat = panel->GetComponent<CatMainMenu>();
    ASSERT_NE(cat, nullptr);
    Transform* ball = cat->Ball->transform();
    Transform* racket = cat->Cracket->transform();
    EXPECT_EQ(cat->BallRenderer->sprite, "ball_classic");

    // Shown again: the act starts over. Up in 0.5 s by 300 to 600 with the racket tipped to -35,
    // down in 0.75 s with the racket at -60, and up again.
    panel->SetActive(false);
    // Restarting here makes frame 0 of the samples the start of a rise, whatever the cat did
    // during boot.
    panel->SetActive(true);
    struct Frame {
        float y, angle;
    };
    std::vector<Frame> frames;
    // At 60 frames a second, the rise takes 30 frames and the fall 45. The 80 samples therefore
    // hold one full throw and about five frames of the next rise.
    for (int i = 0; i < 80; ++i) {
        RunFrames(1);
        frames.push_back({ball->localPosition.y, racket->localEulerAngles.z});
    }
    const auto top = std::max_element(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.y < b.y; });
    const int topFrame = static_cast<int>(top - frames.begin());
    EXPECT_NEAR(topFrame, 30, 1);
    // The height of a throw varies, so only its range is checked: at least 300 and below 600 above
    // the starting height.
    EXPECT_GE(top->y - cat->firstBallY, 300 - 1e-3f);
    EXPECT_LT(top->y - cat->firstBallY, 600);
    EXPECT_NEAR(top->angle, -35, 0.5f);
    // The fall lasts 45 frames from the top, so with the top at sample 30 the ball is back at its
    // starting height at sample 75.
    const Frame& bottom = frames[static_cast<size_t>(topFrame + 45)];
    EXPECT_NEAR(bottom.y, cat->firstBallY, 1e-2f);
    EXPECT_NEAR(bottom.angle, -60, 0.5f);
    EXPECT_GT(frames.back().y, bottom.y) << "and up again";
    const float spin = ball->localEulerAngles.z;
    RunFrames(10);
    // Ten frames are a sixth of a second, so the ball turns by Speed times 100 / 6, about 16.7
    // degrees for each unit of Speed.
    EXPECT_NEAR(std::abs(ball->localEulerAngles.z - spin), cat->Speed * 10.f / 60.f * 100.f, 0.5f);

    // A new ball from the shop reaches the cat through the bus.
    Profile()->BallSelected = "ball_fire";
    // The message carries only its type, so the profile must hold the new ball before it is
    // announced.
    MessageBus::Annouce(Message(MessageBusType::UpdateBallSelected));
    RunFrames(2);
    EXPECT_EQ(cat->BallRenderer->sprite, "ball_fire");

    // Hidden: no juggling and no subscription left behind.
    panel->SetActive(false);
    EXPECT_FALSE(Tweens::IsTweening(ball->gameObject()));
    Profile()->BallSelected = "ball_ice";
    MessageBus::Annouce(Message(MessageBusType::UpdateBallSelected));
    RunFrames(2);
    // A subscription that outlived the hiding would have put ball_ice here.
    EXPECT_EQ(cat->BallRenderer->sprite, "ball_fire");
}

}  // namespace
