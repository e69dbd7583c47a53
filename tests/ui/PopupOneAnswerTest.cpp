// A popup takes one answer: once its close has begun, none of its buttons reacts to a touch.
#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectQueries.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/common/UIPopup.h"

namespace {

class PopupOneAnswer : public MainMenuFixture {
protected:
    // Asks what a finger on the button's centre would hit, and which click handler that hit leads
    // to. Something lying over the button, or a popup that no longer takes touches, makes this
    // false.
    static bool Reachable(Button* button) {
        GameObject* hit = EventSystem::RaycastTop(RectTransform::Ensure(button->gameObject())->CanvasCenter());
        return EventSystem::FindHandler<IPointerClickHandler>(hit) == button->gameObject();
    }
    // The walk starts at the object itself, so the root counts as being under itself.
    static bool Under(const GameObject* go, const Transform* root) {
        for (const Transform* t = go->transform(); t; t = t->parent())
            if (t == root) return true;
        return false;
    }
    static int RatingEvents() {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : AnalyticsRecorder::All()) n += e.name == "rating";
        return n;
    }
    Button* RatingButton(const char* name) {
        // Looked up afresh on each call, because the rating test resets the engine between its
        // rows and old pointers would not survive that.
        Transform* t = menu->UIRating->Root->Find(name);
        return t ? t->gameObject()->GetComponent<Button>() : nullptr;
    }
};

}  // namespace

TEST_F(PopupOneAnswer, NoButtonOfAClosingPopupReacts) {
    Launch();
    // The flag brings in inactive popups too, as closed ones are. The minimum below keeps the loop
    // from passing with little or nothing to check.
    const std::vector<UIPopup*> popups = FindObjectsOfType<UIPopup>(true);
    ASSERT_GE(popups.size(), 7u);
    for (UIPopup* popup : popups) {
        SCOPED_TRACE(popup->gameObject()->name);
        popup->OpenPopup();
        RunSeconds(0.3);
        std::vector<Button*> buttons;
        // Taken while the popup is open, and just those a finger can reach: a button that was out
        // of reach anyway would prove nothing about closing.
        for (Button* b : FindObjectsOfType<Button>())
            if (Under(b->gameObject(), popup->Root.Get()) && Reachable(b)) buttons.push_back(b);
        ASSERT_FALSE(buttons.empty()) << "an open popup takes touches";

        int clicks = 0;
        for (Button* b : buttons) b->onClick.AddListener([&clicks] { ++clicks; });
        // The presses follow with no wait in between, so they fall into the closing animation,
        // while the popup is still on screen.
        ASSERT_TRUE(popup->ClosePopup());
        for (Button* b : buttons) {
            Press(b);
            EXPECT_FALSE(Reachable(b)) << b->gameObject()->name;
        }
        EXPECT_EQ(clicks, 0);
        RunSeconds(0.3);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        // The next opening takes touches again.
        popup->OpenPopup();
        RunSeconds(0.3);
        EXPECT_TRUE(Reachable(buttons.front())) << buttons.front()->gameObject()->name;
        popup->ClosePopup();
        RunSeconds(0.3);
    }
}

TEST_F(PopupOneAnswer, TheRatingPromptRatesOnceAndNotAfterClose) {
    struct Case {
        const char* name;
        const char* first;  // the answer given
        int events;
        bool rated;
    };
    // Both rows tap Rate second. Rate then Rate must give one event; Close then Rate must give
    // none and leave the player unrated.
    for (const Case c : {Case{"rate tapped twice", "RateButton", 1, true},
                         Case{"close, then rate while it closes", "CloseButton", 0, false}}) {
        SCOPED_TRACE(c.name);
        // The rows share static state. Clearing the store alone would not do, since UIRating would
        // still remember the first row's answer and the prompt would not come up again.
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        UIRating::ForgetStoredState();
        AnalyticsRecorder::Clear();
        // With the threshold at 0 the prompt is due at launch, without a game played.
        Launch("{\"level_show_rate\":0}");
        RunSeconds(0.5);
        ASSERT_TRUE(menu->UIRating->isOpen());
        // Index 3 is the fourth star. Rate needs a star first, and four stars do not start the
        // review flow.
        Press(menu->UIRating->StarGroup[3].Get());
        Press(RatingButton(c.first));
        Press(RatingButton("RateButton"));
        RunSeconds(0.5);
        EXPECT_FALSE(menu->UIRating->gameObject()->activeSelf());
        EXPECT_EQ(RatingEvents(), c.events);
        EXPECT_EQ(UIRating::IsRated(), c.rated);
        EXPECT_EQ(PlayerPrefs::GetInt(UIRating::IS_RATED, 0), c.rated ? 1 : 0);
    }
}

TEST_F(PopupOneAnswer, AClosingShopSellsNothing) {
    Launch();
    menu->OnBallClicked();
    RunSeconds(0.3);
    UIShop* shop = menu->Shop.Get();
    Button* beach = shop->BallContent->Find("ball_beach")->gameObject()->GetComponent<Button>();
    Press(beach);
    // Makes sure that there is a purchase to refuse: the unlock button is showing before the close
    // begins.
    ASSERT_TRUE(shop->BallUnlock->gameObject()->activeSelf());
    shop->OnCloseClicked();
    Press(shop->BallContent->Find("ball_fire")->gameObject()->GetComponent<Button>());
    Press(shop->BallUnlock.Get());
    // A direct call passes by the touch blocking, so the handler itself has to refuse once the
    // shop is closing.
    shop->OnBallOKClicked();  // nor through a call
    RunSeconds(0.5);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_EQ(HouseAdPanel::Current(), nullptr) << "no video asked for";
    EXPECT_FALSE(service->AdsLoadingGo->activeSelf());
    ASSERT_NE(shop->BallHighlighted(), nullptr);
    // Still the beach ball: the press on ball_fire during the close did not move the highlight.
    EXPECT_EQ(shop->BallHighlighted()->Data.Id, "ball_beach");
}
