// Country and world-time lookup against a loopback geolocation and world-time server.
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/Settings.h"
#include "services/ISystemLanguageExtensions.h"
#include "services/LocationService.h"
#include "support/EngineFixture.h"

namespace {
using namespace std::chrono;

// Runs LocationService against an HTTP server on a thread of the test process and checks what it
// asks for and what it keeps. SetUp points both base addresses at that server and sets a Japanese
// locale, so a fallback to the language (JP) can be told from a located country (DE). A test sets
// the answers in location and time, creates the service, runs frames until Settle finds no request
// in flight, then inspects the service and the recorded paths. The plain tests at the end check
// date parsing and the language to country table.
const char* kBerlin = R"({"status":"success","country":"Germany","countryCode":"DE","timezone":"Europe/Berlin"})";
// Both fields name the same instant, once in UTC and once in Berlin summer time.
const char* kBerlinTime = R"({"utc_datetime":"2024-05-01T10:20:30.250000+00:00","datetime":"2024-05-01T12:20:30.250000+02:00"})";

struct Answer {
    int status = 200;
    std::string body;
};

// Two threads meet here: the test runs the frames while the server thread calls Serve. The tests
// replace location and time only when no request is in flight, because those writes take no lock.
class LocationServiceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The value is copied because the setenv in the next step may invalidate the pointer. An
        // unset variable leaves savedLocale empty, and TearDown then unsets it again.
        if (const char* v = std::getenv("LC_ALL")) savedLocale = v;
        SetLocale("ja_JP.UTF-8");
        // The handlers hold a reference to the member, not a copy, so a test changes the next
        // reply by assigning to location or time.
        server.Get(R"(/json.*)", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, location, res); });
        server.Get(R"(/api/timezone/.*)", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, time, res); });
        // Each connection closes after one request, so no idle connection keeps a server worker
        // busy when stop is called.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // This call blocks until stop, so it needs a thread of its own.
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(milliseconds(1));
        // The old values have to be read before the overrides below, or TearDown would restore the
        // test addresses.
        for (const char* key : {"geolocation_base_url", "world_time_base_url"}) saved.emplace_back(key, Settings::GetString(key));
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        ASSERT_EQ(Settings::Override("geolocation_base_url", base), "");
        // The address ends in a slash here, and the path checked in LocatedCountryAndWorldTime
        // shows that it is not doubled. Override returns an empty string on success.
        ASSERT_EQ(Settings::Override("world_time_base_url", base + "/"), "");
    }
    void TearDown() override {
        Engine::Reset();  // no request outlives the server
        WebRequest::AbortAll();
        // Stopping makes listen_after_bind return; without that the join would wait forever. The
        // joinable check covers a SetUp that failed before the thread began.
        server.stop();
        if (serverThread.joinable()) serverThread.join();
        for (auto& [key, value] : saved) Settings::Override(key, value);
        if (savedLocale) setenv("LC_ALL", savedLocale->c_str(), 1);
        else unsetenv("LC_ALL");
        EngineFixture::TearDown();
    }

    static void SetLocale(const char* locale) { setenv("LC_ALL", locale, 1); }

    // Runs on the server's side. The path is recorded whatever the status of the answer, so failed
    // lookups are counted as well.
    void Serve(const httplib::Request& req, const Answer& answer, httplib::Response& res) {
        std::lock_guard lock(mutex);
        paths.push_back(req.path);
        res.status = answer.status;
        res.set_content(answer.body, "application/json");
    }
    // Returns a copy made under the lock, so callers can go through it while the server adds more.
    std::vector<std::string> Paths() {
        std::lock_guard lock(mutex);
        return paths;
    }
    // Counts paths that begin with the prefix. It locks through Paths, so it must not be called
    // with the mutex already held.
    int Count(const std::string& prefix) {
        int n = 0;
        for (const std::string& p : Paths()) n += p.rfind(prefix, 0) == 0;
        return n;
    }

    // The service as the boot scene makes it; its first lookup starts on its first frame.
    LocationService* Start(const std::string& functionName = "") {
        auto* s = GameObject::Create("LocationService")->AddComponent<LocationService>();
        // Has to be set before the frame below, in which the first lookup builds its address.
        s->functionName = functionName;
        service = Ref<LocationService>(s);
        RunFrames(1);
        return s;
    }

    // Frames until no request is in flight (bounded in wall time: the server is real).
    bool Settle() {
        // A frame runs before the count is first read, so a request started in that frame is
        // waited for too. The short sleep gives the server thread time to answer.
        const auto start = steady_clock::now();
        do {
            RunFrames(1);
            std::this_thread::sleep_for(milliseconds(1));
        } while (WebRequest::ActiveCount() > 0 && steady_clock::now() - start < seconds(10));
        RunFrames(2);  // completions, and a lookup they start
        // A finished location lookup starts the world-time request in these frames, so the wait
        // begins again for that one.
        if (WebRequest::ActiveCount() > 0) return Settle();
        return true;
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::mutex mutex;
    std::vector<std::string> paths;
    Answer location{200, kBerlin};
    Answer time{200, kBerlinTime};
    Ref<LocationService> service;
    std::vector<std::pair<std::string, std::string>> saved;
    std::optional<std::string> savedLocale;
};

