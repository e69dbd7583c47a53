// The ranking board: the player's standing (points, win rate, place, stars), the carousel of
// every opponent with their points, and the play button that starts the opponent search (with
// its "searching" line in its place while the search runs).
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SnapScroller.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/mainmenu/MainMenuBuilder.h"
#include "ui/mainmenu/PlayerChild.h"
#include "ui/mainmenu/PlayerShowScroller.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

// Builds the widgets of the ranking board and stores them in the menu's fields, so that the menu
// can fill and switch them later. BuildRankingBoard lays out the standing card, the carousel and
// the play button, and gives the carousel BuildPlayerChild as the function that makes a cell. A
// cell's backgrounds, avatar, text and stars are handed to its PlayerChild component. After that,
// RefreshRanking writes the standing, and a press on the play button starts the search that steps
// through the carousel.
GameObject* BuildPlayerChild(Transform* parent) {
    GameObject* cell = Box("PlayerChild", parent, {0, 0}, {320, 420});
    Transform* t = cell->transform();
    // The backgrounds share one place and size, so a later active one covers those before it;
    // bgSelected comes last and lies over the other three.
    auto background = [&](const char* name, const char* sprite) {
        return SlicedSprite(name, t, sprite, {0, 0}, {320, 420})->gameObject();
    };
    GameObject* normal = background("bgNormal", "cell_normal");
    GameObject* rare = background("bgRare", "cell_rare");
    GameObject* legend = background("bgLengend", "cell_legend");
    GameObject* selected = background("bgSelected", "cell_selected");
    Sprite("AvatarFrame", t, "avatar_frame_normal", {0, 70}, {220, 220});
    Image* avatar = Sprite("AvatarImage", t, "avatar_ginger", {0, 70}, {196, 196});
    // The side cells show at 70 %: the points stay readable there ("Point: 1840" fits the cell).
    Text* points = Label("RankText", t, "", {0, -90}, {300, 64}, {.size = 49, .bold = false});
    GameObject* stars = StarRow("Stars", t, {0, -160}, {.starSize = 50, .gap = 4, .prefix = "star"});

    // Invisible, but it takes touches over the full 320 by 420 cell, on the same object as the
    // Button added below.
    Image* hit = cell->AddComponent<Image>();
    hit->color = Color::clear();
    hit->raycastTarget = true;
    PlayerChild* child = cell->AddComponent<PlayerChild>();
    child->bgNormal = Ref<GameObject>(normal);
    child->bgRare = Ref<GameObject>(rare);
    child->bgLengend = Ref<GameObject>(legend);
    child->bgSelected = Ref<GameObject>(selected);
    child->avatarImage = Ref<Image>(avatar);
    child->rankText = Ref<Text>(points);
    // The names must match the prefix given to StarRow above, star0 to star4, as the result of
    // Find is used directly.
    for (int i = 0; i < 5; ++i)
        child->starList.emplace_back(stars->transform()->Find("star" + std::to_string(i))->gameObject());
    child->canvasGroup = Ref<CanvasGroup>(cell->AddComponent<CanvasGroup>());
    child->button = Ref<Button>(cell->AddComponent<Button>());
    return cell;
}

GameObject* BuildRankingBoard(MainMenu* menu, Transform* parent) {
    // Canvas y as the training board: standing from 360 down to 130, the play button at -505.
    GameObject* board = Box("RankingBoard", parent, {0, -100}, {1080, 920});
    // Positions below are relative to the board's centre, 100 under the parent's: the play button
    // at -405 here is at -505 there.
    Transform* t = board->transform();

    // The player's standing.
    SlicedSprite("StandingCard", t, "panel_dark", {0, 345}, {960, 230});
    Sprite("Avatar", t, "avatar_player", {-365, 345}, {180, 180});
    // Placeholder texts: RefreshRanking replaces them, but returns before doing so while there is
    // no current user.
    menu->MyPointText = Ref<Text>(Label("MyPointText", t, "My Point: 0", {20, 400}, {520, 76},
                                        {.size = 52, .color = kWhite, .alignment = TextAnchor::MiddleLeft}));
    menu->WinRateText = Ref<Text>(Label("WinRateText", t, "Win rate: 0%", {20, 338}, {520, 60},
                                        {.size = 42, .color = kCream, .bold = false, .alignment = TextAnchor::MiddleLeft}));
    GameObject* stars = StarRow("MyStars", t, {-100, 275}, {.starSize = 52, .gap = 6, .prefix = "MyStarList"});
    // Index order matters: RefreshRanking shows the stars whose index is below CurStar, so 3
    // lights MyStarList0 to MyStarList2.
    for (int i = 0; i < 5; ++i)
        menu->MyStarList.emplace_back(stars->transform()->Find("MyStarList" + std::to_string(i))->gameObject());
    Label("PlaceLabel", t, "RANK", {370, 400}, {180, 56}, {.size = 36, .color = kCream});
    menu->MyRankText = Ref<Text>(Label("MyRankText", t, "1", {370, 315}, {180, 110}, {.size = 84, .color = kWhite}));

    // The carousel.
    GameObject* show = Box("PlayerShow", t, {0, 25}, {1080, 440});
    Image* hit = show->AddComponent<Image>();
    hit->color = Color::clear();  // drags anywhere on the carousel scroll it
    SnapScroller* scroller = show->AddComponent<SnapScroller>();
    // The search only steps forward, for more than two rounds of the opponents, so it relies on
    // wrapping from the last cell to the first.
    scroller->loop = true;
    scroller->scrollSensitivity = 2.7f;
    PlayerShowScroller* carousel = show->AddComponent<PlayerShowScroller>();
    carousel->cellPrefab = [](Transform* p) { return BuildPlayerChild(p); };
    carousel->loop = true;
    carousel->cellInterval = 0.2f;
    carousel->scroller = Ref<SnapScroller>(scroller);
    menu->PlayerShow = Ref<PlayerShowScroller>(carousel);

    Button* play = SlabButton("RankingPlayButton", t, {0, -405}, {600, 170},
                              {.sprite = "button_purple", .label = "FIND MATCH", .icon = "icon_play", .iconSize = 100});
    play->onClick.AddListener(menu, [menu] { menu->OnPlayRankingClicked(); });
    menu->RankingPlayButton = Ref<Button>(play);
    Image* pill = SlicedSprite("FindOpponentGo", t, "panel_dark", {0, -405}, {700, 160});
    pill->raycastTarget = true;
    GameObject* finding = pill->gameObject();
    Label("FindingText", finding->transform(), "Finding an opponent…", {0, 0}, {660, 120},
          {.size = 52, .color = kWhite});
    // Hidden at first, matching isRankingFinding; SetRankingFinding then switches this and the
    // play button in opposite directions, so they take turns in the same spot.
    finding->SetActive(false);
    menu->FindOpponentGo = Ref<GameObject>(finding);
    return board;
}
