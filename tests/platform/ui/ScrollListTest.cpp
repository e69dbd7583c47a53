/*
 * Covers lists that size themselves to their children and the scroll view that moves and clips
 * them. The layout tests call Layout directly and compare edges in canvas space. The scrolling
 * test builds a masked view of ten rows, lets one frame lay them out, then mixes taps and drags
 * with a draw pass into a recording painter. Because y points up, dragging upwards reveals later
 * rows, and the vertical scroll position runs from 1 at the top to 0 at the end.
 */
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiDrawPass.h"

using namespace uitest;

namespace {
class ScrollList : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = MakeCanvas();
    }
    static Rect Bounds(GameObject* go) { return go->GetComponent<RectTransform>()->CanvasBounds(); }
    Canvas* canvas = nullptr;
};

// Records the clip in force for each image drawn.
class ClipPainter final : public UiPainter {
public:
    std::vector<std::pair<std::string, bool>> drawn;  // sprite, clipped
    void DrawImage(const UiImageDraw& d) override { drawn.emplace_back(std::string(d.sprite), clipped_); }
    void DrawText(const UiTextDraw&) override {}
    // A null rectangle means clipping is off. The state holds for the images that follow until the
    // next call.
    void SetClip(const Rect* r) override { clipped_ = r != nullptr; }

private:
    bool clipped_ = false;
};
}  // namespace

TEST_F(ScrollList, VerticalListStacksRowsAndFitsItsHeight) {
    auto* list = MakeRect("Content", canvas->transform(), {0, 0}, {600, 10});
    auto* rt = list->GetComponent<RectTransform>();
    rt->SetPivot({0.5f, 1});
    // Measured after the pivot change, since moving the pivot shifts the rectangle under a fixed
    // position.
    float top = Bounds(list).y + Bounds(list).height;
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding = {5, 5, 20, 0};
    std::vector<GameObject*> rows;
    for (float h : {100.f, 150.f, 100.f}) rows.push_back(MakeRect("Row", list->transform(), {0, 0}, {50, h}));
    // An inactive row takes up neither height nor spacing, so the third row starts at 20 + 100 +
    // 10 = 130.
    rows[1]->SetActive(false);
    group->Layout();
    EXPECT_FLOAT_EQ(rt->size().y, 20 + 100 + 10 + 100);
    EXPECT_FLOAT_EQ(Bounds(list).y + Bounds(list).height, top);  // grows downwards
    EXPECT_FLOAT_EQ(Bounds(rows[0]).y + Bounds(rows[0]).height, top - 20);
    EXPECT_FLOAT_EQ(Bounds(rows[2]).y + Bounds(rows[2]).height, top - 130);
    // The row's own width of 50 is replaced by the list width less the side padding: 600 - 5 - 5.
    EXPECT_FLOAT_EQ(Bounds(rows[2]).width, 590);
    rows[1]->SetActive(true);
    RunFrames(1);  // also laid out before drawing
    // With the middle row back the offset is 20 + 100 + 10 + 150 + 10 = 290.
    EXPECT_FLOAT_EQ(Bounds(rows[2]).y + Bounds(rows[2]).height, top - 290);
}

TEST_F(ScrollList, GridFillsRowsAndCentresTheLastOne) {
    auto* grid = MakeRect("BallContent", canvas->transform(), {0, 0}, {700, 10});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {200, 100};
    g->spacing = {50, 20};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Item" + std::to_string(i), grid->transform(), {0, 0}, {1, 1}));
    g->Layout();  // 700 wide: three columns fit (200 + 50 + 200 + 50 + 200)
    float left = Bounds(grid).x;
    EXPECT_FLOAT_EQ(Bounds(cells[0]).x, left);
    EXPECT_FLOAT_EQ(Bounds(cells[2]).x, left + 500);
    // Two cells and a gap take 450 of 700, and half of the remaining 250 is 125.
    EXPECT_FLOAT_EQ(Bounds(cells[3]).x, left + 125);  // two in the last row, centred
    EXPECT_FLOAT_EQ(Bounds(cells[0]).y - Bounds(cells[3]).y, 120);
    // Two rows of 100 and one gap of 20, whatever height the grid had before.
    EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->size().y, 220);
}

TEST_F(ScrollList, DragScrollsWithinTheEndsAndTheMaskClipsRows) {
    auto* view = MakeImage("Scroll", canvas->transform(), {0, 0}, {600, 400});
    view->sprite = "frame";
    view->gameObject()->AddComponent<RectMask2D>();
    auto* content = RectTransform::Ensure(GameObject::Create("Content", view->transform()));
    // Anchored to the view's top edge with the pivot there too, so the content grows downwards and
    // its anchored y is the distance scrolled.
    content->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, 0});
    content->gameObject()->AddComponent<VerticalLayoutGroup>();
    int tapped = -1;
    for (int i = 0; i < 10; ++i) {
        Button* row = MakeButton("Row" + std::to_string(i), content->transform(), {0, 0}, {600, 100});
        row->GetComponent<Image>()->sprite = "row";
        row->onClick.AddListener([&tapped, i] { tapped = i; });
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    // Without this the content could move on after a release, and the exact positions below would
    // not hold.
    scroll->inertia = false;
    RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);

    // Row 5 is below the view: drawn clipped, and a tap there reaches nothing of the list.
    EventSystem::PointerDown(At({0, -350}));
    EventSystem::PointerUp(At({0, -350}));
    EXPECT_EQ(tapped, -1);
    ClipPainter painter;
    UiDrawPass::Draw(painter);
    // The frame and all ten rows: rows outside the view are still submitted, and the clip hides
    // them.
    ASSERT_EQ(painter.drawn.size(), 11u);
    EXPECT_EQ(painter.drawn[0], (std::pair<std::string, bool>{"frame", true}));

    // Drag up by 250: rows move up; far past the end it stops at the last row.
    EventSystem::PointerDown(At({0, -100}));
    for (int i = 1; i <= 5; ++i) {
        EventSystem::PointerMove(At({0, -100 + 50.f * i}));
        RunFrames(1);
    }
    EventSystem::PointerUp(At({0, 150}));
    // Ten rows of 100 in a view of 400 leave 600 to scroll.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 250.f / 600, 1e-4);
    EventSystem::PointerDown(At({0, 150}));
    EventSystem::PointerUp(At({0, 150}));
    EXPECT_EQ(tapped, 3);  // 50 below the top edge + 250 scrolled: 300 into the list
    EventSystem::PointerDown(At({0, -150}));
    // One move of 1050 units, far more than the 350 left, so the position has to stop at exactly
    // 0.
    EventSystem::PointerMove(At({0, 900}));
    EventSystem::PointerUp(At({0, 900}));
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}