TEST_F(LocationServiceTest, LocatedCountryAndWorldTime) {
    int completed = 0;
    auto* s = GameObject::Create("LocationService")->AddComponent<LocationService>();
    // Start is not used here because the callback must be in place before the first frame.
    s->OnGetWorldTimeCompletedAction = [&] { ++completed; };
    RunFrames(1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(s->isInit);
    EXPECT_EQ(s->GetCountryCode(), "DE");
    EXPECT_EQ(s->timezone, "Europe/Berlin");
    // The code from the locale is kept beside the located one, not replaced by it.
    EXPECT_EQ(s->languageCountryCode, "JP");
    ASSERT_TRUE(s->isWorldTimeSuccess);
    ASSERT_TRUE(s->CurWorldTime());
    // The expected moment is in UTC, so it is 10:20, not the 12:20 shown on Berlin clocks.
    EXPECT_EQ(*s->CurWorldTime(), sys_days(2024y / May / 1) + 10h + 20min + 30s + 250ms);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s->OnGetWorldTimeCompletedAction);  // cleared after the first time
    // The order matters: the second address is built from the zone in the first answer.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/json", "/api/timezone/Europe/Berlin"}));

    s->RefeshLocation();  // nothing missing: nothing asked
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Paths().size(), 2u);
}

TEST_F(LocationServiceTest, OfflineFallsBackToTheSystemLanguage) {
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    struct Case {
        const char* locale;
        const char* code;
    };
    // The first two locales give the country of their language. An unknown language and the C
    // locale both end at US.
    for (const Case& c : {Case{"ja_JP.UTF-8", "JP"}, Case{"vi_VN", "VN"}, Case{"xx_YY", "US"}, Case{"C", "US"}}) {
        SetLocale(c.locale);
        LocationService* s = Start();
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(s->isInit) << c.locale;
        EXPECT_EQ(s->GetCountryCode(), c.code) << c.locale;
        EXPECT_FALSE(s->CurWorldTime()) << c.locale;
        // Destroyed at once, so that this service takes no part in the frames of the next case.
        Object::DestroyImmediate(s->gameObject());
    }
    Application::SetReachabilityOverride(std::nullopt);
    EXPECT_TRUE(Paths().empty());
    EXPECT_TRUE(Logged(LogLevel::Info, "RefeshLocation1:: US"));
}

TEST_F(LocationServiceTest, UnsuccessfulAnswersLeaveTheLocationToAskAgain) {
    struct Case {
        Answer answer;
        const char* why;
    };
    // The last entry has a perfectly good body, so it fails only if the HTTP status is looked at
    // too. The second shows that the status text must match in case.
    const Case cases[] = {
        {{200, R"({"status":"fail","message":"private range"})"}, "status fail"},
        {{200, R"({"status":"Success","countryCode":"DE","timezone":"Europe/Berlin"})"}, "status differs in case"},
        {{200, R"({"countryCode":"DE","timezone":"Europe/Berlin"})"}, "no status"},
        {{200, "<html>rate limited</html>"}, "not JSON"},
        {{200, R"(["success"])"}, "not an object"},
        {{200, ""}, "empty"},
        {{503, kBerlin}, "server error"},
    };
    for (const Case& c : cases) {
        location = c.answer;
        LocationService* s = Start();
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(s->isInit) << c.why;
        EXPECT_EQ(s->countryCode, "JP") << c.why;
        // No time is asked for even where the refused answer named a zone.
        EXPECT_EQ(Count("/api/timezone/"), 0) << c.why;

        location = {200, kBerlin};
        // The same object recovers: once a good answer is served, a refresh completes the lookup.
        s->RefeshLocation();
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(s->isInit) << c.why;
        EXPECT_EQ(s->GetCountryCode(), "DE") << c.why;
        Object::DestroyImmediate(s->gameObject());
        // Taken last in the loop body, after every call to Count, and released before the next
        // service makes its request.
        std::lock_guard lock(mutex);
        paths.clear();
    }
    EXPECT_TRUE(Logged(LogLevel::Error, "GetLocation error:: "));
}

