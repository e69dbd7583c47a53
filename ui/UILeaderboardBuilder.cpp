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
    bg->raycastTarget = false;
    Transform* t = row->transform();
    Label("RankText", t, "", {-370, 4}, {100, 100}, LabelStyle{}.Size(60).Tint(Color::white()));
    Sprite("AvatarFrame", t, "avatar_frame_normal", {-240, 4}, {124, 124});
    Sprite("AvatarImage", t, "avatar_player", {-240, 4}, {108, 108});
    Label("NameText", t, "", {-20, 32}, {300, 70}, LabelStyle{}.Size(48).Align(TextAnchor::MiddleLeft));
    Label("PointText", t, "", {-20, -30}, {300, 56}, LabelStyle{}.Size(38).Tint(kGrey).Regular().Align(TextAnchor::MiddleLeft));
    StarRow("Star", t, {290, 4}, 48, 4, "star", 1);
    return row;
}
}  // namespace

GameObject* BuildLeaderboardRow(Transform* parent) { return Row("Row", parent, "row_normal"); }

UILeaderboard* BuildUILeaderboard(Transform* canvas) {
    GameObject* panel = PopupFrame("UILeaderboard", canvas, {980, 1640});
    Transform* root = RootOf(panel);
    Sprite("Ribbon", root, "ribbon_purple", {0, 780}, {720, 190}, true);
    Sprite("Trophy", root, "icon_trophy", {-250, 795}, {110, 110});
    Label("TitleText", root, "LEADERBOARD", {40, 795}, {520, 110}, LabelStyle{}.Size(64).Tint(Color::white()));

    GameObject* view = Box("Viewport", root, {0, 90}, {900, 1140});
    Image* hit = view->AddComponent<Image>();
    hit->color = Color::clear();  // drags anywhere in the list scroll it
    view->AddComponent<RectMask2D>();
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box("Content", view->transform(), {0, 570}, {880, 10});
    RectTransform::Ensure(content)->SetPivot({0.5f, 1});
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->spacing = 12;
    list->padding = {10, 10, 10, 10};
    scroll->content = Ref<RectTransform>(content->GetComponent<RectTransform>());

    GameObject* mine = Row("MyRank", root, "row_selected");
    RectTransform::Ensure(mine)->SetPosition({0, -600});

    UILeaderboard* board = panel->AddComponent<UILeaderboard>();
    board->Root = Ref<Transform>(root);
    board->ChildPrefab = [](Transform* parent) { return BuildLeaderboardRow(parent); };
    board->MyRank = Ref<GameObject>(mine);
    board->Content = Ref<Transform>(content->transform());
    Button* close = SlabButton("UnlockButton", root, {0, -740}, {460, 150}, ButtonStyle("button_red").Text("CLOSE", 64));
    close->onClick.AddListener(board, [board] { board->OnUnlockClicked(); });
    panel->SetActive(false);
    return board;
}
