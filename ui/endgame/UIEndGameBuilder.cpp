/*
 * Builds the result screen as a tree of widgets inside one card and gives the parts that change at
 * run time to a UIEndGame component, which fills them in, flies the balls and answers the buttons.
 * The component has to exist before the boards and the bar, because the helpers write into its
 * fields as they create their widgets. The training and ranking boards occupy the same place, and
 * so do the two headlines, while the progression bar and the buttons stay outside the boards and
 * serve both modes. The finished panel is returned inactive.
 */
#include "ui/endgame/UIEndGameBuilder.h"

#include "ui/mainmenu/MainMenu.h"
#include "ui/endgame/UIEndGame.h"
#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"
#include "ui/offer/UIOffer.h"
#include "ui/rating/UIRating.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

namespace {
// Widgets on a board are placed from its centre, so their height in the card is their own y plus
// this value: the score text at -110 on the board sits at 270 - 110 = 160 in the card.
constexpr float kBoardY = 270;  // centre of the result boards inside the card

// Headline ribbons: one wording per mode, the right one switched on by Show.
GameObject* Headline(Transform* root, const char* name, const char* ribbon,
                     const char* training, const char* ranking, std::vector<Ref<GameObject>>& titles) {
    GameObject* go = Box(name, root, {0, 690}, {900, 190});
    SlicedSprite("Ribbon", go->transform(), ribbon, {0, 0}, {900, 190});
    const LabelStyle style{.size = 76, .color = kWhite};
    // Both wordings are created on the same spot, in the same order as the boards: index 0 for
    // training, index 1 for ranking.
    titles = {Label("Training", go->transform(), training, {0, 14}, {760, 120}, style)->gameObject(),
              Label("Ranking", go->transform(), ranking, {0, 14}, {760, 120}, style)->gameObject()};
    return go;
}

GameObject* TrainingBoard(UIEndGame* panel, Transform* root) {
    GameObject* board = Box("GameBoards0", root, {0, kBoardY}, {900, 640});
    Transform* b = board->transform();
    Sprite("Glow", b, "glow", {0, 170}, {380, 380});
    panel->OpponentImage = Sprite("OpponentImage", b, "avatar_ginger", {0, 170}, {260, 260});
    Sprite("Frame", b, "avatar_frame_normal", {0, 170}, {280, 280});
    Label("ScoreCaption", b, "SCORE", {0, -10}, {400, 60}, {.size = 44, .color = kGrey});
    panel->ScoreText = Label("ScoreText", b, "0", {0, -110}, {600, 150}, {.size = 140});
    panel->BestScoreText = Label("BestScoreText", b, "Best Score: 0", {0, -225}, {700, 70},
                                 {.size = 48, .color = kGrey});
    // The level badge sits left of the shared progression bar.
    GameObject* badge = Box("LevelBadge", b, {-390, -190 - kBoardY}, {150, 150});
    // The badge's y of -190 - 270 = -460 on the board comes out at -190 in the card, level with
    // the centre of the bar. As a child of the training board it is hidden along with that board.
    Sprite("Disc", badge->transform(), "button_round_purple", {0, 0}, {150, 150});
    Label("Caption", badge->transform(), "LV", {0, 36}, {120, 44}, {.size = 34, .color = kWhite});
    panel->LevelText = Label("LevelText", badge->transform(), "1", {0, -10}, {130, 70},
                             {.size = 58, .color = kWhite});
    return board;
}

GameObject* RankingBoard(UIEndGame* panel, Transform* root) {
    GameObject* board = Box("GameBoards1", root, {0, kBoardY}, {900, 640});
    Transform* b = board->transform();
    Sprite("Glow", b, "glow", {0, 190}, {360, 360});
    panel->WinerImage = Sprite("WinerImage", b, "avatar_player", {0, 190}, {240, 240});
    Sprite("Frame", b, "avatar_frame_legend", {0, 190}, {260, 260});
    Label("WinnerCaption", b, "WINNER", {0, 40}, {400, 50}, {.size = 38, .color = kGrey});
    panel->StarList.clear();
    for (int j = 0; j < 5; ++j) {
        // Five places 120 apart around the centre, at x = -240, -120, 0, 120 and 240; stars 104
        // wide leave gaps of 16.
        const Vec2 at{(j - 2) * 120.f, -50};
        Sprite("StarSlot" + std::to_string(j), b, "star_empty", at, {104, 104});
        // The filled star covers its empty slot exactly, so hiding or shrinking it uncovers the
        // slot. The list must run from left to right, because the reveal pops the star at index
        // curStar + i: with 2 stars held, the first one gained is index 2, the middle one.
        panel->StarList.emplace_back(Sprite("StarList" + std::to_string(j), b, "star_filled", at, {104, 104})->transform());
    }
    panel->BallsPlayedText = Label("BallsPlayedText", b, "Balls Played: 0", {0, -150}, {800, 64}, {.size = 46});
    panel->PointText = Label("PointText", b, "Your Point: 0", {0, -225}, {800, 64}, {.size = 46});
    panel->RankText = Label("RankText", b, "Rank: 1", {0, -300}, {800, 64}, {.size = 46});
    return board;
}

void ProgressionBar(UIEndGame* panel, Transform* root) {
    Label("NextRewardCaption", root, "NEXT REWARD", {30, -122}, {580, 56},
          {.size = 38, .color = kGrey, .alignment = TextAnchor::MiddleLeft});
    GameObject* bar = Box("ProgressionSlider", root, {30, -190}, {600, 72});
    SlicedSprite("Frame", bar->transform(), "progress_frame", {0, 0}, {600, 72});
    // The area is smaller than its 600 by 72 frame, leaving a rim of 14 at each end and 12 above
    // and below the fill.
    GameObject* area = Box("FillArea", bar->transform(), {0, 0}, {572, 48});
    GameObject* fill = GameObject::Create("Fill", area->transform());
    // Anchored to the left edge and stretched over the area's height, with no width of its own,
    // the fill starts empty and grows rightwards as the slider moves its anchor.
    RectTransform::Ensure(fill)->SetAnchors({0, 0}, {0, 1}).SetPivot({0, 0.5f}).SetSize({0, 0});
    fill->AddComponent<Image>()->SetSprite("progress_fill_yellow").SetType(Image::Type::Sliced);
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = RectTransform::Ensure(fill);
    // The bar only displays progress; the player must not be able to drag it.
    slider->interactable = false;
    panel->ProgressionSlider = slider;
    // The counter sits above the bar's right end: readable over the empty and the full part alike.
    panel->ProgressionText = Label("ProgressionText", root, "0/0", {30, -122}, {580, 56},
                                   {.size = 40, .color = kInk, .alignment = TextAnchor::MiddleRight});
    Sprite("RewardGlow", root, "glow", {400, -190}, {220, 220});
    // The balls' path ends at this position, so the two have to be moved together. The glow is a
    // separate widget and keeps still while the reward shakes.
    panel->RewardGo = Sprite("RewardGo", root, "icon_reward", {400, -190}, {150, 150})->transform();
}
}  // namespace

