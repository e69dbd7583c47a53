// The training board: a paged strip with one panel per opponent (a cat juggling the player's
// ball, its name and the best score against it), the strip's arrows, and below it the play
// button or, for an opponent not reached yet, its unlock level and the play-by-video button.
#include "data/GameConfigManager.h"
#include "platform/ui/SnapStrip.h"
#include "ui/mainmenu/CatMainMenu.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/mainmenu/MainMenuBuilder.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

namespace {
// "avatar_ginger" → "cat_ginger": the opponent's look on its portrait and in full.
std::string CatSprite(const std::string& avatar) {
    const std::string prefix = "avatar_";
    if (avatar.rfind(prefix, 0) == 0) return "cat_" + avatar.substr(prefix.size());
    return "cat_ginger";
}

// The paw of the idle pose, from the sprite's centre (art: 400x440, paw at 81, 361, y down).
constexpr Vec2 kPaw{81 - 200, 220 - 361};
}  // namespace

GameObject* BuildTrainingPanel(const ShopOpponentData& opponent, Transform* parent) {
    GameObject* panel = Box(opponent.Id, parent, {0, 0}, {1080, 740});
    Transform* t = panel->transform();
    Sprite("Shadow", t, "shadow", {0, -245}, {320, 110});
    Image* cat = Sprite("Cat", t, CatSprite(opponent.Sprite), {0, -35}, {400, 440});

    // The racket rides in a mirrored holder on the paw, so it swings out to the cat's side.
    GameObject* holder = Box("Paw", cat->transform(), kPaw, {10, 10});
    holder->transform()->localScale = {-1, 1, 1};
    GameObject* racket = Box("Cracket", holder->transform(), {0, 0}, {150, 260});
    RectTransform::Ensure(racket)->SetPivot({0.5f, 14.f / 260.f});
    racket->transform()->localEulerAngles = {0, 0, -60};
    Image* racketArt = racket->AddComponent<Image>();
    racketArt->sprite = "cat_racket";
    racketArt->raycastTarget = false;
    Image* ball = Sprite("Ball", cat->transform(), "ball_classic", {kPaw.x - 125, kPaw.y + 175}, {90, 90});

    Label("NameText", t, opponent.Name, {0, 300}, {700, 100}, {.size = 76, .color = kWhite});
    SlicedSprite("BestPill", t, "panel_dark", {0, -292}, {380, 90});
    Label("BestLabel", t, "BEST", {-90, -292}, {150, 80}, {.size = 38, .color = kYellow});
    Text* best = Label("HighScoreText", t, "0", {70, -292}, {200, 80}, {.size = 52, .color = kWhite});

    CatMainMenu* decor = panel->AddComponent<CatMainMenu>();
    decor->HighScoreText = Ref<Text>(best);
    decor->NameText = Ref<Text>(panel->transform()->Find("NameText")->gameObject()->GetComponent<Text>());
    decor->BallRenderer = Ref<Image>(ball);
    decor->Ball = Ref<GameObject>(ball->gameObject());
    decor->Cracket = Ref<GameObject>(racket);
    decor->Speed = 3;
    return panel;
}

GameObject* BuildTrainingBoard(MainMenu* menu, Transform* parent) {
    // Canvas y: the strip from 355 down to -385, the play button at -505.
    GameObject* board = Box("TrainingBoard", parent, {0, -100}, {1080, 920});
    Transform* t = board->transform();

    // No mask: the neighbouring panels lie off the screen, and the juggled ball may fly high.
    GameObject* view = Box("SimpleSroll", t, {0, 85}, {1080, 740});
    Image* hit = view->AddComponent<Image>();
    hit->color = Color::clear();  // a swipe anywhere on the strip turns the page
    GameObject* content = Box("Content", view->transform(), {0, 0}, {1080, 740});
    if (const ShopDataConfig* shop = GameConfigManager::CurrentShop())
        for (const ShopOpponentData& opponent : shop->OpponentDatas)
            BuildTrainingPanel(opponent, content->transform());
    SnapStrip* strip = view->AddComponent<SnapStrip>();
    strip->content = Ref<RectTransform>(content->GetComponent<RectTransform>());
    strip->autoButtonState = false;  // the menu sets them with the rest of the board
    Button* prev = SlabButton("PreviousButton", t, {-445, 125}, {140, 140},
                              {.sprite = "button_round_white", .icon = "icon_prev", .iconSize = 90});
    Button* next = SlabButton("NextButton", t, {445, 125}, {140, 140},
                              {.sprite = "button_round_white", .icon = "icon_next", .iconSize = 90});
    prev->GetComponent<Image>()->color = kCream;
    next->GetComponent<Image>()->color = kCream;
    strip->previousButton = Ref<Button>(prev);
    strip->nextButton = Ref<Button>(next);
    menu->SimpleSroll = Ref<SnapStrip>(strip);

    Button* play = SlabButton("PlayButton", t, {0, -405}, {600, 170},
                              {.sprite = "button_green", .label = "PLAY", .labelSize = 80,
                               .icon = "icon_play", .iconSize = 100});
    play->onClick.AddListener(menu, [menu] { menu->OnPlayClicked(); });
    menu->PlayButton = Ref<Button>(play);
    Text* unlock = Label("UnlockText", t, "", {0, -300}, {800, 70}, {.size = 46, .color = kCream});
    menu->UnlockText = Ref<Text>(unlock);
    Button* video = SlabButton("PlayWithAdsButton", t, {0, -405}, {600, 170},
                               {.sprite = "button_pink", .label = "PLAY NOW", .labelSize = 64,
                                .icon = "icon_video", .iconSize = 96});
    video->onClick.AddListener(menu, [menu] { menu->OnPlayWithAdsClicked(); });
    menu->PlayWithAdsButton = Ref<Button>(video);
    return board;
}
