/*
 * Checks which widget receives a pointer event and which events it hears. Most tests send presses
 * straight to EventSystem, so results can be read without running a frame; the last one goes
 * through Input and needs frames. Click counters show who was clicked, while recorders write into
 * one shared log that shows the exact order of enter, down, up, click and exit. Hit order,
 * blocking, drags that leave a widget and objects destroyed during their own events are covered
 * this way.
 */
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SnapStrip.h"
#include "platform/ui/Text.h"

using namespace uitest;

namespace {

class PointerRouting : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = MakeCanvas();
    }
    // The listener keeps a reference to clicks, so the counter must outlive every tap that can
    // reach the button.
    Button* CountingButton(const std::string& name, Vec2 pos, int& clicks, Transform* parent = nullptr) {
        Button* b = MakeButton(name, parent ? parent : canvas->transform(), pos);
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    PointerRecorder* Record(GameObject* go) {
        auto* r = go->AddComponent<PointerRecorder>();
        // Recorders share the fixture's log, and each entry begins with the object's name, so
        // events from several widgets would keep their relative order.
        r->log = &log;
        return r;
    }
    void Tap(Vec2 p) {
        EventSystem::PointerDown(p);
        EventSystem::PointerUp(p);
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(PointerRouting, TopmostWidgetInDrawOrderTakesTheTap) {
    int below = 0, above = 0;
    CountingButton("Below", {0, 0}, below);
    CountingButton("Above", {50, 0}, above);  // later sibling: drawn on top
    // x = 25 lies on both buttons, x = -80 only on the first.
    Tap(At({25, 0}));
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
    Tap(At({-80, 0}));  // only the lower one is there
    EXPECT_EQ(below, 1);

    // A later canvas is above an earlier one whatever the sibling order; sortingOrder beats both.
    int overlay = 0;
    Canvas* second = MakeCanvas("Overlay");
    CountingButton("Cover", {25, 0}, overlay, second->transform());
    Tap(At({25, 0}));
    EXPECT_EQ(overlay, 1);
    // Puts the overlay beneath the first canvas although it was created later, so the same tap now
    // reaches Above for the second time.
    second->sortingOrder = -1;
    Tap(At({25, 0}));
    EXPECT_EQ(above, 2);
}

TEST_F(PointerRouting, InactiveOrNonInteractableWidgetsNeverGetEvents) {
    struct Case {
        const char* name;
        std::function<void(Button* top, GameObject* group)> setup;
        // The pair tells blocking from passing through: 0 and 0 means the top widget still catches
        // the tap without acting on it, 0 and 1 means the tap falls to the button below.
        int expectTop, expectBottom;
        // False for the disabled component, where the log is not compared. The recorder is a
        // separate component on the same object.
        bool topHearsNothing;
    };
    const Case cases[] = {
        {"inactive top is not hit: the one below gets it", [](Button* t, GameObject*) { t->gameObject()->SetActive(false); }, 0, 1, true},
        {"inactive parent", [](Button*, GameObject* g) { g->SetActive(false); }, 0, 1, true},
        {"disabled button component", [](Button* t, GameObject*) { t->SetEnabled(false); }, 0, 0, false},
        {"non-interactable button blocks and ignores", [](Button* t, GameObject*) { t->interactable = false; }, 0, 0, true},
        {"group not interactable", [](Button*, GameObject* g) { g->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0, true},
        {"group lets the pointer through", [](Button*, GameObject* g) { g->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0, 1, true},
        {"image not a raycast target", [](Button* t, GameObject*) { t->GetComponent<Image>()->raycastTarget = false; }, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int top = 0, bottom = 0;
        auto* bottomButton = CountingButton("Bottom", {0, 0}, bottom);
        auto* group = GameObject::Create("Group", canvas->transform());
        auto* topButton = CountingButton("Top", {0, 0}, top, group->transform());
        Record(topButton->gameObject());
        c.setup(topButton, group);
        // Empties the log after setup, so only the tap can add entries.
        log.clear();
        Tap(At({0, 0}));
        EXPECT_EQ(top, c.expectTop);
        EXPECT_EQ(bottom, c.expectBottom);
        if (c.topHearsNothing) {
            EXPECT_EQ(log, Log{});
        }
        // The canvas is shared by all cases, so both buttons must be gone at once or they would
        // catch the next case's tap. Their listeners also refer to counters that end with this
        // iteration.
        Object::DestroyImmediate(group);
        Object::DestroyImmediate(bottomButton->gameObject());
    }
}

TEST_F(PointerRouting, DragOffAButtonFiresExitAndNoClick) {
    int clicks = 0;
    Button* b = CountingButton("Play", {0, 0}, clicks);
    Record(b->gameObject());
    EventSystem::PointerDown(At({0, 0}));
    EXPECT_TRUE(b->IsPressed());
    EventSystem::PointerMove(At({20, 10}));  // still on it
    EventSystem::PointerMove(At({400, 0}));  // off
    // Leaving the button clears its pressed look while the finger is still down.
    EXPECT_FALSE(b->IsPressed());
    // The release happens elsewhere, yet the button that took the press still hears Up, after its
    // Exit. Click is left out because the pointer is no longer on it.
    EventSystem::PointerUp(At({400, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Log{"Play:Enter", "Play:Down", "Play:Exit", "Play:Up"}));

    // A plain tap: the finger leaves the screen after the click.
    log.clear();
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (Log{"Play:Enter", "Play:Down", "Play:Up", "Play:Click", "Play:Exit"}));
}

TEST_F(PointerRouting, PressOnALabelClimbsToItsButton) {
    int clicks = 0;
    Button* b = CountingButton("Shop", {0, 0}, clicks);
    // The label is a child and so is drawn over the button's image. It takes the hit but has no
    // click handling, and the event goes up to the parent.
    auto* label = GameObject::Create("Label", b->transform())->AddComponent<Text>();
    label->text = "Shop";
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, WidgetRemovedInsideItsOwnClickIsSafe) {
    struct Case {
        const char* name;
        bool immediate;
    };
    for (const Case c : {Case{"deferred destroy", false}, Case{"immediate destroy", true}}) {
        SCOPED_TRACE(c.name);
        int clicks = 0, others = 0;
        Button* b = MakeButton("Close", canvas->transform(), {0, 0});
        Record(b->gameObject());
        // The flag and the object reference are captured by value, the counters by reference. The
        // reference object is what the listener destroys, along with the event that is calling it.
        b->onClick.AddListener([&, immediate = c.immediate, go = Ref<GameObject>(b->gameObject())] {
            ++clicks;
            if (immediate) Object::DestroyImmediate(go.Get());
            else Object::Destroy(go.Get());
        });
        b->onClick.AddListener([&] { ++others; });  // same invocation: still runs
        log.clear();
        Tap(At({0, 0}));
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(others, 1);
        // The recorder went with its object: no click after the button's, no exit.
        EXPECT_EQ(log, (Log{"Close:Enter", "Close:Down", "Close:Up"}));
        // Gives the deferred destroy a frame to take effect; the second tap must then find nothing
        // to click.
        RunFrames(1);
        Tap(At({0, 0}));
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(PointerRouting, ListenerOwnedByADestroyedObjectIsDropped) {
    Button* b = MakeButton("Play", canvas->transform(), {0, 0});
    auto* owner = GameObject::Create("Menu");
    int calls = 0;
    // Naming an owner ties the listener's life to that object instead of the button's. The count
    // is read after the second tap, when the entry has to be gone.
    b->onClick.AddListener(owner, [&] { ++calls; });
    Tap(At({0, 0}));
    Object::DestroyImmediate(owner);
    Tap(At({0, 0}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b->onClick.listenerCount(), 0);
}

TEST_F(PointerRouting, SwipeOnAStripCancelsTheButtonUnderTheFinger) {
    auto* view = MakeRect("Strip", canvas->transform(), {0, 0}, {1080, 600});
    view->AddComponent<Image>();
    auto* content = RectTransform::Ensure(GameObject::Create("Content", view->transform()));
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        auto* panel = GameObject::Create("Panel" + std::to_string(i), content->transform());
        CountingButton("Play" + std::to_string(i), {0, 0}, clicks, panel->transform());
    }
    auto* strip = view->AddComponent<SnapStrip>();
    strip->content = content;
    // Called directly because no frame runs in this test to start the strip.
    strip->Setup();
    EventSystem::PointerDown(At({0, 0}));
    EventSystem::PointerMove(At({-60, 0}));
    // By now the movement counts as a drag, and the strip takes the press away from the button, so
    // the release is not a click.
    EventSystem::PointerMove(At({-300, 0}));
    EventSystem::PointerUp(At({-300, 0}));
    EXPECT_EQ(clicks, 0);
    // The selection is already 1 on release, before any frame has moved the panel into place.
    EXPECT_EQ(strip->SelectedPanel(), 1);
}

TEST_F(PointerRouting, EngineInputReachesWidgetsInTheInputStep) {
    int clicks = 0;
    CountingButton("Play", {0, 0}, clicks);
    RunFrames(1);
    // Press and release are both queued before a frame runs. The first frame delivers only the
    // press, the second the release and with it the click.
    Input::PointerDown(At({0, 0}));
    Input::PointerUp();
    RunFrames(1);
    EXPECT_TRUE(EventSystem::isPointerDown());  // a press and release in one frame end on the next
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::isPointerDown());
}
