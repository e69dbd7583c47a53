// The driver presses the menus' keys and the game controller as a player would: through the
// built game, one script, a dump after each step.
#include <gtest/gtest.h>


#include "platform/engine/Json.h"
#include "support/GameScript.h"

#ifdef COURTSIDE_BINARY
namespace {

// Plays scripts of key and pad commands through the built game and checks the JSON dumps it
// answers with. Each test builds a script as one string, hands it to RunGameScript and reads back
// the exit status, the error text and one dump for each dump command, in script order. Status and
// dump count are asserted before a dump is indexed, because a script that stops early leaves fewer
// of them. The walk and the glide each keep one game through the whole script, while the ad and
// bad-line tests start a new run per case.
bool HasObject(const Json& dump, const std::string& name) {
    for (const Json& o : dump["objects"])
        if (o["name"] == name) return true;
    return false;
}

// The size test comes first because the sizes are unsigned: with a tail longer than s the
// subtraction would wrap round. Such a tail simply gives false.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

TEST(DriverPad, KeysAndThePadWalkTheMenusIntoARallyAndPauseIt) {
    // Marks a row whose stick is not checked. It has to lie outside -1 to 1, since 0 is itself an
    // expected value in several rows.
    static constexpr double kUnchecked = 99;
    struct Step {
        const char* commands;
        const char* focus;   // the focused object's path ends so; null: not checked
        bool ring;
        const char* open;    // an object that must be up; null: none checked
        double stickX = kUnchecked;  // the held direction
    };
    // All rows run in one game, so each starts from the focus, the open screens and the held stick
    // that the row before left. The stick pushed to -1 in the rally, for example, still reads -1
    // after Start opens the pause card. Adding or moving a row also shifts the indices 4 and 10
    // used after the loop.
    const Step steps[] = {
        {"wait-active HouseAd/CloseButton 30\nseconds 6\nkey down\nframes 1", "HouseAd/CloseButton", true, "HouseAd"},
        {"key return\nwait-active PlayButton 20\nseconds 1", "MainMenu/TrainingBoard/PlayButton", true, "MainMenu"},
        {"key down\nframes 1\nkey left\nframes 1", "MainMenu/BallButton", true, nullptr},
        {"key enter\nseconds 1", "UIShop/Root/CloseButton", true, "UIShop"},
        {"key backspace\nseconds 1", "MainMenu/BallButton", true, nullptr},  // back on the shop's opener
        {"key tab\nframes 1\nkey shift+tab\nframes 1", "MainMenu/BallButton", true, nullptr},
        {"pad connect\npad dpad right\nframes 1\npad dpad right\nframes 1", "MainMenu/LeaderboardButton", true, nullptr},
        {"pad a\nseconds 1", "UILeaderboard/Root/UnlockButton", true, "UILeaderboard"},
        {"pad b\nseconds 1", "MainMenu/LeaderboardButton", true, nullptr},
        {"pad dpad up\nframes 1", "MainMenu/TrainingBoard/PlayButton", true, nullptr},
        {"pad a\nseconds 1", nullptr, false, "UIGamePlay", 0},  // PLAY: a rally, with no ring over it
        {"pad stick -1 0\nframes 2", nullptr, false, nullptr, -1},
        {"pad start\nframes 2", nullptr, false, "UIPause", -1},
        {"pad stick 0.1 0\nframes 2", nullptr, false, "UIPause", 0},  // inside the dead zone
        {"pad disconnect\nframes 1", nullptr, false, "UIPause", 0},
    };
    std::string script;
    // Exactly one dump follows each row's commands, which is what makes dumps[i] the state after
    // steps[i]. A row with a dump of its own would put all later rows out of step.
    for (const Step& s : steps) script += std::string(s.commands) + "\ndump\n";
    const GameScriptRun r = RunGameScript(script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(s.commands);
        const Json& input = r.dumps[i]["input"];
        ASSERT_TRUE(input.is_object()) << r.dumps[i].dump();
        // The type is asserted before the text is read, so a step that leaves nothing focused
        // fails with the dump's input printed.
        if (s.focus) {
            ASSERT_TRUE(input["focus"].is_string()) << input.dump();
            EXPECT_TRUE(EndsWith(input["focus"].get<std::string>(), s.focus)) << input.dump();
        }
        // Checked on every row, unlike the other fields: the ring shows through the menu steps and
        // is gone from the PLAY row on.
        EXPECT_EQ(input["ring"].get<bool>(), s.ring) << input.dump();
        if (s.open) {
            EXPECT_TRUE(HasObject(r.dumps[i], s.open)) << s.open << " is not up";
        }
        // An exact comparison is enough here, as an unchecked row holds the very same constant,
        // never a computed value.
        if (s.stickX != kUnchecked) {
            EXPECT_NEAR(input["directional"]["x"].get<double>(), s.stickX, 1e-6);
        }
    }
    // Counting rows from 0, dump 4 follows Backspace in the shop. The row itself checks only that
    // the focus is back on BallButton, so the shop's absence is checked here.
    EXPECT_FALSE(HasObject(r.dumps[4], "UIShop")) << "Backspace left the shop open";
    // Dump 10 follows the pad's A on PlayButton. The row has already found UIGamePlay up; this
    // adds that a game is in play.
    EXPECT_TRUE(r.dumps[10]["game"]["isPlayingGame"].get<bool>()) << "A on PLAY started no game";
    EXPECT_FALSE(r.dumps.back()["input"]["pad"].get<bool>());
}

TEST(DriverPad, EscapeBackspaceOrBCloseTheLaunchAd) {
    // Every key gets its own game, because the launch ad has to be up again for the next one to
    // close.
    for (const char* back : {"key esc", "pad b", "key backspace"}) {
        SCOPED_TRACE(back);
        const GameScriptRun r = RunGameScript(std::string("pad connect\nwait-active HouseAd/CloseButton 30\ndump\n") + back +
                                   "\nframes 2\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 2u);
        // Shows that the ad was up before the key was pressed; without it, the null check on the
        // second dump would also pass in a run that showed no ad.
        EXPECT_EQ(r.dumps[0]["ads"]["showing"], "app_open");
        EXPECT_TRUE(r.dumps[1]["ads"]["showing"].is_null()) << "still up";
    }
}

// In a rally the pad's stick and D-pad hold the arrows: the racket glides by them as by the keys.
TEST(DriverPad, TheStickGlidesTheRacketAsTheArrowsDo) {
    const GameScriptRun r = RunGameScript(
        "wait-active HouseAd/CloseButton 30\ntap HouseAd/CloseButton\nwait-scene GamePlay\nstart training\n"
        "pad connect\npad a\nframes 30\ndump\n"           // A serves as the first touch
        "pad stick -1 0\nseconds 1\ndump\n"                 // left, all the way
        "pad stick 0.1 0\nseconds 0.5\ndump\n"              // inside the dead zone: it stays
        "pad stick 0 0\npad dpad right\nframes 1\npad stick 1 0.2\nseconds 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 4u);
    // Racket x in dump i: 0 after the serve, 1 after the stick left, 2 after the drift, 3 after
    // the D-pad and stick right. Each check compares with the dump before it, so the start
    // position doesn't matter.
    auto x = [&](size_t i) { return r.dumps[i]["game"]["racket"]["x"].get<double>(); };
    EXPECT_LT(x(1), x(0) - 1) << "the stick left did not glide the racket";
    EXPECT_NEAR(x(2), x(1), 1e-6) << "a drifting stick moved the racket";
    EXPECT_GT(x(3), x(2) + 1) << "the stick right did not glide the racket";
}

TEST(DriverPad, BadPadLinesStopTheScriptWithAClearMessage) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"pad a\n", "error: line 1: pad a: no controller connected (pad connect first)"},
        {"pad connect\npad x\n", "error: line 2: unknown pad input \"x\""},
        {"pad connect\npad dpad\n", "error: line 2: pad dpad takes one of left, right, up, down"},
        {"pad connect\npad dpad sideways\n", "error: line 2: pad dpad: \"sideways\" is none of left, right, up, down"},
        {"pad connect\npad stick 1\n", "error: line 2: pad stick takes X Y (each -1 to 1)"},
        {"pad connect\npad stick 0 1.5\n", "error: line 2: pad stick: 1.5 is not between -1 and 1"},
        {"pad connect\npad stick nan 0\n", "error: line 2: not a number: \"nan\""},
        {"pad connect now\n", "error: line 1: pad connect takes nothing more"},
        {"pad connect\npad disconnect\npad b\n", "error: line 3: pad b: no controller connected"},
        {"key sideways\n", "error: line 1: key: unknown key \"sideways\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The dump added after the bad line is the probe: if the script ran on past the error,
        // there would be a dump to find.
        const GameScriptRun r = RunGameScript(std::string(c.script) + "dump\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.dumps.empty()) << "the script stops at the bad line";
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}
#endif