TEST_F(LocationServiceTest, AfterAFailedTimeOnlyTheTimeIsAskedAgain) {
    // In turn: a good body with a server error, text that is no date, a number in place of text,
    // and JSON that is cut short.
    for (Answer bad : {Answer{500, kBerlinTime}, Answer{200, R"({"utc_datetime":"yesterday"})"},
                       Answer{200, R"({"utc_datetime":12})"}, Answer{200, "{"}}) {
        time = bad;
        int completed = 0;
        auto* s = GameObject::Create("LocationService")->AddComponent<LocationService>();
        s->OnGetWorldTimeCompletedAction = [&] { ++completed; };
        RunFrames(1);
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(s->isInit) << bad.body;
        EXPECT_FALSE(s->isWorldTimeSuccess) << bad.body;
        EXPECT_FALSE(s->CurWorldTime()) << bad.body;
        EXPECT_EQ(completed, 0);

        time = {200, kBerlinTime};
        s->RefeshLocation();
        ASSERT_TRUE(Settle());
        // The country was already found, so the refresh skips that lookup. The time was asked
        // twice, once for the failure and once for the retry.
        EXPECT_EQ(Count("/json"), 1) << bad.body;
        EXPECT_EQ(Count("/api/timezone/Europe/Berlin"), 2) << bad.body;
        EXPECT_TRUE(s->CurWorldTime()) << bad.body;
        EXPECT_EQ(completed, 1);
        // This differs from a first lookup that succeeds, where the callback is empty afterwards.
        EXPECT_TRUE(s->OnGetWorldTimeCompletedAction);  // a retry keeps it
        Object::DestroyImmediate(s->gameObject());
        std::lock_guard lock(mutex);
        paths.clear();
    }
}

TEST_F(LocationServiceTest, FunctionNameIsAppendedToTheLocationAddress) {
    struct Case {
        const char* functionName;
        const char* path;
    };
    for (const Case& c : {Case{"", "/json"}, Case{"/8.8.8.8", "/json/8.8.8.8"}}) {
        // A failed status keeps the world-time request from following, so the recorded list holds
        // just the one path.
        location = {200, R"({"status":"fail"})"};
        LocationService* s = Start(c.functionName);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Paths(), std::vector<std::string>{c.path});
        // The suffix goes into the request only; serverURL stays without it.
        EXPECT_EQ(s->serverURL, "http://127.0.0.1:" + std::to_string(port) + "/json");
        Object::DestroyImmediate(s->gameObject());
        std::lock_guard lock(mutex);
        paths.clear();
    }
}

TEST_F(LocationServiceTest, GetLocationAnswersWithTheCountryOrTheLanguageCode) {
    LocationService* s = Start();
    ASSERT_TRUE(Settle());
    std::vector<std::string> answers;
    // The answers are, in order, a country, a failure that falls back to the language, and a code
    // of the wrong type. Settling inside the loop keeps each reply paired with its own call.
    for (Answer a : {Answer{200, R"({"status":"success","countryCode":"FR"})"}, Answer{200, R"({"status":"fail"})"},
                     Answer{200, R"({"status":"success","countryCode":["FR"]})"}}) {
        location = a;
        s->GetLocation([&](const std::string& code) { answers.push_back(code); });
        ASSERT_TRUE(Settle());
    }
    // A code that is not text reads as empty.
    EXPECT_EQ(answers, (std::vector<std::string>{"FR", "JP", ""}));
    EXPECT_EQ(s->countryCode, "DE");  // GetLocation leaves the service's own state alone
}

TEST_F(LocationServiceTest, ZoneNamesThatWouldReshapeTheAddressAreNotAsked) {
    // Each name holds something that has a meaning in an address: dots that climb a level, a
    // question mark or hash that ends the path, an at sign, or an empty segment from a doubled or
    // leading slash.
    for (const char* zone : {"../../admin", "Europe/Berlin?x=1", "a@evil.example", "Europe//Berlin", "/etc", "Europe/Berlin#"}) {
        location = {200, std::string(R"({"status":"success","countryCode":"DE","timezone":")") + zone + "\"}"};
        LocationService* s = Start();
        ASSERT_TRUE(Settle());
        // A refused zone costs only the time; the country from the same answer is still accepted.
        EXPECT_TRUE(s->isInit) << zone;
        EXPECT_EQ(Count("/api/"), 0) << zone;
        EXPECT_FALSE(s->isWorldTimeSuccess);
        Object::DestroyImmediate(s->gameObject());
    }
    // Names with three parts, a plus sign, hyphens or no slash at all must still pass.
    for (const char* zone : {"America/Argentina/Buenos_Aires", "Etc/GMT+3", "UTC", "America/Port-au-Prince"})
        EXPECT_TRUE(LocationService::IsTimeZoneName(zone)) << zone;
}

