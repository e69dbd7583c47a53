/*
 * Checks how an A/B test manager puts a new player into a test and an option, stores that choice
 * in PlayerPrefs and answers later queries from it. A case builds its list of tests with Model and
 * usually passes it to Initialize with a flag for working remote configuration, then looks at the
 * answers, the stored JSON, the log or the number of OnABTestChosen notices. Preferences and
 * random numbers are reached through static calls, so SetUp empties the one and seeds the other
 * before each case. Cases that play several installations or launches keep one manager and clear
 * its fields between calls to Initialize.
 */
#include <gtest/gtest.h>

#include <map>

#include "experiments/ABTestManagerBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "support/EngineFixture.h"

namespace {

// Two options unless a case says otherwise. percentOpt weighs the options and percentUser is the
// test's share of new players. A focus of -1 means no option is settled. Names and data stay at
// two entries even when percentOpt is longer, which the case with an option beyond the names
// relies on.
ABTestModel Model(const std::string& name, const std::string& state, int percentUser,
                 std::vector<int> percentOpt = {50, 50}, int focus = -1) {
    ABTestModel m;
    m.abName = name;
    m.listOptName = {"opt_a", "opt_b"};
    m.listOptData = {"data_a", "data_b"};
    m.percentOpt = std::move(percentOpt);
    m.percentUser = percentUser;
    m.state = state;
    m.focusOpIdx = focus;
    return m;
}

class ABTestManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::UseMemory();
        PlayerPrefs::DeleteAll();
        Random::InitState(20240501);
        manager = GameObject::Create("ABTestManager")->AddComponent<ABTestManagerBase>();
        // A null model is recorded as the empty name, the key the share test uses for a player in
        // no test.
        chosen = ABTestManagerBase::OnABTestChosen.Connect([this](const ABTestModel* m) {
            ++notifications;
            lastChosen = m ? m->abName : "";
        });
    }

    // A fresh installation: nothing stored yet.
    void NewInstall() {
        // The manager object survives from one simulated installation to the next, so the choice
        // it holds in memory and its init flag must go along with the stored preferences.
        PlayerPrefs::DeleteAll();
        manager->curABTestModel.reset();
        manager->init = false;
    }

    ABTestManagerBase* manager = nullptr;
    Subscription chosen;
    int notifications = 0;
    std::string lastChosen;
};

TEST_F(ABTestManagerTest, WeightedDrawFollowsTheWeights) {
    struct Case {
        std::vector<int> weights;
        std::vector<double> share;
    };
    const Case cases[] = {
        {{50, 50}, {0.5, 0.5}},
        {{0, 100}, {0, 1}},
        {{70, 30}, {0.7, 0.3}},
        {{60, 0, 40}, {0.6, 0, 0.4}},
        {{0, 0}, {0, 1}},  // nothing to weigh: the last index
        {{}, {1}},         // empty list: index 0
    };
    // The standard deviation of a share over 20000 draws is at most sqrt(0.25 / 20000), about
    // 0.0035, so the tolerance of 0.02 is more than five of them.
    const int draws = 20000;
    for (const Case& c : cases) {
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) ++counts[manager->GetIndexRandom(c.weights)];
        // Reading a missing key of the map gives 0, so an index that was never drawn is checked as
        // well, such as the middle one of {60, 0, 40}.
        for (size_t i = 0; i < c.share.size(); ++i)
            EXPECT_NEAR(counts[static_cast<int>(i)] / double(draws), c.share[i], 0.02) << "index " << i;
    }
}

