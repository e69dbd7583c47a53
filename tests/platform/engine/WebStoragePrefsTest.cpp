// The browser's preference store against a stand-in for localStorage with a quota: what is
// stored is never lost (a bad value, a full store, an unreadable copy), and tabs sharing the
// store never overwrite each other's newer writes.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/web/WebStoragePrefsBackend.h"

namespace {
// One origin's storage, shared by every tab; a quota in characters over keys and values.
struct Origin {
    std::map<std::string, std::string> items;
    size_t quota = 5'000'000;
    bool refuseReads = false;

    size_t Used() const {
        size_t n = 0;
        for (const auto& [k, v] : items) n += k.size() + v.size();
        return n;
    }
    // Fills what is left with other data, as another page of the site would.
    void Fill() {
        const size_t used = Used();
        if (used + 6 < quota) items["filler"] = std::string(quota - used - 6, 'x');
    }
};

class Area final : public WebStorageArea {
public:
    explicit Area(Origin& o) : o_(o) {}
    bool Get(const std::string& key, std::optional<std::string>* value) override {
        if (o_.refuseReads) return false;
        auto it = o_.items.find(key);
        if (it == o_.items.end()) value->reset();
        else *value = it->second;
        return true;
    }
    bool Set(const std::string& key, const std::string& value) override {
        auto it = o_.items.find(key);
        const size_t old = it == o_.items.end() ? 0 : key.size() + it->second.size();
        if (o_.Used() - old + key.size() + value.size() > o_.quota) return false;
        o_.items[key] = value;
        return true;
    }
    bool Remove(const std::string& key) override {
        o_.items.erase(key);
        return true;
    }
    bool Copy(const std::string& from, const std::string& to) override {
        auto it = o_.items.find(from);
        return it != o_.items.end() && Set(to, std::string(it->second));
    }

private:
    Origin& o_;
};

struct Tab {
    explicit Tab(Origin& o) : backend(std::make_unique<Area>(o), {.onStale = [this] { ++staleCalls; }}) {
        values = backend.LoadAll();
    }
    bool Save(std::vector<PrefChange> changes) { return backend.Apply(false, changes); }
    WebStoragePrefsBackend backend;
    std::map<std::string, PrefValue> values;
    int staleCalls = 0;
};

const std::string kKey = WebStoragePrefsBackend::kDefaultKey;

std::vector<std::string> BrokenCopies(const Origin& o) {
    std::vector<std::string> out;
    for (const auto& [k, v] : o.items)
        if (k.rfind(kKey + ".broken-", 0) == 0) out.push_back(v);
    return out;
}

class WebStoragePrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::ClearCaptured(); }
    void TearDown() override { PlayerPrefs::UseMemory(); }
    Origin origin;
};
}  // namespace

TEST_F(WebStoragePrefsTest, EveryValueTheGameStoresComesBackAsItWas) {
    {
        Tab tab(origin);
        ASSERT_TRUE(tab.Save({{"i", 7}, {"f", 0.25f}, {"s", std::string("caf\xc3\xa9 \"q\"")},
                              {"wide", std::int64_t{1} << 40}, {"blob", PrefBlob{0, 255, 7}}}));
    }
    Tab again(origin);
    EXPECT_EQ(again.values.at("i"), PrefValue(7));
    EXPECT_EQ(again.values.at("f"), PrefValue(0.25f));
    EXPECT_EQ(again.values.at("s"), PrefValue(std::string("caf\xc3\xa9 \"q\"")));
    EXPECT_EQ(again.values.at("wide"), PrefValue(std::int64_t{1} << 40));
    EXPECT_EQ(again.values.at("blob"), PrefValue(PrefBlob{0, 255, 7}));
}

// One value of a form this build cannot read: the rest of the store loads, and the odd value is
// written back as it was until the game itself sets that key.
TEST_F(WebStoragePrefsTest, AValueThatCannotBeReadKeepsTheRestAndIsItselfKept) {
    for (const char* odd : {R"({"i":"3"})", R"({"x":1})", "5", R"({"i":1,"s":"a"})", R"({"b":[300]})", R"({"f":"0.5"})"}) {
        SCOPED_TRACE(odd);
        origin.items.clear();
        origin.items[kKey] = std::string(R"({"EnableMusic":)") + odd + R"(,"USER_DATA_PREF":{"s":"{\"GameSelected\":\"cat_2\"}"},"USER_PLAYED_COUNT":{"i":7}})";
        Tab tab(origin);
        EXPECT_EQ(tab.values.size(), 2u);
        EXPECT_EQ(tab.values.at("USER_PLAYED_COUNT"), PrefValue(7));
        EXPECT_EQ(tab.values.at("USER_DATA_PREF"), PrefValue(std::string(R"({"GameSelected":"cat_2"})")));
        EXPECT_TRUE(BrokenCopies(origin).empty());

        ASSERT_TRUE(tab.Save({{"USER_PLAYED_COUNT", 8}}));
        auto stored = ParseJson(origin.items.at(kKey));
        ASSERT_TRUE(stored);
        EXPECT_EQ((*stored)["EnableMusic"], *ParseJson(odd)) << "the odd value was dropped";
        EXPECT_EQ((*stored)["USER_PLAYED_COUNT"], Json({{"i", 8}}));

        ASSERT_TRUE(tab.Save({{"EnableMusic", 1}}));
        EXPECT_EQ((*ParseJson(origin.items.at(kKey)))["EnableMusic"], Json({{"i", 1}}));
    }
}

