/*
 * Builds the leaderboard popup and wires it to its component. Row makes the body of both the list
 * rows and the player's fixed row, so the two look alike and can be painted by the same code. List
 * rows are not made here: the component gets a function that builds one under the scrolling
 * content when asked.
 */
#include "ui/leaderboard/UILeaderboardBuilder.h"

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "ui/leaderboard/UILeaderboard.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

namespace {
constexpr Vec2 kRowSize{860, 150};

// The child names are the paths UILeaderboard looks up, so a rename must be made in both places.
// The texts stay empty until a row is filled.
GameObject* Row(const std::string& name, Transform* parent, const char* slab) {
    GameObject* row = SlicedSprite(name, parent, slab, {0, 0}, kRowSize)->gameObject();
    Transform* t = row->transform();
    Label("RankText", t, "", {-365, 0}, {100, 100}, {.size = 60, .color = kWhite});
    Sprite("AvatarFrame", t, "avatar_frame_normal", {-240, 0}, {124, 124});
    Sprite("AvatarImage", t, "avatar_player", {-240, 0}, {108, 108});
    Label("NameText", t, "", {-20, 28}, {300, 70}, {.size = 48, .color = kWhite, .alignment = TextAnchor::MiddleLeft});
    Label("PointText", t, "", {-20, -32}, {300, 56},
          {.size = 38, .color = kCream, .bold = false, .alignment = TextAnchor::MiddleLeft});
    StarRow("Star", t, {290, 0}, {.starSize = 48, .gap = 4, .prefix = "star", .firstIndex = 1});
    return row;
}
}  // namespace

GameObject* BuildLeaderboardRow(Transform* parent) { return Row("Row", parent, "panel_dark"); }

UILeaderboard* BuildUILeaderboard(Transform* canvas) {
    GameObject* panel = PopupFrame("UILeaderboard", canvas, {960, 1540});
    RectTransform::Ensure(RootOf(panel)->gameObject())->SetPosition({0, 50});
    Transform* root = RootOf(panel);
    SlicedSprite("Ribbon", root, "ribbon_purple", {0, 760}, {760, 180});
    Sprite("Trophy", root, "icon_trophy", {-250, 772}, {100, 100});
    Label("TitleText", root, "LEADERBOARD", {50, 772}, {440, 100}, {.size = 58, .color = kWhite});

    GameObject* view = Box("Viewport", root, {0, 120}, {900, 1040});
    Image* hit = view->AddComponent<Image>();
    hit->color = Color::clear();  // drags anywhere in the list scroll it
    view->AddComponent<RectMask2D>();
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    // Half of the viewport's 1040 is 520, so the content hangs from the top edge; with the pivot
    // at its top, added height goes downwards.
    GameObject* content = Box("Content", view->transform(), {0, 520}, {880, 10});
    RectTransform::Ensure(content)->SetPivot({0.5f, 1});
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->spacing = 12;
    // 10 on each side of an 860-wide row gives the content's width of 880.
    list->padding = {10, 10, 10, 10};
    scroll->content = Ref<RectTransform>(content->GetComponent<RectTransform>());

    GameObject* mine = Row("MyRank", root, "panel_dark");
    // The viewport ends at 120 - 520 = -400 and the row spans -425 to -575, which leaves 30 above
    // the close button's top at -605.
    RectTransform::Ensure(mine)->SetPosition({0, -500});
    // 16 more in each direction lets the ring stand out 8 units on every side.
    SlicedSprite("Ring", mine->transform(), "ring_selected", {0, 0}, {kRowSize.x + 16, kRowSize.y + 16});

    UILeaderboard* board = panel->AddComponent<UILeaderboard>();
    board->Root = Ref<Transform>(root);
    board->ChildPrefab = [](Transform* parent) { return BuildLeaderboardRow(parent); };
    board->MyRank = Ref<GameObject>(mine);
    board->Content = Ref<Transform>(content->transform());
    Button* close = SlabButton("UnlockButton", root, {0, -675}, {460, 140}, {.sprite = "button_red", .label = "CLOSE", .labelSize = 64});
    close->onClick.AddListener(board, [board] { board->OnUnlockClicked(); });
    panel->SetActive(false);
    return board;
}
