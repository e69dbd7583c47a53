/*
 * Checks the open and close cycle that UIPopup gives its subclasses: showing activates the panel
 * and grows its body from zero, while closing ends at scale zero, deactivates the panel and only
 * then runs the stored callback. A minimal subclass is placed on a bare canvas, and the tests step
 * time by frames or seconds to look at states in the middle of an animation. The panel starts
 * inactive, so each test begins with Show.
 */
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "ui/common/UIPopup.h"

using namespace uitest;

namespace {

// A popup as the game's popups use the shared behaviour: Show stores the callback and refreshes.
class TestPopup final : public UIPopup {
public:
    std::function<void()> onCloseAction;
    int refreshes = 0;
    void Show(std::function<void()> closeAction) {
        onCloseAction = std::move(closeAction);
        ++refreshes;
        OpenPopup();
    }
    // Returns whether this request started a close: false while one is already running or when the
    // popup is closed. The lambda reads onCloseAction when the close finishes, not when it is
    // requested.
    bool OnCloseClicked() {
        return ClosePopup([this] { RunStoredCallback(onCloseAction); });
    }
};

class Popup : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        auto* panel = GameObject::Create("UIRating", canvas->transform());
        body = MakeImage("Root", panel->transform(), {0, 0}, {800, 600})->transform();
        popup = panel->AddComponent<TestPopup>();
        popup->Root = body;
        panel->SetActive(false);
        RunFrames(1);
    }
    float Scale() const { return body->localScale.x; }
    bool Active() const { return popup->gameObject()->activeSelf(); }
    TestPopup* popup = nullptr;
    Transform* body = nullptr;
};

}  // namespace

TEST_F(Popup, OpensAtOnceAndGrowsOverAQuarterSecond) {
    popup->Show({});
    EXPECT_TRUE(Active());
    EXPECT_EQ(body->localScale, Vec3::zero());
    RunFrames(7);  // 7/60 s ≈ 0.47 of the way: in-out-quart is at about 0.38
    EXPECT_GT(Scale(), 0.2f);
    EXPECT_LT(Scale(), 0.6f);
    // Seven frames plus 0.2 s make about 0.32 s, past the quarter second, so the scale must have
    // settled at exactly one.
    RunSeconds(0.2);
    EXPECT_EQ(body->localScale, Vec3::one());
}

TEST_F(Popup, CloseDeactivatesThenCallsBackOnce) {
    std::vector<std::string> seen;
    popup->Show([&] { seen.push_back(Active() ? "called while active" : "called after deactivation"); });
    RunSeconds(0.3);
    EXPECT_TRUE(popup->OnCloseClicked());
    EXPECT_FALSE(popup->OnCloseClicked());  // second request while closing: ignored
    RunFrames(3);
    EXPECT_TRUE(Active());
    EXPECT_FALSE(popup->OnCloseClicked());
    RunSeconds(0.25);
    EXPECT_FALSE(Active());
    EXPECT_EQ(body->localScale, Vec3::zero());
    EXPECT_EQ(seen, std::vector<std::string>{"called after deactivation"});
    EXPECT_FALSE(popup->OnCloseClicked());  // closed: nothing to do
    RunSeconds(0.5);
    EXPECT_EQ(seen.size(), 1u);
}

// The first callback calls Show while it is itself being run from onCloseAction, which replaces
// that slot. Clearing the slot after the call would lose the second callback.
TEST_F(Popup, CallbackThatReopensFindsThePanelClosedAndKeepsItsOwnCallback) {
    int first = 0, second = 0;
    popup->Show([&] {
        ++first;
        EXPECT_FALSE(Active());
        popup->Show([&] { ++second; });
    });
    RunSeconds(0.3);
    popup->OnCloseClicked();
    RunSeconds(0.3);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(Active());
    EXPECT_EQ(popup->refreshes, 2);
    RunSeconds(0.3);
    EXPECT_EQ(body->localScale, Vec3::one());
    popup->OnCloseClicked();
    RunSeconds(0.3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(Popup, ReopeningRestartsFromZeroAndCancelsARunningClose) {
    int calls = 0;
    popup->Show([&] { ++calls; });
    RunSeconds(0.3);
    popup->Show([&] { ++calls; });  // open again: refresh, restart from zero
    EXPECT_EQ(body->localScale, Vec3::zero());
    EXPECT_EQ(popup->refreshes, 2);
    RunSeconds(0.3);
    popup->OnCloseClicked();
    RunFrames(5);
    popup->Show([&] { calls += 10; });  // in the middle of the close
    RunSeconds(0.5);
    EXPECT_TRUE(Active());
    EXPECT_EQ(body->localScale, Vec3::one());
    EXPECT_EQ(calls, 0);
    popup->OnCloseClicked();
    RunSeconds(0.3);
    // 10 and not 11 or 12: each Show replaced the callback before it, and the interrupted close
    // ran none.
    EXPECT_EQ(calls, 10);
}

TEST_F(Popup, NoCallbackSimplyDeactivatesAndScreensBelowStayActive) {
    auto* menu = MakeButton("PlayButton", popup->transform()->parent(), {0, -800});
    // The button was added to the canvas after the popup, so the popup is moved back in front of
    // it.
    popup->transform()->SetAsLastSibling();
    popup->Show(nullptr);
    RunSeconds(0.3);
    EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
    popup->OnCloseClicked();
    RunSeconds(0.3);
    EXPECT_FALSE(Active());
}

// The pending close captures the popup, so finishing it after the destroy would reach a dead
// object. The counter is local to the test and can still be read.
TEST_F(Popup, DestroyedWhileClosingNeverCallsBack) {
    int calls = 0;
    popup->Show([&] { ++calls; });
    RunSeconds(0.3);
    popup->OnCloseClicked();
    RunFrames(2);
    Object::Destroy(popup->gameObject());
    RunSeconds(0.5);
    EXPECT_EQ(calls, 0);
}
