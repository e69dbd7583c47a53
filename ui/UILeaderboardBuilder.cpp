/*
 * Builds the leaderboard popup as an object tree, then adds a UILeaderboard and points its fields
 * at the finished pieces. One row layout serves both the player's pinned row and the ChildPrefab
 * callback, so the two keep the same child names and positions. The scrolling list holds no rows
 * yet when the builder returns, and the panel is inactive.
 */
#include "ui/UILeaderboardBuilder.h"

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "ui/MainMenuWidgets.h"
#include "ui/UILeaderboard.h"

using namespace MenuWidgets;

namespace {
constexpr Vec2 kRowSize{860, 150};

GameObject* Row(const std::string& name, Transform* parent, const char* slab) {
    GameObject* row = Box(name, parent, {0, 0}, kRowSize);
    Image* bg = row->AddComponent<Image>();
    bg->sprite = slab;
    bg->type = Image::Type::Sliced;
    // The slab takes no touches itself; the viewport's clear image behind the rows is there to
    // catch drags.
    bg->raycastTarget = false;
    Transform* t = row->transform();
    Label("RankText", t, "", {-365, 0}, {100, 100}, LabelStyle{}.Size(60).Tint(Color::white()));
    Sprite("AvatarFrame", t, "avatar_frame_normal", {-240, 0}, {124, 124});
    Sprite("AvatarImage", t, "avatar_player", {-240, 0}, {108, 108});
    Label("NameText", t, "", {-20, 28}, {300, 70}, LabelStyle{}.Size(48).Tint(Color::white()).Align(TextAnchor::MiddleLeft));
    Label("PointText", t, "", {-20, -32}, {300, 56},
          LabelStyle{}.Size(38).Tint(kCream).Regular().Align(TextAnchor::MiddleLeft));
    StarRow("Star", t, {290, 0}, 48, 4, "star", 1);
    return row;
}
}  // namespace

GameObject* BuildLeaderboardRow(Transform* parent) { return Row("Row", parent, "panel_dark"); }

UILeaderboard* BuildUILeaderboard(Transform* canvas) {
    GameObject* panel = PopupFrame("UILeaderboard", canvas, {960, 1540});
    RectTransform::Ensure(RootOf(panel)->gameObject())->SetPosition({0, 50});
    Transform* root = RootOf(panel);
    Sprite("Ribbon", root, "ribbon_purple", {0, 760}, {760, 180}, true);
    Sprite("Trophy", root, "icon_trophy", {-230, 772}, {100, 100});
    Label("TitleText", root, "LEADERBOARD", {50, 772}, {440, 100}, LabelStyle{}.Size(58).Tint(Color::white()));

    // Covers y -430 to 640 in the root (105 ± 535). The pinned row's ring tops out at -560 + 83 =
    // -477, so the list stops 47 units above it.
    GameObject* view = Box("Viewport", root, {0, 105}, {900, 1070});
    Image* hit = view->AddComponent<Image>();
    hit->color = Color::clear();  // drags anywhere in the list scroll it
    view->AddComponent<RectMask2D>();
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    // 535 is half the viewport's 1070, which puts the content at the top edge. With the pivot at
    // its own top, added height extends downwards.
    GameObject* content = Box("Content", view->transform(), {0, 535}, {880, 10});
    RectTransform::Ensure(content)->SetPivot({0.5f, 1});
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->spacing = 12;
    list->padding = {10, 10, 10, 10};
    scroll->content = Ref<RectTransform>(content->GetComponent<RectTransform>());

    GameObject* mine = Row("MyRank", root, "panel_dark");
    RectTransform::Ensure(mine)->SetPosition({0, -560});
    // 16 units larger than the row both ways, so the ring shows 8 units beyond each edge.
    Sprite("Ring", mine->transform(), "ring_selected", {0, 0}, {kRowSize.x + 16, kRowSize.y + 16}, true);

    UILeaderboard* board = panel->AddComponent<UILeaderboard>();
    board->Root = Ref<Transform>(root);
    board->ChildPrefab = [](Transform* parent) { return BuildLeaderboardRow(parent); };
    board->MyRank = Ref<GameObject>(mine);
    board->Content = Ref<Transform>(content->transform());
    // BackKey looks for the leaderboard's close button under this name, so a rename here needs the
    // same change in CloseButtonOf.
    Button* close = SlabButton("UnlockButton", root, {0, -690}, {460, 140}, ButtonStyle("button_red").Text("CLOSE", 64));
    close->onClick.AddListener(board, [board] { board->OnUnlockClicked(); });
    panel->SetActive(false);
    return board;
}
