// The settings drop-down's full-screen button: there only where the page allows full screen,
// under the other cards, and each press hands over to the page.
#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "platform/engine/ObjectPath.h"
#include "profile/ProgressFile.h"
#include "ui/mainmenu/PageControls.h"

namespace {
class FullscreenButtonTest : public MainMenuFixture {
protected:
    // The page hooks are shared by the whole process and capture locals of the test body, which
    // are gone by now. They are emptied before the menu is taken down, so that nothing can call
    // them later.
    void TearDown() override {
        PageControls::Get() = {};
        progressfile::Transfer::Get() = {};
        MainMenuFixture::TearDown();
    }
    static Rect Bounds(const char* name) {
        std::string error;
        GameObject* go = FindActiveObjectByName(name, &error);
        // An object that is absent or inactive gives an empty rectangle.
        return go ? RectTransform::Ensure(go)->CanvasBounds() : Rect{};
    }
};

struct Case {
    const char* name;
    bool allowed, progress;
};

class FullscreenButtonCases : public FullscreenButtonTest, public testing::WithParamInterface<Case> {};

TEST_P(FullscreenButtonCases, OfferedWhereThePageAllowsItBelowTheOtherCardsAndPressesGoToThePage) {
    const Case c = GetParam();
    int toggles = 0;
    // Both hooks are in place before the launch, so the menu finds them from its start.
    PageControls::Get() = {[&] { return c.allowed; }, [&] { ++toggles; }};
    if (c.progress) progressfile::Transfer::Get() = {[] {}, [] {}};
    Launch();
    menu->SettingToogle->SetIsOn(true);
    std::string error;
    GameObject* button = FindActiveObjectByName("SettingPanel/FullscreenButton", &error);
    ASSERT_EQ(button != nullptr, c.allowed) << error;
    // On a page that refuses, the missing button is the whole check.
    if (!button) return;
    Press(button);
    EXPECT_EQ(toggles, 1);
    // Heights grow upwards, so the top edge of the card is compared with the bottom edge of its
    // neighbour: the progress card if there is one, else the panel.
    const Rect screen = Bounds("ScreenCard"), above = Bounds(c.progress ? "ProgressCard" : "SettingPanel");
    EXPECT_LE(screen.y + screen.height, above.y) << "below the cards";
    EXPECT_GE(screen.y, 0) << "on the screen";
}

INSTANTIATE_TEST_SUITE_P(Pages, FullscreenButtonCases,
                         testing::Values(Case{"allowed", true, false}, Case{"allowedUnderTheProgressCard", true, true},
                                         Case{"refusedWithoutTheApiOrInAFrameWithoutAllowfullscreen", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
