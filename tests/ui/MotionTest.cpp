// The motion switch of the settings drop-down: stored beside sound and haptics, following the
// system's wish until the player chooses, and keeping the home screen's decorations still.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "MainMenuFixture.h"
#include "platform/engine/Motion.h"
#include "platform/engine/ObjectQueries.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/GameScript.h"
#include "ui/mainmenu/CatMainMenu.h"

namespace {

// The system's wish for one test.
struct SystemWish {
    // The wish is static state, so it would leak into later tests if the destructor did not clear
    // it, also when an ASSERT leaves a test early. It goes back to false rather than to the
    // earlier value, so one test should not nest two of these.
    explicit SystemWish(bool reduce) { Motion::SystemPrefersReduced(reduce); }
    ~SystemWish() { Motion::SystemPrefersReduced(false); }
};

class MotionTest : public MainMenuFixture {
protected:
    // The juggling act of the panel on screen.
    CatMainMenu* Cat() const {
        // More than one cat may exist, so the one that counts is the first whose whole parent
        // chain is active. The result is null when none shows, and the helpers below use it
        // unchecked.
        for (CatMainMenu* cat : FindObjectsOfType<CatMainMenu>())
            if (cat->gameObject()->activeInHierarchy()) return cat;
        return nullptr;
    }
    Transform* Badge() const { return menu->RankingButtonEffectGo->transform(); }

    // How far a value strays over `frames` frames.
    float Travel(const std::function<float()>& read, int frames) {
        // The value is read once before any frame runs, so 60 frames give 61 readings. Readings of
        // 1.0, 1.2 and 0.9 travel 0.3. A result of exactly 0 means that each reading was the same,
        // which is why the tests can compare with 0.f without a tolerance.
        float lo = read(), hi = lo;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            lo = std::min(lo, read());
            hi = std::max(hi, read());
        }
        return hi - lo;
    }
    float BadgeTravel() { return Travel([this] { return Badge()->localScale.x; }, 60); }
    float BallTravel() {
        // The cat is looked up once and then followed by pointer, so the panel must not be swapped
        // or destroyed during the 90 frames.
        CatMainMenu* cat = Cat();
        return Travel([cat] { return cat->Ball->transform()->localPosition.y; }, 90);
    }

    // The press flips the toggle, so this expects a folded drop-down; called while it is open it
    // would close it and fail. The ASSERT leaves this helper and not the calling test.
    void OpenSettings() {
        Press(menu->SettingToogle.Get());
        ASSERT_TRUE(Active(menu->SettingPanel));
    }
};

TEST_F(MotionTest, SwitchStoresAtOnceAndStopsTheHomeScreensLoops) {
    Launch();
    ASSERT_TRUE(Active(menu->RankingButtonEffectGo));
    // Must be an ASSERT, because the ball measurements below dereference the cat.
    ASSERT_NE(Cat(), nullptr);
    EXPECT_TRUE(menu->MotionToggle->isOn()) << "motion is on until someone asks otherwise";
    EXPECT_GT(BadgeTravel(), 0.1f) << "the badge pulses";
    EXPECT_GT(BallTravel(), 200.f) << "the cat juggles";

    OpenSettings();
    Press(menu->MotionToggle.Get());
    EXPECT_FALSE(Motion::Enabled());
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(Motion::ENABLE_MOTION, -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges()) << "flushed with the change, as sound and haptics are";
    EXPECT_FALSE(Active(menu->SettingPanel)) << "the drop-down closes as after the other switches";

    // Travel takes its first reading before running a frame, so without this one a jump from
    // mid-pulse to the resting size would count as movement.
    RunFrames(1);
    EXPECT_EQ(BadgeTravel(), 0.f);
    EXPECT_EQ(Badge()->localScale, Vec3::one()) << "the badge rests at its own size";
    EXPECT_EQ(BallTravel(), 0.f);
    EXPECT_EQ(Cat()->Ball->transform()->localPosition.y, Cat()->firstBallY) << "the ball rests in the paw";
    EXPECT_EQ(Cat()->Cracket->transform()->localEulerAngles.z, CatMainMenu::kRestAngle);
    // A ball turning on the spot would keep its height, so the angle is compared as well.
    const float spin = Cat()->Ball->transform()->localEulerAngles.z;
    RunFrames(30);
    EXPECT_EQ(Cat()->Ball->transform()->localEulerAngles.z, spin) << "nor does it spin";

    // Away and back (a game): still at rest; the switch shows the choice.
    Reactivate();
    EXPECT_EQ(BallTravel(), 0.f);
    OpenSettings();
    EXPECT_FALSE(menu->MotionToggle->isOn());

    // Switching on again stores 1 and does not remove the key: it is a choice of its own, not a
    // return to the system's wish.
    Press(menu->MotionToggle.Get());
    EXPECT_TRUE(Motion::Enabled());
    EXPECT_EQ(PlayerPrefs::GetInt(Motion::ENABLE_MOTION, -1), 1);
    EXPECT_GT(BadgeTravel(), 0.1f) << "the pulse comes back";
    EXPECT_GT(BallTravel(), 200.f) << "and the juggling";
}