TEST_F(LocationServiceTest, AnEmptyHostSettingAsksNothingAndReadsAsAFailedLookup) {
    struct Case {
        const char* emptied;
        const char* country;
        bool located;
        size_t requests;
        const char* logged;
    };
    // Without the first address nothing is asked and the language decides. Without the second the
    // country is still located, with one request.
    const Case cases[] = {
        {"geolocation_base_url", "JP", false, 0, "Location lookup not configured"},
        {"world_time_base_url", "DE", true, 1, "World-time lookup not configured"},
    };
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptied);
        // Both addresses are set again for every case, since the case before left one of them
        // empty.
        ASSERT_EQ(Settings::Override("geolocation_base_url", base), "");
        ASSERT_EQ(Settings::Override("world_time_base_url", base), "");
        ASSERT_EQ(Settings::Override(c.emptied, ""), "");
        Debug::ClearCaptured();
        LocationService* s = Start();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(s->isInit, c.located);
        EXPECT_EQ(s->GetCountryCode(), c.country);
        EXPECT_FALSE(s->isWorldTimeSuccess);
        EXPECT_EQ(Paths().size(), c.requests);
        const auto& lines = Debug::Captured();
        // The message must appear exactly once, so a lookup repeated on every frame would fail
        // here.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.find(c.logged) != std::string::npos; }), 1);
        EXPECT_FALSE(Logged(LogLevel::Info, "Error While Sending"));
        Object::DestroyImmediate(s->gameObject());
        std::lock_guard lock(mutex);
        paths.clear();
    }
}

TEST(WorldTimeParse, DateTimes) {
    struct Case {
        const char* text;
        std::optional<WorldTimeData::TimePoint> moment;
    };
    const sys_days may1 = 2024y / May / 1;
    // The offset is taken away to reach UTC: 12:20 at +02:00 is 10:20, and 00:30 at -05:30 is
    // 06:00. Digits past microseconds are cut, not rounded, so .1234567 gives 123456. An offset
    // without its colon, a month of one digit or text after the end gives no value.
    const Case cases[] = {
        {"2024-05-01T10:20:30.250000+00:00", may1 + 10h + 20min + 30s + 250ms},
        {"2024-05-01T12:20:30.25+02:00", may1 + 10h + 20min + 30s + 250ms},
        {"2024-05-01T00:30:00-05:30", may1 + 6h},
        {"2024-05-01T10:20:30Z", may1 + 10h + 20min + 30s},
        {"2024-05-01T10:20:30.1234567Z", may1 + 10h + 20min + 30s + 123456us},
        {"2024-02-29T00:00:00Z", sys_days(2024y / February / 29)},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2024-05-01T24:00:00Z", std::nullopt},
        {"2024-05-01T10:20:30.Z", std::nullopt},
        {"2024-05-01T10:20:30+0200", std::nullopt},
        {"2024-05-01T10:20:30Z trailing", std::nullopt},
        {"2024-5-1T10:20:30Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WorldTimeData::ParseDateTime(c.text), c.moment) << c.text;
}

TEST(CountryCodes, EveryLanguageHasACountry) {
    // Relies on Unknown being the highest value, so the loop passes over every language before it.
    for (int v = 0; v <= static_cast<int>(SystemLanguage::Unknown); ++v)
        EXPECT_EQ(ISystemLanguageExtensions::ToCountryCode(static_cast<SystemLanguage>(v)).size(), 2u) << v;
    struct Case {
        SystemLanguage language;
        const char* code;
    };
    // Some languages map to a country that their name does not suggest, such as Dutch to BE. The
    // bare number 77 must give US.
    for (const Case& c : {Case{SystemLanguage::Bulgarian, "BG"}, Case{SystemLanguage::Czech, "CZ"},
                          Case{SystemLanguage::Faroese, "FO"}, Case{SystemLanguage::Greek, "GR"},
                          Case{SystemLanguage::SerboCroatian, "RS"}, Case{SystemLanguage::Japanese, "JP"},
                          Case{SystemLanguage::Dutch, "BE"}, Case{static_cast<SystemLanguage>(77), "US"}})
        EXPECT_EQ(ISystemLanguageExtensions::ToCountryCode(c.language), c.code) << static_cast<int>(c.language);
}

}  // namespace
