// The desktop's game controller through SDL itself, with no pad on the machine: SDL's virtual
// joystick is plugged in and out under the dummy video driver while the game's frames run, and
// its buttons, D-pad and stick come out of the engine's input as a real pad's would, and the
// haptics rumble it through the same list of open controllers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>
#include <vector>

#include "platform/desktop/ControllerRumble.h"
#include "platform/desktop/SdlControllers.h"
#include "platform/desktop/SdlGamepadInput.h"
#include "platform/engine/Input.h"
#include "support/EngineFixture.h"

namespace {
class GamepadWindow : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // SDL drops a pad's input while none of the app's windows has the keyboard focus, and a
        // window on the dummy driver never gets it; on a desktop the player's window has it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("Courtside", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window) << SDL_GetError();
        controllers = std::make_unique<SdlControllers>();
        pads = std::make_unique<SdlGamepadInput>(*controllers);
    }
    void TearDown() override {
        if (stick) SDL_JoystickClose(stick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        pads.reset();
        controllers.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
        Input::Reset();
        EngineFixture::TearDown();
    }
    // The window loop's part: SDL's events to the pad input, then one frame.
    void Frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads->HandleEvent(e);
        RunFrames(1);
    }
    void PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;  // every button, in SDL's order
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Virtual pad";
        desc.userdata = &rumbles;
        desc.Rumble = [](void* user, Uint16 low, Uint16 high) {
            static_cast<std::vector<std::pair<Uint16, Uint16>>*>(user)->emplace_back(low, high);
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index)) << "SDL gave the virtual pad no controller mapping";
        stick = SDL_JoystickOpen(index);  // the handle the virtual pad is moved through
        ASSERT_TRUE(stick) << SDL_GetError();
        Frame();
    }
    void PullOut() {
        SDL_JoystickClose(stick);
        stick = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
        index = -1;
        Frame();
    }
    void Button(SDL_GameControllerButton b, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0), 0) << SDL_GetError();
        Frame();
    }
    void Axis(SDL_GameControllerAxis a, Sint16 v) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, a, v), 0) << SDL_GetError();
        Frame();
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlControllers> controllers;
    std::unique_ptr<SdlGamepadInput> pads;
    std::vector<std::pair<Uint16, Uint16>> rumbles;  // what the virtual pad's motors were told
    int index = -1;
    SDL_Joystick* stick = nullptr;
};
}  // namespace

TEST_F(GamepadWindow, AVirtualPadHotPluggedPressesStepsAndSteersAndLetsGoWhenPulledOut) {
    Frame();
    EXPECT_FALSE(Input::padConnected());
    for (int round = 0; round < 2; ++round) {  // plugged in, out and in again
        SCOPED_TRACE(round == 0 ? "first plug" : "plugged in again");
        PlugIn();
        EXPECT_TRUE(Input::padConnected());
        EXPECT_EQ(pads->connectedCount(), 1);

        struct Press {
            SDL_GameControllerButton button;
            KeyCode key;
        };
        for (Press p : {Press{SDL_CONTROLLER_BUTTON_A, KeyCode::Return}, Press{SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
                        Press{SDL_CONTROLLER_BUTTON_START, KeyCode::P}}) {
            Button(p.button, true);
            EXPECT_TRUE(Input::GetKeyDown(p.key)) << SDL_GameControllerGetStringForButton(p.button);
            Button(p.button, false);
            EXPECT_FALSE(Input::anyKeyDown());
        }

        Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        EXPECT_EQ(Input::navigation(), NavStep::Right);
        EXPECT_EQ(Input::directional().x, 1);
        Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        EXPECT_EQ(Input::directional().x, 0);

        // SDL's stick points down for positive y; ours points up.
        Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
        EXPECT_EQ(Input::directional().x, -1);
        EXPECT_EQ(Input::navigation(), NavStep::Left);
        Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
        EXPECT_EQ(Input::directional().y, -1);

        // Pulled out with the stick held: nothing steers on.
        PullOut();
        EXPECT_FALSE(Input::padConnected());
        EXPECT_EQ(pads->connectedCount(), 0);
        EXPECT_EQ(Input::directional(), Vec2{});
    }
}

// The window loop hands SDL's device events to the pad input only; the rumble reads the same
// open controllers, so a pad plugged in while the game runs rumbles, and one pulled out does not.
TEST_F(GamepadWindow, TheRumbleReachesAPadPluggedInWhileTheGameRunsAndStopsWhenItIsPulledOut) {
    ControllerRumble rumble(*controllers);
    Frame();
    EXPECT_FALSE(rumble.Play({.strength = 1.f, .seconds = 0.1f}));
    PlugIn();
    ASSERT_TRUE(rumble.Play({.strength = 0.5f, .seconds = 0.1f}));
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_EQ(rumbles[0], std::make_pair(Uint16{0x8000}, Uint16{0x8000}));
    PullOut();
    EXPECT_FALSE(rumble.Play({.strength = 1.f, .seconds = 0.1f}));
    EXPECT_EQ(rumbles.size(), 1u);
}