TEST_F(MotionTest, SystemWishDecidesUntilThePlayerChooses) {
    struct Case {
        const char* name;
        bool systemReduces;
        // Empty means that the key is absent, which differs from a stored 0.
        std::optional<PrefValue> stored;
        bool enabled;
    };
    const Case cases[] = {
        {"no wish, no choice", false, std::nullopt, true},
        {"less motion wished", true, std::nullopt, false},
        {"the player's on wins", true, PrefValue(1), true},
        {"the player's off wins", false, PrefValue(0), false},
        {"a stored value of another form is no choice", true, PrefValue(std::string("off")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemWish wish(c.systemReduces);
        // The store is shared by all rows, so what an earlier row left has to go before this one
        // is judged.
        PlayerPrefs::DeleteKey(Motion::ENABLE_MOTION);
        if (c.stored) PlayerPrefs::SetValue(Motion::ENABLE_MOTION, *c.stored);
        EXPECT_EQ(Motion::Enabled(), c.enabled);
        // Any stored int is a choice, 0 as much as 1. The last row stores the string "off", which
        // is none, so its wish for less motion decides and Enabled is false.
        EXPECT_EQ(Motion::Chosen(), c.stored && std::holds_alternative<int>(*c.stored));
        if (c.stored) {
            // Asking must not rewrite or drop the value, even one of a form that does not count.
            EXPECT_EQ(*PlayerPrefs::GetValue(Motion::ENABLE_MOTION), *c.stored) << "kept as it was";
        }
    }
}

TEST_F(MotionTest, ALaunchWishingLessMotionStartsStillAndFollowsTheWishUntilChosen) {
    // Set before the launch, so that the menu is still from its first frame and not stopped later.
    SystemWish wish(true);
    Launch();
    EXPECT_EQ(BadgeTravel(), 0.f);
    EXPECT_EQ(BallTravel(), 0.f);
    OpenSettings();
    EXPECT_FALSE(menu->MotionToggle->isOn()) << "the switch shows the wish";
    // Showing the wish on the switch must not store it, or the wish would turn into a choice and
    // later system changes would be ignored.
    EXPECT_FALSE(PlayerPrefs::HasKey(Motion::ENABLE_MOTION)) << "nothing is stored for the player";
    // Folds the drop-down by its own toggle, which leaves the motion switch untouched and the
    // choice open.
    Press(menu->SettingToogle.Get());

    // The system setting changes while the game runs: the home screen follows at once.
    Motion::SystemPrefersReduced(false);
    EXPECT_GT(BallTravel(), 200.f);
    OpenSettings();
    EXPECT_TRUE(menu->MotionToggle->isOn());
    Press(menu->SettingToogle.Get());

    // Once the player has chosen, the wish no longer counts.
    OpenSettings();
    // Each press of the motion switch folds the drop-down, hence the reopening before the second
    // one. The two presses end on a stored 1, which then has to beat the wish for less motion.
    Press(menu->MotionToggle.Get());  // off
    OpenSettings();
    Press(menu->MotionToggle.Get());  // on again
    Motion::SystemPrefersReduced(true);
    EXPECT_TRUE(Motion::Enabled());
    EXPECT_GT(BallTravel(), 200.f);
}

#ifdef COURTSIDE_BINARY
TEST(MotionDriver, TheDriverTapsTheSwitchOffAndTheStoreKeepsIt) {
    // The three dumps show the drop-down open before the choice, folded after the tap, and opened
    // again.
    const GameScriptRun r = RunGameScript(
        "wait-active HouseAd/CloseButton 30\ntap HouseAd/CloseButton\nwait-active PlayButton 20\n"
        "tap SettingToogle\ndump\ntap MotionToggle\nframes 2\ndump\ntap SettingToogle\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    // No value means that the dump holds no such switch, which keeps a folded drop-down apart from
    // a switch that is off.
    auto motionSwitch = [](const Json& dump) -> std::optional<bool> {
        for (const Json& o : dump["objects"])
            if (o["name"] == "MotionToggle") return o["isOn"].get<bool>();
        return std::nullopt;
    };
    EXPECT_EQ(motionSwitch(r.dumps[0]), true);
    EXPECT_FALSE(r.dumps[0]["prefs"].contains(Motion::ENABLE_MOTION)) << "nothing stored before a choice";
    EXPECT_EQ(motionSwitch(r.dumps[1]), std::nullopt) << "the drop-down folded";
    EXPECT_EQ(r.dumps[1]["prefs"][Motion::ENABLE_MOTION], 0);
    EXPECT_EQ(motionSwitch(r.dumps[2]), false);
}
#endif

}  // namespace