TEST_F(ABTestManagerTest, NewPlayersEnterRunningTestsByTheirShare) {
    struct Case {
        std::vector<ABTestModel> tests;
        std::map<std::string, double> share;  // "" = in no test
    };
    // Below 100 in total, the rest of the players stay out: 30 leaves 0.7. Above it nobody stays
    // out and the shares are scaled by the sum, so 60 and 70 become 60/130 and 70/130. Tests in
    // STOP or FOCUS take no new players, which leaves only B's 20 in the last row.
    const Case cases[] = {
        {{Model("T", "RUN", 30)}, {{"", 0.7}, {"T", 0.3}}},
        {{Model("A", "RUN", 60), Model("B", "RUN", 70)}, {{"", 0.0}, {"A", 60 / 130.0}, {"B", 70 / 130.0}}},
        {{Model("A", "STOP", 60), Model("B", "RUN", 20), Model("C", "FOCUS", 50)}, {{"", 0.8}, {"B", 0.2}}},
    };
    const int installs = 4000;
    for (const Case& c : cases) {
        std::map<std::string, int> counts;
        for (int i = 0; i < installs; ++i) {
            NewInstall();
            notifications = 0;
            manager->Initialize(&c.tests, true);
            // A player who enters no test causes a notice too. The check also ensures that
            // lastChosen was written by this installation and is not left from the one before.
            ASSERT_EQ(notifications, 1);
            ++counts[lastChosen];
        }
        for (const auto& [name, share] : c.share) EXPECT_NEAR(counts[name] / double(installs), share, 0.03) << name;
    }
}

TEST_F(ABTestManagerTest, AChosenOptionIsStoredAndAnswered) {
    // A user share of 100 and weights {0, 100} leave nothing to chance: the player enters T with
    // option 1.
    const std::vector<ABTestModel> tests = {Model("T", "RUN", 100, {0, 100})};
    manager->Initialize(&tests, true);
    EXPECT_EQ(manager->GetABTestOption("T"), 1);
    EXPECT_EQ(manager->GetABTestData("T"), "data_b");
    EXPECT_EQ(manager->GetABTestOption("other"), -1);
    // The whole model is stored, with the drawn option written into focusOpIdx: it went in as -1
    // and is saved as 1. The comparison is exact, so field order and spacing count.
    EXPECT_EQ(PlayerPrefs::GetString("ABTEST_CURRENT"),
              R"({"abName":"T","listOptName":["opt_a","opt_b"],"listOptData":["data_a","data_b"],)"
              R"("percentOpt":[0,100],"percentUser":100,"state":"RUN","focusOpIdx":1})");
    EXPECT_EQ(PlayerPrefs::GetInt("CHECK_NEW_USER_FOR_AB_TEST", -1), 1);
}

TEST_F(ABTestManagerTest, LaterRunsFollowTheStoredChoiceAsTheTestMoves) {
    // First run: in T with option 1.
    std::vector<ABTestModel> tests = {Model("T", "RUN", 100, {0, 100})};
    manager->Initialize(&tests, true);
    ASSERT_EQ(manager->GetABTestOption("T"), 1);

    struct Case {
        std::string state;
        int focus;
        int option;
        std::string data;
    };
    // The rows are successive launches and their order matters. The last RUN answers 0 rather than
    // 1 only because the FOCUS row before it replaced the stored option.
    const Case cases[] = {
        {"RUN", -1, 1, "data_b"},    // still running: keep the stored option
        {"STOP", 0, -1, ""},         // over: in no test
        {"FOCUS", 0, 0, "data_a"},   // settled: move to its option, stored from now on
        {"RUN", -1, 0, "data_a"},    // the stored choice is now the settled one
    };
    for (const Case& c : cases) {
        // Only the choice in memory is dropped. The preferences stay, as they do between two
        // launches, so the answer has to come from them.
        manager->curABTestModel.reset();
        tests = {Model("T", c.state, 100, {0, 100}, c.focus)};
        notifications = 0;
        manager->Initialize(&tests, /*firebaseOk=*/true);  // not a new player any more
        EXPECT_EQ(notifications, 0);
        EXPECT_EQ(manager->GetABTestOption("T"), c.option) << c.state;
        EXPECT_EQ(manager->GetABTestData("T"), c.data) << c.state;
    }
    // The text still says FOCUS after the final RUN launch, so following a stored choice does not
    // overwrite it with the list's newer state.
    EXPECT_NE(PlayerPrefs::GetString("ABTEST_CURRENT").find(R"("state":"FOCUS","focusOpIdx":0)"), std::string::npos);
}

