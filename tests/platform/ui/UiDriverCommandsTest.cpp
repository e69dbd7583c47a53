/*
 * Checks the commands that let a driver operate the interface by object. A tap is either refused
 * at once with a reason or sent through the engine's input, in which case the click arrives only
 * after some frames have run. The dump writes just the fields that the widgets on an object
 * provide.
 */
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDriverCommands.h"

using namespace uitest;

namespace {
class DriverTap : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(DriverTap, TapsThroughTheEngineInputAndRefusesWhatCannotBeTapped) {
    int clicks = 0;
    Button* play = MakeButton("PlayButton", canvas->transform(), {0, -300});
    play->onClick.AddListener([&] { ++clicks; });
    RunFrames(1);
    std::string error;
    ASSERT_TRUE(UiDriver::Tap(play->gameObject(), error)) << error;
    // Tap returns before the click has happened; this many frames carry the press and the release
    // through.
    RunFrames(UiDriver::kTapFrames);
    EXPECT_EQ(clicks, 1);

    struct Case {
        const char* name;
        // All cases use the same button, so undo must restore it fully before the next one. The
        // lambdas capture by reference because cover is set in setup and destroyed in undo.
        std::function<void()> setup, undo;
        const char* error;
    };
    GameObject* cover = nullptr;
    const Case cases[] = {
        {"inactive", [&] { play->gameObject()->SetActive(false); }, [&] { play->gameObject()->SetActive(true); }, "not active"},
        {"not interactable", [&] { play->interactable = false; }, [&] { play->interactable = true; }, "not interactable"},
        {"covered by a popup blocker",
         [&] { cover = MakeImage("UIRating", canvas->transform(), {0, 0}, {1080, 1920})->gameObject(); },
         [&] { Object::DestroyImmediate(cover); }, "is covered by Canvas/UIRating"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        error.clear();
        EXPECT_FALSE(UiDriver::Tap(play->gameObject(), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        c.undo();
    }
    auto* label = GameObject::Create("ScoreText", canvas->transform())->AddComponent<Text>();
    EXPECT_FALSE(UiDriver::Tap(label->gameObject(), error));
    EXPECT_NE(error.find("not a widget"), std::string::npos);
    // Gives a refused tap time to show up, so the unchanged count proves that none of them sent
    // any input.
    RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTap, DumpReportsTheWidgetFieldsPresent) {
    auto* label = GameObject::Create("ScoreText", canvas->transform())->AddComponent<Text>();
    label->text = "12";
    auto* toggleGo = MakeRect("HapticToggle", canvas->transform(), {0, 0}, {100, 100});
    auto* toggle = toggleGo->AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(false);
    toggle->interactable = false;
    auto* slider = MakeRect("ProgressionSlider", canvas->transform(), {0, 0}, {100, 10})->AddComponent<Slider>();
    slider->SetValue(0.5f);

    Json a, b, c, d;
    UiDriver::DumpWidgetFields(label->gameObject(), a);
    UiDriver::DumpWidgetFields(toggleGo, b);
    UiDriver::DumpWidgetFields(slider->gameObject(), c);
    UiDriver::DumpWidgetFields(canvas->gameObject(), d);
    // Text adds no interactable field, unlike the toggle and the slider.
    EXPECT_EQ(a.dump(), R"({"text":"12"})");
    EXPECT_EQ(b.dump(), R"({"interactable":false,"isOn":false})");
    EXPECT_EQ(c.dump(), R"({"interactable":true,"value":0.5})");
    // A canvas has no widget fields, so the value is left null instead of becoming an empty
    // object.
    EXPECT_TRUE(d.is_null());
}
