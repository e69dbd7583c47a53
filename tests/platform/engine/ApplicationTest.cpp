/*
 * Checks process-wide engine services without an engine fixture: the application's language,
 * pause, focus and link handling, the main-thread queue and the data folder override. Listeners,
 * the link opener, queued work and the override outlive a single test, so the tests remove what
 * they registered or start from an emptied queue. The bodies use EXPECT checks, which carry on
 * after a failure and so still reach that clean-up.
 */
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/MainThread.h"
#include "support/TempDir.h"

// Letter case, encoding and the part after @ make no difference: VI-vn gives Vietnamese and
// de_DE@euro gives German. The region counts for Chinese, where TW and CN pick the script and a
// bare zh stays plain Chinese.
TEST(Application, LanguageFromLocale) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"de_DE@euro", SystemLanguage::German},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"VI-vn", SystemLanguage::Vietnamese},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
    // The numeric values are pinned too, so an enumerator inserted ahead of either one fails here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Hungarian), 18);
}

TEST(Application, BackgroundAndForegroundEventsInOrder) {
    std::vector<std::string> seen;
    const int a = Application::AddPauseListener([&](bool p) { seen.push_back(p ? "pause" : "unpause"); });
    const int b = Application::AddFocusListener([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    Application::SendToBackground();
    Application::SendToBackground();  // already there: nothing new
    EXPECT_TRUE(Application::isPaused());
    Application::BringToForeground();
    // One call removes both kinds of listener, so ids must not repeat across the two: removing a
    // has to leave b in place, which the last "blur" shows.
    Application::RemoveListener(a);
    Application::SendToBackground();
    Application::RemoveListener(b);
    Application::BringToForeground();
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "unpause", "focus", "blur"}));
}

TEST(Application, OpenURLHandsOnlyPlainWebAddressesToTheSystem) {
    struct Case {
        std::string url;
        bool opened;
    };
    using namespace std::string_literals;
    // The s suffix on the NUL case keeps the bytes after the NUL; a plain literal would stop at
    // ".../a", an address that does open.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.courtside.tennis", true},
        {"HTTP://Example.com", true},
        {"http://127.0.0.1:8080/a%20b?x=1&y=(2)#top", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https:example.com", false},  // not absolute
        {"https:///path", false},      // no host
        {"http://:80/", false},
        {"http://user@/x", false},
        {"https://example.com/ a", false},
        {"https://example.com/app\n--flag", false},
        {"https://example.com/app\r", false},
        {"https://example.com/a\tb", false},
        {"https://example.com/a\x7f", false},
        {"https://example.com/a\0b"s, false},
        {"https://example.com/\xe2\x80\xa8x", false},  // a line separator, UTF-8
        {"https://example.com/a\\b", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/<script>", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.url));
        std::vector<std::string> opened;
        Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
        Application::OpenURL(c.url);
        // The opener holds a reference to this pass's vector, so it is taken out before the vector
        // goes.
        Application::SetUrlOpener(nullptr);
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(Application::lastOpenedURL(), c.url) << "every call is recorded";
    }
}

TEST(MainThread, DrainRunsWhatWasQueuedAndSurvivesAThrow) {
    // The queue is shared by the whole process; leftovers from another test would run in the first
    // Drain.
    MainThread::Clear();
    std::vector<int> order;
    MainThread::Post([&] {
        order.push_back(1);
        MainThread::Post([&] { order.push_back(3); });  // posted while draining: next frame
    });
    MainThread::Post([] { throw std::runtime_error("boom"); });
    MainThread::Post([&] { order.push_back(2); });
    MainThread::Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    MainThread::Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // Zero also shows that the task that threw was dropped, not kept for another try.
    EXPECT_EQ(MainThread::PendingCount(), 0u);
}

TEST(DataFolder, OverrideIsCreatedOnDemand) {
    TempDir dir;
    const auto target = dir / "nested" / "data";
    DataFolder::SetOverride(target);
    EXPECT_EQ(DataFolder::File("prefs.db"), target / "prefs.db");
    EXPECT_TRUE(std::filesystem::is_directory(target));
    // Left set, the override would still apply to whatever test runs next.
    DataFolder::SetOverride(std::nullopt);
}