TEST_F(ABTestManagerTest, WithoutRemoteConfigurationANewPlayerStaysOutForGood) {
    // With a user share of 100 a draw would certainly put the player in T, so an answer of -1
    // shows that no draw took place, not even in the second call, where the configuration is
    // there.
    const std::vector<ABTestModel> tests = {Model("T", "RUN", 100)};
    manager->Initialize(&tests, false);
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(manager->GetABTestOption("T"), -1);
    manager->Initialize(&tests, true);
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(manager->GetABTestOption("T"), -1);
}

TEST_F(ABTestManagerTest, QueriesBeforeInitializeOrWhileDisabled) {
    // The user share is 0, so option 1 can come only from the settled index and not from a draw.
    const std::vector<ABTestModel> tests = {Model("F", "FOCUS", 0, {50, 50}, 1)};
    EXPECT_EQ(manager->GetABTestOption("F"), -1);
    EXPECT_EQ(manager->GetABTestData("F"), "");
    manager->Initialize(&tests, false);
    EXPECT_EQ(manager->GetABTestOption("F"), 1);  // a settled test answers everyone
    // The switch gates the option query alone; the data query goes on answering from the settled
    // test.
    manager->isEnabled = false;
    EXPECT_EQ(manager->GetABTestOption("F"), -1);
    EXPECT_EQ(manager->GetABTestData("F"), "data_b");
}

TEST_F(ABTestManagerTest, BadStoredChoiceOrStateNames) {
    // Marks the player as already seen, so Initialize reads the stored choice instead of drawing a
    // new one. That text has a string where percentUser needs a number, and the failed parse
    // leaves the player in no test.
    PlayerPrefs::SetInt("CHECK_NEW_USER_FOR_AB_TEST", 1);
    PlayerPrefs::SetString("ABTEST_CURRENT", R"({"abName":"T","percentUser":"x"})");
    std::vector<ABTestModel> tests = {Model("T", "RUN", 100)};
    manager->Initialize(&tests, true);
    EXPECT_TRUE(Logged(LogLevel::Error, "[ABTest] parse Json ABTEST_CURRENT error"));
    EXPECT_EQ(manager->GetABTestOption("T"), -1);

    // State names must match exactly, case included. Both "Running" and "focus" fall back to STOP,
    // which keeps a misspelt test from taking players.
    ABTestModel odd = Model("T", "Running", 100);
    EXPECT_EQ(odd.GetState(), ABTestState::STOP);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Running undefined"));
    ABTestModel exact = Model("T", "focus", 100);
    EXPECT_EQ(exact.GetState(), ABTestState::STOP);
}

TEST_F(ABTestManagerTest, AnOptionBeyondTheNamesIsStoredWithoutNotice) {
    // Three weights but only two names: the draw is certain to give index 2, which has no name to
    // report. The choice is still saved, but listeners hear nothing.
    ABTestModel t = Model("T", "RUN", 100, {0, 0, 100});
    const std::vector<ABTestModel> tests = {t};
    manager->Initialize(&tests, true);
    EXPECT_TRUE(Logged(LogLevel::Info, "[ABTest] EventName error"));
    EXPECT_EQ(notifications, 0);
    EXPECT_NE(PlayerPrefs::GetString("ABTEST_CURRENT").find(R"("focusOpIdx":2)"), std::string::npos);
}

TEST_F(ABTestManagerTest, OnlyTheFirstComponentRegisters) {
    EXPECT_EQ(ABTestManagerBase::instance(), manager);
    // The later component is neither destroyed nor made the instance; it only logs the message.
    auto* second = GameObject::Create("ABTestManager2")->AddComponent<ABTestManagerBase>();
    EXPECT_TRUE(Logged(LogLevel::Info, "[ABTest] Must have only 1 instance!"));
    EXPECT_EQ(ABTestManagerBase::instance(), manager);
    EXPECT_TRUE(second->IsAlive());
}

}  // namespace
