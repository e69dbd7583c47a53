// Layout of the in-game HUD. The court shows through: only the small panels beside the cat and the
// result banner have backgrounds, and only the pause button takes touches (the racket reads the
// finger directly, and leaves a press on a button alone). The top 160 units stay free for the ad
// banner, which sits there during a game.
#include "ui/hud/UIGamePlayBuilder.h"

#include "ui/hud/UIGamePlay.h"
#include "platform/ui/Canvas.h"
#include "ui/common/Widgets.h"

namespace {
using namespace Widgets;

GameObject* TrainingBoard(UIGamePlay* hud, Transform* parent) {
    GameObject* board = Fill("GameModeBoards0", parent);
    Transform* t = board->transform();
    // Beside the cat, never over it, and under the pause button.
    SlicedSprite("ScorePanel", t, "panel_dark", {-400, 510}, {240, 230});
    hud->ScoreText = Ref<Text>(Label("ScoreText", t, "0", {-400, 540}, {230, 130}, {.size = 110, .color = kWhite}));
    hud->BestScoreText = Ref<Text>(Label("BestScoreText", t, "Best: 0", {-400, 443}, {230, 50}, {.size = 34, .color = kWhite}));
    return board;
}

// One player's set marks: a label and three badges, each with its letter.
void MarkRow(std::vector<Ref<Text>>& marks, const char* list, Transform* parent, const std::string& label, float y) {
    Label(std::string(list) + "Label", parent, label, {318, y}, {76, 50}, {.size = 34, .color = kWhite, .bold = false});
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{384.f + i * 56.f, y};
        Sprite(std::string(list) + "Badge" + std::to_string(i), parent, "badge_empty", at, {52, 52});
        marks.push_back(Ref<Text>(Label(std::string(list) + std::to_string(i), parent, "", at, {52, 52}, {.size = 36})));
    }
}

GameObject* RankingBoard(UIGamePlay* hud, Transform* parent) {
    GameObject* board = Fill("GameModeBoards1", parent);
    Transform* t = board->transform();

    SlicedSprite("SetPanel", t, "panel_dark", {-400, 510}, {240, 230});
    hud->RankingRoundText = Ref<Text>(Label("RankingRoundText", t, "Set 1", {-400, 585}, {230, 56}, {.size = 38, .color = kWhite}));
    hud->RankingScoreText = Ref<Text>(Label("RankingScoreText", t, "0", {-400, 490}, {230, 120}, {.size = 100, .color = kWhite}));

    SlicedSprite("MarksPanel", t, "panel_dark", {400, 600}, {240, 150});
    MarkRow(hud->YouStatus, "YouStatus", t, "YOU", 632);
    MarkRow(hud->CatStatus, "CatStatus", t, "CAT", 568);

    // The result banner, brought in and out by its animator.
    GameObject* result = Box("ResultBoard", t, {0, 120}, {960, 240});
    result->transform()->localScale = Vec3(0, 0, 1);
    SlicedSprite("Ribbon", result->transform(), "ribbon_blue", {0, 0}, {960, 240});
    hud->RankingEndText = Ref<Text>(Label("RankingEndText", result->transform(), "", {0, 14}, {820, 160}, {.size = 104}));
    auto* animator = result->AddComponent<Animator>();
    animator->AddClip(AnimationClip::Named("In")
                          .Scalar("RankingEndText", AnimProperty::Active, {{0.f, 1.f}})
                          .Vector("", AnimProperty::LocalScale, {{0.f, {0, 0, 1}}, {0.3f, {1.12f, 1.12f, 1}}, {0.45f, {1, 1, 1}}}));
    animator->AddClip(AnimationClip::Named("Out").Vector("", AnimProperty::LocalScale,
                                                         {{0.f, {1, 1, 1}}, {0.12f, {1.08f, 1.08f, 1}}, {0.35f, {0, 0, 1}}}));
    hud->BoardAnimator = Ref<Animator>(animator);
    return board;
}

GameObject* TournamentBoard(Transform* parent) {
    GameObject* board = Fill("GameModeBoards2", parent);
    Label("TournamentText", board->transform(), "TOURNAMENT", {-400, 510}, {240, 80}, {.size = 34, .color = kWhite});
    return board;
}

Transform* TapToPlay(Transform* parent) {
    // The words sit over the icon, on the open court: below it they would cross the net.
    GameObject* prompt = Box("TapToPlayGo", parent, {0, 230}, {600, 300});
    Sprite("TapIcon", prompt->transform(), "icon_tap", {0, -50}, {170, 170});
    Label("TapText", prompt->transform(), "TAP TO PLAY", {0, 100}, {600, 100}, {.size = 72, .color = kWhite});
    prompt->SetActive(false);
    return prompt->transform();
}
}  // namespace

UIGamePlay* BuildUIGamePlay(Transform* canvas) {
    GameObject* panel = Fill("UIGamePlay", canvas);
    auto* hud = panel->AddComponent<UIGamePlay>();
    Transform* t = panel->transform();

    SlicedSprite("NamePanel", t, "panel_dark", {400, 745}, {240, 76});
    hud->CatNameText = Ref<Text>(Label("CatNameText", t, "", {400, 747}, {230, 60}, {.size = 38, .color = kWhite}));
    hud->GameModeBoards = {Ref<GameObject>(TrainingBoard(hud, t)), Ref<GameObject>(RankingBoard(hud, t)),
                           Ref<GameObject>(TournamentBoard(t))};
    for (auto& board : hud->GameModeBoards) board->SetActive(false);
    hud->TapToPlayGo = Ref<Transform>(TapToPlay(t));
    // Top left, under the banner's strip and away from the racket's half; 140 units is over 44
    // CSS pixels on a phone 360 pixels wide, where the 1080-unit canvas fills the width.
    Button* pause = SlabButton("PauseButton", t, {-452, 710}, {140, 140},
                               {.sprite = "button_round_blue", .icon = "icon_pause", .iconSize = 80});
    pause->gameObject()->SetActive(false);
    Canvas::PinToTop(pause->gameObject());
    hud->PauseButton = Ref<Button>(pause);

    GameObject* fader = Fill("BGFader", t);
    fader->AddComponent<Image>()->SetColor(kInk).raycastTarget = false;
    auto* group = fader->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    fader->SetActive(false);
    hud->BGFader = Ref<CanvasGroup>(group);
    return hud;
}
