/*
 * Puts the popup alone on a bare canvas and takes it through its two forms: locked, which explains
 * and offers close buttons, and unlocked, which offers only the play button and runs a callback
 * once it has closed. Both tests go through the same click handler and then give the closing 0.3
 * seconds.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "support/EngineFixture.h"
#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"
#include "ui/gamemodeunlocked/UIGameModeUnlockedBuilder.h"

namespace {

class ModePopup : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        popup = BuildUIGameModeUnlocked(canvas->transform());
        RunFrames(1);
    }
    bool Shown(const Ref<GameObject>& go) const { return go->activeSelf(); }
    UIGameModeUnlocked* popup = nullptr;
};

TEST_F(ModePopup, LockedFormExplainsAndClosesWithoutCallback) {
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    popup->Show(false, nullptr);
    EXPECT_FALSE(Shown(popup->PlayButton));
    EXPECT_TRUE(Shown(popup->UnlockText));
    ASSERT_EQ(popup->CloseButtons.size(), 2u);
    for (auto& b : popup->CloseButtons) EXPECT_TRUE(Shown(b));
    RunSeconds(0.3);
    popup->OnUnlockClicked();
    RunSeconds(0.3);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(ModePopup, UnlockedFormPlaysOnceAfterClosing) {
    int called = 0;
    bool closedFirst = false;
    popup->Show(true, [&] {
        ++called;
        // Read inside the callback, since after the run the popup is inactive whichever came
        // first.
        closedFirst = !popup->gameObject()->activeSelf();
    });
    EXPECT_TRUE(Shown(popup->PlayButton));
    EXPECT_FALSE(Shown(popup->UnlockText));
    for (auto& b : popup->CloseButtons) EXPECT_FALSE(Shown(b));
    popup->OnUnlockClicked();
    // No frame passes between the two clicks, so this one meets a popup still closing.
    popup->OnUnlockClicked();
    RunSeconds(0.3);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(closedFirst);
}

}  // namespace