TEST_F(WebStoragePrefsTest, AnUnreadableCopyIsMovedAsideAndNeverWrittenOverWhenThereIsNoRoomForIt) {
    struct Case {
        const char* name;
        std::string text;
        bool room;  // enough room left to keep a copy aside
    };
    const Case cases[] = {
        {"not JSON", "{\"USER_PLAYED_COUNT\": {\"i\": 7", true},
        {"an array", "[1,2]", true},
        // what the page hands over for a stored lone surrogate: its three bytes, not UTF-8
        {"a lone surrogate", "{\"USER_DATA_PREF\": {\"s\": \"\xED\xA0\x80\"}}", true},
        {"no room for a copy", "{" + std::string(1'500'000, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        origin.items.clear();
        origin.items[kKey] = c.text;
        if (!c.room) origin.items["other"] = std::string(2'500'000, 'o');
        PlayerPrefs::UseBackend(std::make_unique<WebStoragePrefsBackend>(std::make_unique<Area>(origin),
                                                                         WebStoragePrefsBackend::Options{}));
        EXPECT_FALSE(PlayerPrefs::HasKey("USER_PLAYED_COUNT"));
        EXPECT_EQ(PlayerPrefs::SavingBlocked(), !c.room) << "the player is told only while nothing can be saved";
        PlayerPrefs::SetInt("USER_PLAYED_COUNT", 1);
        EXPECT_EQ(PlayerPrefs::Save(), c.room);
        if (c.room) {
            EXPECT_TRUE(BrokenCopies(origin) == std::vector<std::string>{c.text});
            EXPECT_EQ(origin.items.at(kKey), R"({"USER_PLAYED_COUNT":{"i":1}})");
            continue;
        }
        EXPECT_TRUE(origin.items.at(kKey) == c.text) << "a copy that could not be kept aside was written over";
        EXPECT_TRUE(PlayerPrefs::SavingBlocked());
        // Room again: the copy goes aside and the progress kept in memory is saved.
        origin.items.erase("other");
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(BrokenCopies(origin) == std::vector<std::string>{c.text});
        EXPECT_EQ(origin.items.at(kKey), R"({"USER_PLAYED_COUNT":{"i":1}})");
        EXPECT_FALSE(PlayerPrefs::SavingBlocked());
    }
}

TEST_F(WebStoragePrefsTest, AFullStoreAtLaunchIsReadAndSavedOnceThereIsRoom) {
    const std::string stored = R"({"USER_DATA_PREF":{"s":"{\"GameSelected\":\"cat_2\"}"},"USER_PLAYED_COUNT":{"i":7}})";
    origin.items[kKey] = stored;
    origin.Fill();
    PlayerPrefs::UseBackend(std::make_unique<WebStoragePrefsBackend>(std::make_unique<Area>(origin),
                                                                     WebStoragePrefsBackend::Options{}));
    EXPECT_EQ(PlayerPrefs::GetInt("USER_PLAYED_COUNT"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("USER_DATA_PREF"), R"({"GameSelected":"cat_2"})");
    EXPECT_TRUE(PlayerPrefs::SavingBlocked()) << "the save notice is up from the start";

    PlayerPrefs::SetString("USER_DATA_PREF", R"({"GameSelected":"cat_3","More":"progress"})");
    PlayerPrefs::SetInt("USER_PLAYED_COUNT", 8);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(origin.items.at(kKey), stored);
    EXPECT_TRUE(PlayerPrefs::SavingBlocked());

    origin.items.erase("filler");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::SavingBlocked());
    EXPECT_NE(origin.items.at(kKey).find(R"("USER_PLAYED_COUNT":{"i":8})"), std::string::npos);
}

TEST_F(WebStoragePrefsTest, WithoutStorageProgressStaysInMemoryWithTheNoticeUp) {
    PlayerPrefs::UseBackend(std::make_unique<WebStoragePrefsBackend>(nullptr, WebStoragePrefsBackend::Options{}));
    EXPECT_TRUE(PlayerPrefs::SavingBlocked());
    PlayerPrefs::SetInt("USER_PLAYED_COUNT", 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("USER_PLAYED_COUNT"), 3);
    EXPECT_FALSE(PlayerPrefs::ChangedElsewhere());
}

