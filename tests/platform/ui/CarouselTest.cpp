/*
 * Exercises two snapping widgets: a looping carousel that reuses its cells, and a strip of fixed
 * panels. In the carousel tests a scroller turns drags, wheel notches and ScrollTo calls into a
 * position measured in items, its change event passes that position to the view, and the view
 * gives its cells a place between 0 and 1. The strip tests work through buttons and swipes and
 * watch the event sent when a panel has settled. Both fixtures collect events in a vector, so the
 * tests can check their order and number as well as the final state.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/UiTestSupport.h"
#include "platform/engine/Input.h"
#include "platform/ui/CarouselView.h"
#include "platform/ui/SnapScroller.h"
#include "platform/ui/SnapStrip.h"

using namespace uitest;

namespace {

struct Item {
    std::string id;
};
struct Context {
    int selected = 0;
};

class Cell final : public CarouselCell<Item, Context> {
public:
    std::string shown;
    // Starts outside the 0 to 1 range of placed cells, so a cell that never got a position stands
    // out.
    float p = -1;
    int contentUpdates = 0;
    void UpdateContent(Item& item) override {
        shown = item.id;
        ++contentUpdates;
    }
    void UpdatePosition(float position) override { p = position; }
};

class View final : public CarouselView<Item, Context, Cell> {
public:
    Ref<SnapScroller> scroller;
    int created = 0;

protected:
    void Initialize() override {
        // Builds a cell on demand and counts it; the recycling test uses the count to prove that
        // scrolling does not keep creating cells.
        cellPrefab = [this](Transform* parent) {
            ++created;
            auto* go = GameObject::Create("Cell", parent);
            go->AddComponent<Cell>();
            return go;
        };
        // The link from scroller to view: a change of the scroller's value moves the cells.
        // Passing this makes the view the listener's owner.
        scroller->onValueChanged.AddListener(this, [this](float p) { UpdatePosition(p); });
    }
};

class Carousel : public EngineFixture {
protected:
    // Sets up a 1000 unit wide carousel and may be called again after Engine::Reset. The scroller
    // and view pointers belong to the latest call, so a test must not use them between the reset
    // and the next Build.
    void Build(int count, bool loop, float interval = 0.25f) {
        Canvas* canvas = MakeCanvas();
        auto* go = MakeRect("Carousel", canvas->transform(), {0, 0}, {1000, 400});
        go->AddComponent<Image>();
        scroller = go->AddComponent<SnapScroller>();
        scroller->loop = loop;
        view = go->AddComponent<View>();
        // Has to be assigned before the view initialises, because Initialize dereferences
        // scroller.
        view->scroller = scroller;
        // Scroller and view each have their own loop flag. They must agree, or the positions and
        // the cells drawn for them would wrap differently.
        view->loop = loop;
        view->cellInterval = interval;
        std::vector<Item> items;
        for (int i = 0; i < count; ++i) items.push_back({"c" + std::to_string(i)});
        view->UpdateContents(items);
        scroller->SetTotalCount(count);
        // Connected after the count is set, so selections holds only what is reported from here
        // on.
        scroller->onSelectionChanged.AddListener([this](int i) { selections.push_back(i); });
    }
    // Item id → p of the visible cells.
    std::map<std::string, float> Layout() {
        std::map<std::string, float> out;
        // Keyed by item id, so an item shown by two cells would count once in the size checks.
        for (Cell* c : view->VisibleCells()) out[c->shown] = c->p;
        return out;
    }
    SnapScroller* scroller = nullptr;
    View* view = nullptr;
    std::vector<int> selections;
};

using Placed = std::map<std::string, float>;

}  // namespace

// A cell sits at 0.5 + (index - position) * interval and is visible from 0 to 1 inclusive. With
// interval 0.25 and position 1.5, c0 lands at 0.5 - 0.375 = 0.125 and c3 at 0.875. When wrapping,
// position 6 of 5 items centres c1.
TEST_F(Carousel, CellsAreLaidOutByPositionInZeroToOne) {
    struct Case {
        const char* name;
        bool loop;
        float position;
        Placed expected;
    };
    const Case cases[] = {
        {"start, no wrap", false, 0, {{"c0", .5f}, {"c1", .75f}, {"c2", 1}}},
        {"start, wrap shows the last items on the left", true, 0,
         {{"c3", 0}, {"c4", .25f}, {"c0", .5f}, {"c1", .75f}, {"c2", 1}}},
        {"between items", false, 1.5f, {{"c0", .125f}, {"c1", .375f}, {"c2", .625f}, {"c3", .875f}}},
        {"end, wrap", true, 4, {{"c2", 0}, {"c3", .25f}, {"c4", .5f}, {"c0", .75f}, {"c1", 1}}},
        {"past the end, wrap", true, 6, {{"c4", 0}, {"c0", .25f}, {"c1", .5f}, {"c2", .75f}, {"c3", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Build(5, c.loop);
        view->UpdatePosition(c.position);
        Placed got = Layout();
        ASSERT_EQ(got.size(), c.expected.size());
        for (auto& [id, p] : c.expected) EXPECT_NEAR(got[id], p, 1e-4) << id;
    }
}

TEST_F(Carousel, CellsAreRecycledWhileScrolling) {
    Build(20, false);
    // Moves from item 0 to item 19 in steps of a tenth, so cells leave and enter the visible range
    // many times.
    for (int i = 0; i <= 190; ++i) view->UpdatePosition(static_cast<float>(i) / 10);
    EXPECT_LE(view->created, 6);  // 1 / interval + 2
    // At the last item without wrap there is nothing to the right, which leaves c17 at 0, c18 at
    // 0.25 and c19 at 0.5.
    EXPECT_EQ(Layout().size(), 3u);
    EXPECT_NEAR(Layout()["c19"], .5f, 1e-3);
}

TEST_F(Carousel, ScrollToEasesOutCubicOverItsDuration) {
    Build(8, false);
    RunFrames(1);
    scroller->ScrollTo(3, 0.35f);
    EXPECT_EQ(selections, std::vector<int>{3});  // reported when the scroll starts
    RunFrames(10);  // 10/60 s of 0.35 s
    float t = (10.f / 60.f) / 0.35f;
    // t is about 0.476, so the eased fraction is 1 - 0.524^3, about 0.856, and the position about
    // 2.57 of 3.
    EXPECT_NEAR(scroller->position(), 3 * (1 - std::pow(1 - t, 3)), 1e-3);
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(scroller->position(), 3);
    EXPECT_NEAR(Layout()["c3"], .5f, 1e-4);
    EXPECT_FALSE(scroller->isScrolling());
}

TEST_F(Carousel, WrapAroundTakesTheShortWayAndReportsNormalisedIndices) {
    struct Case {
        const char* name;
        int from;
        float to;
        int selected;
        // Its sign is compared with the first frame of movement, which tells the short way from
        // the long way even though both end on the same item. From 1 to 6 of 8 items is +5 or -3,
        // so the scroll must go down to -2, which is item 6 again.
        float travel;  // signed distance covered
    };
    const Case cases[] = {
        {"next after the last is the first", 7, 8, 0, 1},
        {"previous before the first is the last", 0, -1, 7, -1},
        {"short way round, down through 0 and 7", 1, 6, 6, -3},
        {"plain step", 2, 3, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Build(8, true);
        scroller->JumpTo(c.from);
        // Drops anything reported for the jump, so the comparison below sees the scroll's own
        // selection and would catch a second report.
        selections.clear();
        RunFrames(1);
        float start = scroller->position();
        scroller->ScrollTo(c.to, 0.35f);
        RunFrames(1);
        EXPECT_EQ(scroller->position() > start, c.travel > 0);
        RunSeconds(0.4);
        EXPECT_EQ(selections, std::vector<int>{c.selected});
        // The circular position is compared because the raw one may lie outside 0 to 7 after
        // wrapping.
        EXPECT_NEAR(scroller->circularPosition(), static_cast<float>(c.selected), 1e-4);
        EXPECT_NEAR(Layout()["c" + std::to_string(c.selected)], .5f, 1e-4);
    }
}

TEST_F(Carousel, DragSnapsToAnItemAndAFlickCarriesOn) {
    struct Case {
        const char* name;
        bool inertia;
        int frames;  // the drag of 0.68 items is spread over this many frames
    };
    for (const Case c : {Case{"slow drag, no inertia", false, 12}, Case{"quick flick", true, 2}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Build(8, false);
        scroller->inertia = c.inertia;
        RunFrames(1);
        // 1000 units wide: a drag of 680 to the left is 0.68 items.
        EventSystem::PointerDown(At({300, 0}));
        // Both cases cover the same 680 units and differ only in speed: about 57 units a frame
        // over 12 frames, 340 a frame over 2.
        for (int i = 1; i <= c.frames; ++i) {
            EventSystem::PointerMove(At({300 - 680.f * i / c.frames, 0}));
            RunFrames(1);
        }
        EventSystem::PointerUp(At({-380, 0}));
        // Checked before another frame runs: the release itself does not move the content,
        // snapping comes afterwards.
        EXPECT_NEAR(scroller->position(), 0.68f, 1e-3);
        RunSeconds(3);
        float end = scroller->position();
        EXPECT_FLOAT_EQ(end, std::round(end));
        // Without inertia 0.68 rounds to item 1. The flick has to travel at least to item 3, and
        // the exact item is left open.
        if (c.inertia) EXPECT_GE(end, 3);
        else EXPECT_EQ(end, 1);
        EXPECT_EQ(selections.back(), static_cast<int>(end));
        EXPECT_FALSE(scroller->isScrolling());
    }
}

TEST_F(Carousel, WheelNotchesStepOneItemEachAndStopAtTheEndsUnlessLooping) {
    struct Case {
        const char* name;
        bool loop;
        // Negative values move forward. Fractions accumulate until they make a whole notch: three
        // times -0.4 is -1.2, which gives one step.
        std::vector<float> notches;  // one roll per frame, back to back
        int end;
    };
    const Case cases[] = {
        {"two notches towards the player", false, {-1, -1}, 2},
        {"back past the first item", false, {1}, 0},
        {"back past the first item, looping", true, {1}, 4},
        {"small touchpad steps add up", false, {-0.4f, -0.4f, -0.4f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Build(5, c.loop);
        RunFrames(1);
        // Hover takes screen coordinates, so the canvas point is converted first. The wheel acts
        // on the carousel only while the pointer is over it.
        Input::PointerHover(Canvas::CanvasToScreen(At({0, 0})));
        for (float n : c.notches) {
            Input::Wheel(n);
            RunFrames(1);
        }
        RunSeconds(1);
        EXPECT_FLOAT_EQ(scroller->circularPosition(), static_cast<float>(c.end));
        // Off the carousel the wheel moves nothing.
        Input::PointerHover({5, 5});
        Input::Wheel(-1);
        RunSeconds(1);
        EXPECT_FLOAT_EQ(scroller->circularPosition(), static_cast<float>(c.end));
    }
}

namespace {
class Strip : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        auto* view = MakeRect("Strip", canvas->transform(), {0, 0}, {1080, 800});
        view->AddComponent<Image>();
        auto* content = RectTransform::Ensure(GameObject::Create("Content", view->transform()));
        for (const char* id : {"cat1", "cat2", "cat3"}) GameObject::Create(id, content->transform());
        prev = MakeButton("Prev", canvas->transform(), {-400, -600});
        next = MakeButton("Next", canvas->transform(), {400, -600});
        strip = view->AddComponent<SnapStrip>();
        strip->content = content;
        strip->previousButton = prev;
        strip->nextButton = next;
        strip->onPanelCentered.AddListener([this](int c, int s) { centred.push_back({c, s}); });
        // Needed before any test body, since panel positions do not exist until Start has run.
        RunFrames(1);  // Start lays the panels out
    }
    void Tap(Button* b) {
        Vec2 p = b->GetComponent<RectTransform>()->CanvasCenter();
        EventSystem::PointerDown(p);
        EventSystem::PointerUp(p);
    }
    void Swipe(float dx) {
        EventSystem::PointerDown(At({0, 0}));
        // No frame runs between these moves, so a swipe is judged by its distance here.
        for (int i = 1; i <= 4; ++i) EventSystem::PointerMove(At({dx * i / 4, 0}));
        EventSystem::PointerUp(At({dx, 0}));
    }
    SnapStrip* strip = nullptr;
    Button *prev = nullptr, *next = nullptr;
    std::vector<std::pair<int, int>> centred;
};
using Pairs = std::vector<std::pair<int, int>>;
}  // namespace

TEST_F(Strip, ButtonsAndSwipesMovePanelByPanel) {
    EXPECT_EQ(strip->Panel(1)->name, "cat2");
    // The strip starts on its first panel, so there is nothing to go back to and the button is
    // disabled.
    EXPECT_FALSE(prev->interactable);
    Tap(next);
    EXPECT_EQ(centred, Pairs{});  // only once it has settled
    RunSeconds(0.3);
    EXPECT_EQ(centred, (Pairs{{1, 1}}));
    // The canvas is 1080 wide, so a centred panel has its middle at x = 540.
    EXPECT_NEAR(strip->Panel(1)->GetComponent<RectTransform>()->CanvasCenter().x, 540, 1e-3);
    Swipe(-400);
    RunSeconds(0.3);
    EXPECT_EQ(centred, (Pairs{{1, 1}, {2, 2}}));
    EXPECT_FALSE(next->interactable);
    Swipe(-400);  // nothing beyond the last panel: it springs back, no new event
    RunSeconds(0.3);
    EXPECT_EQ(centred.size(), 2u);
    EXPECT_EQ(strip->CenteredPanel(), 2);
    Swipe(50);  // too short to count: back to the same panel
    RunSeconds(0.3);
    EXPECT_EQ(centred.size(), 2u);
    Tap(prev);
    RunSeconds(0.3);
    EXPECT_EQ(centred.back(), (std::pair<int, int>{1, 1}));
}
