/*
 * Drives the analytics router and reads back what the recorder, the log, the preferences and the
 * data folder hold afterwards. An event passes from the router to up to three sinks, each with its
 * own treatment of names and parameters, and attribution events wait until a ready flag is set. Ad
 * impressions also add to a stored sum per ad format, which is sent when it is large enough or the
 * day has changed. Taking events from the recorder empties it, so a test keeps the batch when it
 * needs several views of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "analytics/AnalyticService.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"
#include "profile/WallClock.h"
#include "support/EngineFixture.h"

namespace {

using M = ANALYTIC_MODULE;

class AnalyticServiceTest : public EngineFixture {
protected:
    // The recorder is cleared so that each test sees only its own events, and the new router
    // starts out not ready for attribution.
    void SetUp() override {
        EngineFixture::SetUp();
        AnalyticsRecorder::Clear();
        router = GameObject::Create("AnalyticService")->AddComponent<AnalyticService>();
    }

    // Events for the other sinks are taken and dropped as well. Where more than one sink matters,
    // take the batch once and filter it with Of().
    static std::vector<RecordedEvent> Taken(const std::string& sink) {
        std::vector<RecordedEvent> out;
        for (auto& e : AnalyticsRecorder::TakeNew())
            if (e.sink == sink) out.push_back(e);
        return out;
    }
    static std::vector<RecordedEvent> Of(const std::vector<RecordedEvent>& events, const std::string& sink,
                                         const std::string& name) {
        std::vector<RecordedEvent> out;
        for (const auto& e : events)
            if (e.sink == sink && e.name == name) out.push_back(e);
        return out;
    }
    // The whole text has to match, so separators at the end of a line are checked too.
    static bool LoggedExactly(LogLevel level, const std::string& text) {
        for (const auto& l : Debug::Captured())
            if (l.level == level && l.text == text) return true;
        return false;
    }

    AnalyticService* router = nullptr;
};

// The sinks receive the event in a fixed order: index 0 is the engine, 1 the analytics back end
// and 2 the attribution service. Only the middle one has spaces and hyphens turned into
// underscores.
TEST_F(AnalyticServiceTest, NamesAreValidatedForTheAnalyticsBackEndOnly) {
    router->IsInitAppFlyerSuccess(true);
    router->LogEvent("win game-3 now", M::ALL);
    const auto events = AnalyticsRecorder::TakeNew();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "win game-3 now");
    EXPECT_EQ(events[1].name, "win_game_3_now");
    EXPECT_EQ(events[2].name, "win game-3 now");
    // Without parameters the attribution service still gets a map.
    EXPECT_EQ(events[2].params, Json::parse(R"({"test":"test"})"));
    EXPECT_TRUE(LoggedExactly(LogLevel::Info, "EventName: win game-3 now | "));
}

TEST_F(AnalyticServiceTest, ParametersAreAdaptedToEachBackEnd) {
    router->IsInitAppFlyerSuccess(true);
    // The values cover one type each: 1 << 40 is 1099511627776, too large for 32 bits, and 0.5 is
    // exact in binary, so it prints without rounding digits.
    const EventParams params{{"count", 3}, {"big", int64_t{1} << 40}, {"ratio", 0.5f},
                             {"who", "cat"}, {"gone", nullptr}, {"my key", true}};
    router->LogEvent("ev", params, M::ALL);
    const auto events = AnalyticsRecorder::TakeNew();
    ASSERT_EQ(events.size(), 3u);
    // Comparing dumped text checks member order and quoting along with the values. The engine sink
    // gets everything unchanged, including the null and the key with a space.
    EXPECT_EQ(events[0].params.dump(),
              R"({"count":3,"big":1099511627776,"ratio":0.5,"who":"cat","gone":null,"my key":true})");
    // The back end: integers and doubles typed, the rest as text, null dropped, keys validated.
    EXPECT_EQ(events[1].params.dump(), R"({"count":3,"big":1099511627776,"ratio":0.5,"who":"cat","my_key":"True"})");
    EXPECT_TRUE(events[1].params["ratio"].is_number_float());
    EXPECT_TRUE(Logged(LogLevel::Warning, "LogEvent:: Parameter gone is null"));
    // Attribution values are all text, so 3 becomes "3". The null is dropped here too, but the key
    // keeps its space.
    EXPECT_EQ(events[2].params.dump(), R"({"count":"3","big":"1099511627776","ratio":"0.5","who":"cat","my key":"True"})");
    EXPECT_TRUE(LoggedExactly(LogLevel::Info,
                       "EventName: ev | PARA NAME: count - PARA VALUE: 3 ||PARA NAME: big - PARA VALUE: 1099511627776 ||"
                       "PARA NAME: ratio - PARA VALUE: 0.5 ||PARA NAME: who - PARA VALUE: cat ||"
                       "PARA NAME: gone - PARA VALUE: null ||PARA NAME: my key - PARA VALUE: True ||"));
}

TEST_F(AnalyticServiceTest, AttributionEventsWaitForTheReadyFlagAndThenGoOutInOrder) {
    // All three events include attribution among their targets, so all three are queued, though
    // the first and third also go elsewhere at once.
    router->LogEvent("first", EventParams{{"n", 1}}, M::FIREBASE_APPSFLYER);
    router->LogEvent("second", M::APPSFLYER);
    router->LogEvent("third", EventParams{{"n", 3}}, M::ALL);
    // The analytics back end had them at once; the attribution service nothing yet.
    auto early = AnalyticsRecorder::TakeNew();
    EXPECT_EQ(Of(early, "analytics", "first").size(), 1u);
    EXPECT_TRUE(std::none_of(early.begin(), early.end(), [](auto& e) { return e.sink == "attribution"; }));
    EXPECT_EQ(router->appFlyerEventQueueView().size(), 3u);

    // Setting the flag sends the queue by itself; no separate call to resend is needed.
    router->IsInitAppFlyerSuccess(true);
    auto delivered = Taken("attribution");
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].name, "first");
    EXPECT_EQ(delivered[0].params, Json::parse(R"({"n":"1"})"));
    EXPECT_EQ(delivered[1].name, "second");
    EXPECT_EQ(delivered[1].params, Json::parse(R"({"test":"test"})"));
    EXPECT_EQ(delivered[2].name, "third");
    EXPECT_TRUE(router->appFlyerEventQueueView().empty());

    router->LogEvent("later", M::APPSFLYER);
    EXPECT_EQ(Taken("attribution").size(), 1u);
    // Draining by hand while not ready must not loop or lose anything.
    router->IsInitAppFlyerSuccess(false);
    router->LogEvent("held", M::APPSFLYER);
    // With the flag off again the resend finds one held event and must leave exactly that one in
    // the queue.
    router->ReSendEventFailedAppflyerEventQueue();
    EXPECT_EQ(router->appFlyerEventQueueView().size(), 1u);
}

TEST_F(AnalyticServiceTest, KeyValueListsBecomeOneAnalyticsEvent) {
    struct Case {
        std::vector<EventValue> list;
        const char* params;  // nullptr: nothing sent
    };
    // Keys and values alternate. In the first row the empty key loses its 2 and the final "b" has
    // no value, leaving only "a"; in the second the null value drops "b". A key that is not text,
    // or a repeated key, rejects the whole list, while an empty list still sends an event.
    const Case cases[] = {
        {{"a", 1, "", 2, "b"}, R"({"a":1})"},
        {{"a", 1, "b", nullptr, "c", "x"}, R"({"a":1,"c":"x"})"},
        {{}, R"({})"},
        {{"a", 1, 5, 2}, nullptr},
        {{"a", 1, "a", 2}, nullptr},
    };
    for (const Case& c : cases) {
        router->LogNormalAnalyticMultipleKeyValue("x", c.list);
        auto events = AnalyticsRecorder::TakeNew();
        if (!c.params) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].sink, "analytics");
        EXPECT_EQ(events[0].params, Json::parse(c.params));
    }
    // One error for each of the two rejected lists, and none for the rows that merely lose a pair.
    EXPECT_EQ(std::count_if(Debug::Captured().begin(), Debug::Captured().end(), [](const LogLine& l) {
                  return l.level == LogLevel::Error && l.text.starts_with("Something wrong while parsing parameter: ");
              }),
              2);
}

// Builds an impression in which only format, revenue and platform vary; the other fields are fixed
// so that whole records can be compared.
ImpressionData Impression(const std::string& format, double revenue, const std::string& platform = "Applovin") {
    ImpressionData d;
    d.CountryCode = "VN";
    d.AdPlatform = platform;
    d.NetworkName = "HouseNet";
    d.AdUnitIdentifier = "unit-1";
    d.Placement = "";
    d.Revenue = revenue;
    d.AdFormat = format;
    return d;
}

TEST_F(AnalyticServiceTest, RevenueReachesTheThresholdOnTheThirdImpression) {
    ManualWallClock clock(CivilTime::FromFields(2024, 3, 10, 9, 0, 0), std::chrono::hours{7});
    router->IsInitAppFlyerSuccess(true);
    std::vector<RecordedEvent> all;
    for (int i = 0; i < 3; ++i) {
        // The sum goes 0.4, 0.8, 1.2, and only the last is enough to send the threshold event.
        router->SendEvent(Impression("interstitial", 0.4));
        auto batch = AnalyticsRecorder::TakeNew();
        const bool third = i == 2;
        EXPECT_EQ(Of(batch, "analytics", "ad_impression_threshold").size(), third ? 1u : 0u) << i;
        all.insert(all.end(), batch.begin(), batch.end());
        clock.Advance(std::chrono::minutes{30});
    }
    EXPECT_EQ(Of(all, "analytics", "ad_impression").size(), 3u);
    EXPECT_EQ(Of(all, "analytics", "ad_impression_revenue").size(), 3u);
    EXPECT_EQ(Of(all, "attribution", "ad_impression").size(), 3u);
    auto threshold = Of(all, "analytics", "ad_impression_threshold").at(0);
    // The sum is built from values such as 0.4 that binary cannot hold exactly, hence the
    // tolerance.
    EXPECT_NEAR(threshold.params["value"].get<double>(), 1.2, 1e-6);
    EXPECT_EQ(threshold.params["currency"], "USD");
    // Sending the threshold event starts the sum again from zero. The default of -1 shows that the
    // zero was really stored and not merely missing.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("revenueAdinterstitial", -1), 0.f);
    // Written as local time (UTC+7): 10:00 UTC is 17:00 there.
    EXPECT_EQ(PlayerPrefs::GetString("time_login_check_revinterstitial"), "2024-03-10T17:00:00");

    auto revenue = Of(all, "attribution", "ad_revenue");
    ASSERT_EQ(revenue.size(), 3u);
    EXPECT_EQ(revenue[0].params.dump(),
              R"({"monetization_network":"HouseNet","mediation_network":3,"revenue":0.4,"currency":"USD",)"
              R"("ad_unit":"unit-1","country":"VN","placement":"","ad_type":"interstitial"})");
}

TEST_F(AnalyticServiceTest, AdUnitIdsReachTheBackEndsButNotTheLog) {
    // The router is left not ready, which does not matter to the analytics event checked here.
    ImpressionData d = Impression("banner", 0.01);
    d.AdUnitIdentifier = "a1b2c3d4e5f6a7b8";
    router->SendEvent(d);
    auto batch = AnalyticsRecorder::TakeNew();
    ASSERT_FALSE(Of(batch, "analytics", "ad_impression").empty());
    EXPECT_EQ(Of(batch, "analytics", "ad_impression").at(0).params["ad_unit_name"], "a1b2c3d4e5f6a7b8");
    // Searches for the complete id, so a shortened form in the log would still pass.
    for (const LogLine& line : Debug::Captured()) EXPECT_EQ(line.text.find("a1b2c3d4e5f6a7b8"), std::string::npos) << line.text;
}

TEST_F(AnalyticServiceTest, FormatsAccumulateApartAndADayChangeSendsWhatWasCollected) {
    ManualWallClock clock(CivilTime::FromFields(2024, 3, 10, 12, 0, 0));
    // Banners reach 0.7 + 0.4 = 1.1 while the interstitial sum stays at 0.5, which shows that the
    // sums are kept per format.
    router->SendEvent(Impression("banner", 0.7));
    router->SendEvent(Impression("interstitial", 0.5, "Ironsource"));
    router->SendEvent(Impression("banner", 0.4));  // 1.1: threshold for banners only
    auto day1 = AnalyticsRecorder::TakeNew();
    auto thresholds = Of(day1, "analytics", "ad_impression_threshold");
    ASSERT_EQ(thresholds.size(), 1u);
    EXPECT_EQ(thresholds[0].params["ad_format"], "banner");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("revenueAdinterstitial"), 0.5f);
    // The second record belongs to the interstitial, whose platform maps to 2. These revenue
    // records are there although the ready flag was not set, so they do not wait in the queue.
    EXPECT_EQ(Of(day1, "attribution", "ad_revenue")[1].params["mediation_network"], 2);

    router->SendEvent(Impression("banner", 0.1));  // same day, below the threshold
    EXPECT_TRUE(Of(AnalyticsRecorder::TakeNew(), "analytics", "ad_impression_threshold").empty());

    // Just past midnight the banner's last threshold day is over; interstitials never had one.
    clock.Set(CivilTime::FromFields(2024, 3, 11, 0, 0, 1));
    // The banner sum holds 0.1 from the day before, so 0.15 is sent although it is far below the
    // threshold. The interstitial sum grows to 0.6 and stays, since no time was stored for it to
    // compare with.
    router->SendEvent(Impression("banner", 0.05));
    router->SendEvent(Impression("interstitial", 0.1));
    auto day2 = Of(AnalyticsRecorder::TakeNew(), "analytics", "ad_impression_threshold");
    ASSERT_EQ(day2.size(), 1u);
    EXPECT_EQ(day2[0].params["ad_format"], "banner");
    EXPECT_NEAR(day2[0].params["value"].get<double>(), 0.15, 1e-6);
    EXPECT_NEAR(PlayerPrefs::GetFloat("revenueAdinterstitial"), 0.6f, 1e-6);
}

TEST_F(AnalyticServiceTest, AStoredTimeThatDoesNotParseCountsAsADayPassed) {
    ManualWallClock clock(CivilTime::FromFields(2024, 3, 10, 12, 0, 0));
    // A date in another layout cannot be read. The day then counts as over, so even 0.01 is sent,
    // and the stored time is rewritten in the readable layout.
    PlayerPrefs::SetString("time_login_check_revbanner", "10/03/2024 12:00");
    router->SendEvent(Impression("banner", 0.01));
    EXPECT_EQ(Of(AnalyticsRecorder::TakeNew(), "analytics", "ad_impression_threshold").size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString("time_login_check_revbanner"), "2024-03-10T12:00:00");
}

using CheckConditionDay = EngineFixture;

TEST_F(CheckConditionDay, CountsFromTheStartOfTheStoredCalendarDay) {
    ManualWallClock clock(CivilTime::FromFields(2024, 3, 11, 8, 0, 0));
    struct Case {
        const char* stored;
        double maxDays;
        bool passed;
    };
    // The clock stands at 08:00 on 11 March. A time stored late on the 10th counts from that day's
    // midnight, 32 hours ago: more than one day but less than two. One stored on the 9th gives 56
    // hours, which passes two days. Empty text means no day has passed, whereas text that is no
    // valid date, such as 30 February, means one has.
    const Case cases[] = {
        {"", 1, false},
        {"2024-03-11T00:00:00", 1, false},
        {"2024-03-10T23:59:59", 1, true},
        {"2024-03-10T08:00:01", 1, true},
        {"2024-03-10T08:00:01", 2, false},
        {"2024-03-09T23:00:00", 2, true},
        {"2024-02-30T10:00:00", 1, true},
        {"garbage", 1, true},
    };
    for (const Case& c : cases) EXPECT_EQ(AnalyticService::CheckConditionDay(c.stored, c.maxDays), c.passed) << c.stored;
}

}  // namespace

namespace {

TEST_F(AnalyticServiceTest, EachSinkAppendsJsonLinesToItsOwnFile) {
    router->IsInitAppFlyerSuccess(true);
    router->LogEvent("one", EventParams{{"n", 1}}, ANALYTIC_MODULE::ALL);
    router->LogEvent("two", ANALYTIC_MODULE::FIREBASE);
    // Reads the files while the router is still alive, so the lines must have reached the disk by
    // then.
    auto lines = [&](const std::string& sink) {
        std::vector<std::string> out;
        std::ifstream in(dataFolder / ("analytics_" + sink + ".jsonl"));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    // The second event goes to the analytics back end alone, so the other two files hold one line
    // each.
    EXPECT_EQ(lines("engine"), (std::vector<std::string>{R"({"sink":"engine","name":"one","params":{"n":1}})"}));
    EXPECT_EQ(lines("analytics"), (std::vector<std::string>{R"({"sink":"analytics","name":"one","params":{"n":1}})",
                                                            R"({"sink":"analytics","name":"two","params":{}})"}));
    EXPECT_EQ(lines("attribution"), (std::vector<std::string>{R"({"sink":"attribution","name":"one","params":{"n":"1"}})"}));
}

TEST_F(AnalyticServiceTest, TheAttributionIdentifierLastsForTheInstallation) {
    // The identifier is held in static state, so it is dropped first to keep one from an earlier
    // test out of this one.
    Attribution::ResetForTests();
    const std::string id = router->GetAppsFlyerId();
    EXPECT_GE(id.size(), 10u);
    EXPECT_EQ(router->GetAppsFlyerId(), id);
    Attribution::ResetForTests();  // a restart: read back from the data folder
    EXPECT_EQ(router->GetAppsFlyerId(), id);
    // Leaves no identifier in memory for the tests that follow.
    Attribution::ResetForTests();
}

}  // namespace