TEST_F(WebStoragePrefsTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    origin.items[kKey] = R"({"USER_PLAYED_COUNT":{"i":7}})";
    origin.refuseReads = true;
    Tab tab(origin);
    EXPECT_TRUE(tab.values.empty());
    EXPECT_FALSE(tab.backend.CanWrite());
    EXPECT_FALSE(tab.Save({{"USER_PLAYED_COUNT", 1}}));
    // Readable later: the keys this run never saw stay as stored.
    origin.refuseReads = false;
    EXPECT_FALSE(tab.Save({{"USER_PLAYED_COUNT", 1}}));
    EXPECT_TRUE(tab.Save({{"EnableMusic", 0}}));
    EXPECT_EQ(origin.items.at(kKey), R"({"EnableMusic":{"i":0},"USER_PLAYED_COUNT":{"i":7}})");
}

// Two tabs opened on the same store, playing in turn: each save merges key by key, and a tab
// whose copy is older than a key it writes is refused and told to reload.
TEST_F(WebStoragePrefsTest, TabsNeverOverwriteWhatAnotherWroteSinceTheyRead) {
    origin.items[kKey] = R"({"USER_DATA_PREF":{"s":"old"},"USER_PLAYED_COUNT":{"i":1}})";
    Tab a(origin), b(origin);
    EXPECT_FALSE(b.backend.ChangedElsewhere());

    ASSERT_TRUE(a.Save({{"USER_DATA_PREF", std::string("a played")}, {"USER_PLAYED_COUNT", 2}}));
    EXPECT_TRUE(b.backend.ChangedElsewhere());
    EXPECT_FALSE(a.backend.ChangedElsewhere());

    // The stale tab hiding: its forced save of an unchanged profile and a key of its own merge in.
    ASSERT_TRUE(b.Save({{"USER_DATA_PREF", std::string("old")}, {"EnableMusic", 0}}));
    EXPECT_EQ(origin.items.at(kKey),
              R"({"EnableMusic":{"i":0},"USER_DATA_PREF":{"s":"a played"},"USER_PLAYED_COUNT":{"i":2}})");
    EXPECT_TRUE(b.backend.ChangedElsewhere()) << "b has still not seen a's game";
    EXPECT_EQ(b.staleCalls, 0);

    // The stale tab's own game: refused whole, and the page is told.
    const std::string before = origin.items.at(kKey);
    EXPECT_FALSE(b.Save({{"USER_DATA_PREF", std::string("b played")}, {"USER_PLAYED_COUNT", 2}, {"other", 1}}));
    EXPECT_EQ(origin.items.at(kKey), before);
    EXPECT_EQ(b.staleCalls, 1);

    // Reloaded, b goes on from the newest copy, and then a is the one behind.
    Tab b2(origin);
    ASSERT_TRUE(b2.Save({{"USER_DATA_PREF", std::string("b played")}, {"USER_PLAYED_COUNT", 3}}));
    EXPECT_TRUE(a.backend.ChangedElsewhere());
    EXPECT_FALSE(a.Save({{"USER_PLAYED_COUNT", 3}, {"USER_DATA_PREF", std::string("a again")}}));
    EXPECT_EQ(a.staleCalls, 1);
    Tab a2(origin);
    EXPECT_EQ(a2.values.at("USER_PLAYED_COUNT"), PrefValue(3));
    EXPECT_EQ(a2.values.at("USER_DATA_PREF"), PrefValue(std::string("b played")));
}

// Clearing everything (the debug panel) wins over other tabs and needs no room.
TEST_F(WebStoragePrefsTest, ClearingRemovesTheStoreEvenWhenFull) {
    origin.items[kKey] = R"({"USER_PLAYED_COUNT":{"i":7}})";
    Tab a(origin), b(origin);
    ASSERT_TRUE(a.Save({{"USER_PLAYED_COUNT", 8}}));
    origin.Fill();
    EXPECT_TRUE(b.backend.Apply(true, {}));
    EXPECT_EQ(origin.items.count(kKey), 0u);
    EXPECT_FALSE(b.backend.ChangedElsewhere());
}

// Totals every tab adds to (the ad revenue): each adds to the stored one, and no save is refused.
TEST_F(WebStoragePrefsTest, TabsAddingToOneTotalEachBuildOnTheStoredOne) {
    const std::string total = "revenueAdbanner";
    Tab a(origin), b(origin);
    auto addTo = [&](Tab& tab, float amount) {
        std::optional<PrefValue> stored;
        EXPECT_TRUE(tab.backend.Reread(total, &stored));
        const float now = stored ? std::get<float>(*stored) : 0.f;
        return tab.Save({{total, now + amount}});
    };
    ASSERT_TRUE(addTo(a, 1.f));
    ASSERT_TRUE(addTo(b, 2.f));
    ASSERT_TRUE(addTo(a, 4.f));
    EXPECT_EQ(Tab(origin).values.at(total), PrefValue(7.f));
    EXPECT_EQ(a.staleCalls + b.staleCalls, 0);
    // Without reading first, the tab that has not seen the newest total is refused, as ever.
    EXPECT_FALSE(b.Save({{total, 2.5f}}));
}
