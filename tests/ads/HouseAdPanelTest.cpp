// The house ad as the player meets it: countdowns, the close button, the reward, and that
// whatever ends it lets the game go on.
#include "AdsFixture.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDriverCommands.h"

namespace {

// Opens the house ad directly, without the ad manager, and counts what it reports through its
// reward and close callbacks. Open() builds the options for a kind, time is then run past the
// countdown limits, and taps go through the UI driver so that covered or hidden buttons count. One
// panel can exist at a time and is reached through HouseAdPanel::Current(), which is null once the
// ad has ended.
class HouseAdPanelTest : public AdsFixture {
protected:
    HouseAdPanel* Open(HouseAdKind kind) {
        HouseAdOptions o;
        o.kind = kind;
        o.closeAfter = kind == HouseAdKind::Interstitial ? HouseAdPanel::kInterstitialCloseAfter
                       : kind == HouseAdKind::AppOpen    ? HouseAdPanel::kAppOpenCloseAfter
                                                         : 0.f;
        // Set for all kinds, though only a rewarded ad pays out: the table below expects no reward
        // from the other two.
        o.rewardAfter = HouseAdPanel::kRewardedWatch;
        o.onReward = [this] { ++rewards; };
        o.onClosed = [this] { ++closes; };
        return HouseAdPanel::Open(std::move(o));
    }
    // Null without a panel. The button is found while still hidden too, which lets tests check
    // activeSelf() before it may be used.
    GameObject* CloseButton() const {
        HouseAdPanel* p = HouseAdPanel::Current();
        return p ? p->transform()->Find("CloseButton")->gameObject() : nullptr;
    }
    // Taps the widget through the engine's input, as the player and the driver's tap do.
    bool UiDriverTap(GameObject* widget) {
        std::string error;
        const bool ok = UiDriver::Tap(widget, error);
        // Expects the tap to land. A test that wants a refusal calls UiDriver::Tap itself.
        EXPECT_TRUE(ok) << error;
        RunFrames(UiDriver::kTapFrames);
        return ok;
    }
    int rewards = 0;
    int closes = 0;
};

TEST_F(HouseAdPanelTest, CountdownsDecideWhenItCanBeClosedAndWhenTheRewardComes) {
    struct Case {
        HouseAdKind kind;
        double closable;   // seconds until the close button shows
        double rewardAt;   // < 0: no reward
        const char* firstText;
    } cases[] = {{HouseAdKind::Interstitial, 3, -1, "Close in 3"},
                 {HouseAdKind::Rewarded, 0, 5, "Reward in 5"},
                 {HouseAdKind::AppOpen, 0, -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(HouseAdPanel::KindName(c.kind));
        rewards = closes = 0;
        ASSERT_NE(Open(c.kind), nullptr);
        EXPECT_EQ(HouseAdPanel::Open({}), nullptr);  // one at a time
        auto* countdown = HouseAdPanel::Current()->transform()->Find("CountdownText")->gameObject()->GetComponent<Text>();
        EXPECT_EQ(countdown->text, c.firstText);
        EXPECT_EQ(CloseButton()->activeSelf(), c.closable == 0);
        if (c.closable > 0) {
            // Brackets the limit: for 3 s the button is still hidden at 2.9 and shown at 3.1.
            RunSeconds(c.closable - 0.1);
            EXPECT_FALSE(CloseButton()->activeSelf());
            RunSeconds(0.2);
            EXPECT_TRUE(CloseButton()->activeSelf());
        }
        // Brings each kind to 4.85 s, whatever was already spent above. The next 0.2 s then cross
        // the 5 s reward mark at 5.05.
        RunSeconds(4.85 - HouseAdPanel::Current()->elapsed());
        EXPECT_EQ(rewards, 0);
        RunSeconds(0.2);
        EXPECT_EQ(rewards, c.rewardAt > 0 ? 1 : 0);
        if (c.rewardAt > 0) { EXPECT_EQ(countdown->text, "Reward earned!"); }
        RunSeconds(10);
        EXPECT_EQ(rewards, c.rewardAt > 0 ? 1 : 0);  // once
        ASSERT_TRUE(UiDriverTap(CloseButton()));
        EXPECT_EQ(HouseAdPanel::Current(), nullptr);
        EXPECT_EQ(closes, 1);
        RunFrames(1);
    }
}

TEST_F(HouseAdPanelTest, ClosingARewardedAdEarlyForfeitsTheReward) {
    Open(HouseAdKind::Rewarded);
    RunSeconds(4.9);
    ASSERT_TRUE(UiDriverTap(CloseButton()));
    // Carries the clock past the 5 s mark, to show that the countdown ended with the panel and
    // pays nothing late.
    RunSeconds(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(HouseAdPanelTest, NothingBehindTheAdCanBePressed) {
    auto* canvas = GameObject::Create("Menu")->AddComponent<Canvas>();
    GameObject* play = GameObject::Create("PlayButton", canvas->transform());
    RectTransform::Ensure(play)->SetSize({400, 200});
    play->AddComponent<Image>();
    int presses = 0;
    play->AddComponent<Button>()->onClick.AddListener([&] { ++presses; });
    Open(HouseAdKind::Interstitial);
    RunFrames(1);
    std::string error;
    EXPECT_FALSE(UiDriver::Tap(play, error));
    // The reason matters: a tap refused for something other than the ad lying on top would prove
    // nothing.
    EXPECT_NE(error.find("covered by"), std::string::npos) << error;
    RunSeconds(3.1);
    ASSERT_TRUE(UiDriverTap(CloseButton()));
    EXPECT_TRUE(UiDriverTap(play));
    // One press in total, so the refused tap did not get through late.
    EXPECT_EQ(presses, 1);
}

TEST_F(HouseAdPanelTest, ItSurvivesASceneLoadAndWhateverEndsItReportsTheClose) {
    SceneManager::RegisterScene("GamePlay", [](Scene&) { GameObject::Create("Court"); });
    Open(HouseAdKind::AppOpen);
    SceneManager::LoadScene("GamePlay");
    RunFrames(2);
    ASSERT_NE(HouseAdPanel::Current(), nullptr);
    Object::Destroy(HouseAdPanel::Current()->gameObject());
    // Current() is already null right after Destroy; the close callback is checked a frame later
    // and must have come exactly once, without any tap.
    EXPECT_EQ(HouseAdPanel::Current(), nullptr);
    RunFrames(1);
    EXPECT_EQ(closes, 1);
}
}  // namespace