// The linked popups must already be built, since their draw order is settled here once. They are
// raised one after another, which leaves the mode popup topmost; a popup that is null or has
// another parent is passed over.
UIEndGame* BuildUIEndGame(Transform* canvas, const UIEndGameLinks& links) {
    GameObject* panelGo = PopupFrame("UIEndGame", canvas, {1000, 1440});
    Transform* root = RootOf(panelGo);
    root->localPosition = {0, -30, 0};
    auto* panel = panelGo->AddComponent<UIEndGame>();
    panel->Root = root;
    // The offer, the menu and the mode popup may be null: the reveal checks each before use, and
    // without an offer popup it goes straight on to AfterOffer.
    panel->UIOffer = links.offer;
    panel->UIRating = links.rating;
    panel->UIMainMenu = links.mainMenu;
    panel->UIGameModeUnlocked = links.modeUnlocked;
    panel->MyWinerSprite = "avatar_player";

    // A braced list is evaluated from left to right, so the training board is created first and
    // gets index 0.
    panel->GameBoards = {TrainingBoard(panel, root), RankingBoard(panel, root)};
    panel->NewRecordGo =
        Headline(root, "NewRecordGo", "ribbon_green", "NEW RECORD!", "YOU WIN!", panel->NewRecordTitles);
    panel->GameoverGo =
        Headline(root, "GameoverGo", "ribbon_red", "GAME OVER", "YOU LOSE", panel->GameoverTitles);
    ProgressionBar(panel, root);

    Button* x2 = SlabButton("X2Button", root, {0, -390}, {560, 150},
                            {.sprite = "button_orange", .label = "x2 REWARD", .labelSize = 56, .icon = "icon_video",
                             .pressEffect = false});  // it pulses by itself
    Button* play = SlabButton("PlayButton", root, {110, -590}, {520, 170},
                              {.sprite = "button_green", .label = "PLAY", .labelSize = 70, .icon = "icon_replay"});
    Button* home = SlabButton("HomeButton", root, {-310, -590}, {170, 170},
                              {.sprite = "button_round_blue", .icon = "icon_home"});
    panel->X2Button = x2;
    panel->PlayButton = play;
    panel->HomeButton = home;
    x2->onClick.AddListener(panel, [panel] { panel->OnX2Clicked(); });
    play->onClick.AddListener(panel, [panel] { panel->OnPlayClicked(); });
    home->onClick.AddListener(panel, [panel] { panel->OnHomeClicked(); });

    // The flying balls' path: from the score, up over the board's side, down into the reward.
    const Vec2 path[] = {{0, kBoardY - 110}, {-380, 60}, {400, -190}};
    for (int k = 0; k < 3; ++k) {
        // SendBall reads the local positions of these markers and applies them to balls created
        // beside the prefab. The markers and the prefab therefore need the same parent, or the
        // flight would be displaced.
        GameObject* p = Box("Point" + std::to_string(k), root, path[k], {10, 10});
        panel->Point[k] = p->transform();
    }
    Image* ball = Sprite("BallEffectPrefab", root, "ball_classic", path[0], {90, 90});
    // The template itself stays hidden. SendBall makes a new object for each ball and copies just
    // the size, sprite and colour, so anything else added to the template does not reach the
    // flying balls.
    ball->gameObject()->SetActive(false);
    panel->BallEffectPrefab = ball->gameObject();

    // The popups this screen opens are drawn over it.
    for (Component* popup : {static_cast<Component*>(links.rating), static_cast<Component*>(links.offer),
                             static_cast<Component*>(links.modeUnlocked)})
        if (popup && popup->transform()->parent() == canvas) popup->transform()->SetAsLastSibling();

    panelGo->SetActive(false);
    return panel;
}
