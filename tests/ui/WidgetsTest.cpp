/*
 * Exercises the basic UI widgets on a bare canvas: toggle, slider, input field, text and the draw
 * pass. Input goes through EventSystem as it would from a finger or keyboard, so the interactive
 * widgets need a graphic to be hit. Results are read from the widget's value, its listeners and
 * the parts it drives, such as a check mark or a fill. Text is checked through its parsed and
 * laid-out runs, and drawing through a painter that records items instead of painting them.
 */
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/CanvasGroup.h"

using namespace uitest;

namespace {
class Widgets : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = MakeCanvas();
    }
    // Press and release come at the same point with no frame between them, so a widget has to
    // react to the events themselves.
    void Tap(Vec2 p) {
        EventSystem::PointerDown(p);
        EventSystem::PointerUp(p);
    }
    Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(Widgets, ToggleNotifiesOnlyRealChanges) {
    auto* go = MakeRect("SoundFXToggle", canvas->transform(), {0, 0}, {100, 100});
    go->AddComponent<Image>();
    auto* check = MakeImage("Check", go->transform(), {0, 0}, {50, 50});
    auto* toggle = go->AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    // Fixes the starting state as off without adding to seen, yet the check mark must still follow
    // the value.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOn(false);  // no change, no call
    Tap(At({0, 0}));
    Tap(At({0, 0}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // The toggle is off here, so a tap that got through would turn it on.
    toggle->interactable = false;
    Tap(At({0, 0}));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(Widgets, SliderClampsAndStretchesItsFill) {
    auto* go = MakeRect("ProgressionSlider", canvas->transform(), {0, 0}, {1000, 40});
    go->AddComponent<Image>();  // background: takes the press
    auto* area = RectTransform::Ensure(GameObject::Create("Fill Area", go->transform()));
    area->Stretch();
    auto* fill = RectTransform::Ensure(GameObject::Create("Fill", area->transform()));
    // With no size of its own, the fill gets its width purely from the part of the area the slider
    // gives it: 0.25 of 1000 is 250.
    fill->sizeDelta = {0, 0};
    fill->gameObject()->AddComponent<Image>();
    auto* slider = go->AddComponent<Slider>();
    slider->fillRect = fill;
    int changes = 0;
    slider->onValueChanged.AddListener([&](float) { ++changes; });
    slider->SetValue(0.25f);
    EXPECT_NEAR(fill->CanvasBounds().width, 250, 1e-3);
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    slider->SetValueWithoutNotify(0);
    // Two calls for 0.25 and 7 (clamped to 1); the silent set to 0 adds none.
    EXPECT_EQ(changes, 2);
    // Pressing on the bar sets the value under the finger.
    EventSystem::PointerDown(At({250, 0}));
    EventSystem::PointerUp(At({250, 0}));
    // The bar spans -500 to 500 around its centre, so a press at 250 lies 750 of 1000 along it.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3);
}

TEST_F(Widgets, InputFieldTypesAndEndsTheEditOnce) {
    auto* go = MakeRect("PasswordInput", canvas->transform(), {0, 200}, {600, 100});
    go->AddComponent<Image>();
    auto* label = GameObject::Create("Text", go->transform())->AddComponent<Text>();
    auto* field = go->AddComponent<InputField>();
    field->textComponent = label;
    field->contentType = InputField::ContentType::Password;
    field->characterLimit = 6;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    bool platformTyping = false;
    EventSystem::onTextInputActive = [&](bool on) { platformTyping = on; };

    Tap(At({0, 200}));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(platformTyping);
    EventSystem::SubmitText("ab\x01<c>");
    EventSystem::SubmitKey(UiKey::Backspace);
    EventSystem::SubmitText("12345");  // limit 6
    // The control character is dropped, leaving "ab<c>"; backspace makes it "ab<c", four
    // characters, so only "12" of the digits fits under the limit.
    EXPECT_EQ(field->text(), "ab<c12");
    RunFrames(1);
    EXPECT_EQ(label->text, "******");
    Tap(At({0, -500}));  // press elsewhere
    // The first press outside ends the edit; the second shows that onEndEdit is not called again
    // for a field that has already lost focus.
    Tap(At({0, -500}));
    EXPECT_EQ(ended, std::vector<std::string>{"ab<c12"});
    EXPECT_FALSE(platformTyping);
    EventSystem::SubmitText("x");  // not focused any more
    EXPECT_EQ(field->text(), "ab<c12");
    // The hook is shared by all users of EventSystem and captures a local by reference, so it must
    // not outlive this test.
    EventSystem::onTextInputActive = nullptr;
}

TEST_F(Widgets, RichTextColoursPartsAndUnknownTagsStayLiteral) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, unsigned>> runs;  // text, rgba
    };
    // In the nested case the inner closing tag returns to red, not to the base white, so open
    // colours have to be stacked. Named green is 008000, not full-strength 00ff00. A misspelt tag
    // keeps its closing tag as text too.
    const Case cases[] = {
        {"Your Point: 10 <color=green>+5</color>", {{"Your Point: 10 ", 0xffffffff}, {"+5", 0x008000ff}}},
        {"<color=red>-5</color> left", {{"-5", 0xff0000ff}, {" left", 0xffffffff}}},
        {"<color=#FFEB04>W</color>", {{"W", 0xffeb04ff}}},
        {"a<color=red>b<color=green>c</color>d</color>", {{"a", 0xffffffff}, {"b", 0xff0000ff}, {"c", 0x008000ff}, {"d", 0xff0000ff}}},
        {"<colour=red>x</color>", {{"<colour=red>x</color>", 0xffffffff}}},
        {"2 < 3", {{"2 < 3", 0xffffffff}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto lines = RichText::Parse(c.text, Color::white(), FontStyle::Regular);
        ASSERT_EQ(lines.size(), 1u);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // expected count.
        ASSERT_EQ(lines[0].size(), c.runs.size());
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(lines[0][i].text, c.runs[i].first);
            EXPECT_EQ(lines[0][i].color, Color::FromRGBA(c.runs[i].second));
        }
    }
    // Tags take no room.
    auto* t = GameObject::Create("PointText", canvas->transform())->AddComponent<Text>();
    t->text = "Point <color=green>+5</color>";
    EXPECT_FLOAT_EQ(t->preferredWidth(), FontMetrics::Width("Point +5", FontStyle::Regular, t->fontSize));
    // Without this, the comparison above would also pass if both widths were zero.
    EXPECT_GT(t->preferredWidth(), 0);
}

TEST_F(Widgets, TextWrapsToItsWidthAndAligns) {
    auto* rt = RectTransform::Ensure(GameObject::Create("UnlockText", canvas->transform()));
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = "Reach level 12 to unlock";
    float full = t->preferredWidth();
    // At 70% of the unwrapped width the text cannot fit on one line but fits on two. Taking the
    // width from the text keeps this true if the font changes.
    rt->SetSize({full * 0.7f, 400});
    auto runs = t->Layout(rt->rect());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_LT(runs[1].origin.y, runs[0].origin.y);  // second line below
    t->horizontalOverflow = Text::Overflow::Overflow;
    t->alignment = TextAnchor::MiddleRight;
    runs = t->Layout(rt->rect());
    ASSERT_EQ(runs.size(), 1u);
    // The single line is wider than its box, so right alignment makes it start 0.3 of its width
    // left of the box and end on the right edge.
    EXPECT_NEAR(runs[0].origin.x + full, rt->rect().x + rt->rect().width, 1e-3);
}

TEST_F(Widgets, DrawPassPaintsInOrderWithGroupAlphaAndFill) {
    auto* panel = MakeImage("Panel", canvas->transform(), {0, 0}, {800, 800});
    panel->sprite = "panel_frame";
    panel->type = Image::Type::Sliced;
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    auto* bar = MakeImage("Bar", panel->transform(), {0, 0}, {400, 40});
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    auto* hidden = MakeImage("Hidden", canvas->transform(), {0, 0}, {10, 10});
    // An inactive object must add nothing, which is why two items are expected and not three.
    hidden->gameObject()->SetActive(false);
    RecordingPainter painter;
    UiDrawPass::Draw(painter);
    ASSERT_EQ(painter.items.size(), 2u);
    EXPECT_EQ(painter.items[0].what, "panel_frame");
    EXPECT_FLOAT_EQ(painter.items[0].color.a, 0.5f);
    EXPECT_EQ(painter.items[1].what, "#rect");
    EXPECT_FLOAT_EQ(painter.items[1].bounds.width, 100);
    // The canvas centre is at x 540, so the 400 wide bar starts at 340; a quarter fill keeps that
    // left edge and is 100 wide.
    EXPECT_FLOAT_EQ(painter.items[1].bounds.x, 340);
    // Zero on the panel's group must hide the bar as well, since the bar is its child.
    group->alpha = 0;
    painter.items.clear();
    UiDrawPass::Draw(painter);
    EXPECT_TRUE(painter.items.empty());
}
