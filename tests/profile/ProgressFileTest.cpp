// The progress file: what one copy of the game exports another takes back whole, and a file that
// is off in any way is refused with its reason and leaves the store as it was.
#include <gtest/gtest.h>

#include "platform/engine/Json.h"
#include "profile/ProgressFile.h"
#include "profile/RecordJson.h"
#include "profile/ProfileFixture.h"
#include "support/TempDir.h"

namespace {
// Fields other than the ball keep UserData's defaults, so the text is one the service itself could
// have stored.
std::string ProfileText(const std::string& ball) {
    UserData d;
    d.BallSelected = ball;
    return recordjson::ToText(d);
}

// A store with every kind of value the preference store can hold.
void FillStore() {
    PlayerPrefs::SetString(UserDataService::USER_DATA_PREF, ProfileText("ball_fire"));
    PlayerPrefs::SetInt(UserDataService::USER_PLAYED_COUNT, 12);
    PlayerPrefs::SetFloat("music_volume", 0.25f);
    // The zero byte in front would cut the value short if it were ever handled as a C string, and
    // 0xff is the top of the byte range.
    PlayerPrefs::SetValue("old_blob", PrefBlob{0x00, 0x7f, 0xff});
    // This is 2^53 + 1, the first whole number a double cannot hold; passed through one it would
    // come back as 9007199254740992.
    PlayerPrefs::SetValue("old_wide", std::int64_t{9007199254740993});
    PlayerPrefs::Save();
}

// A valid file with one member of the top level (or one value) replaced.
std::string Edited(const std::string& path, const char* replacement) {
    // Starts from an export of the current store, so FillStore has to run first: both dereferences
    // need a result.
    Json j = *ParseJson(*progressfile::ExportText());
    Json* at = &j;
    std::string rest = path;
    // Each slash steps one object down: "prefs/old_blob" moves at to "prefs" and leaves "old_blob"
    // in rest. A path without a slash stays at the top level.
    for (size_t dot; (dot = rest.find('/')) != std::string::npos; rest = rest.substr(dot + 1)) at = &(*at)[rest.substr(0, dot)];
    // The replacement is parsed as JSON, so "2" gives a number and "\"1\"" a text. A member that
    // does not exist is added, as "extra" is; a null replacement removes the member instead.
    if (replacement) (*at)[rest] = *ParseJson(replacement);
    else at->erase(rest);
    return DumpJson(j);
}

class FailingBackend final : public PlayerPrefsBackend {
public:
    explicit FailingBackend(std::map<std::string, PrefValue> s) : stored(std::move(s)) {}
    std::map<std::string, PrefValue> LoadAll() override { return stored; }
    // Reports failure for any change set and leaves stored alone, so what was loaded stays what is
    // on disk.
    bool Apply(bool, const std::vector<PrefChange>&) override { return false; }
    std::map<std::string, PrefValue> stored;
};
}  // namespace

class ProgressFileTest : public ProfileFixture {};

TEST_F(ProgressFileTest, AnExportedStoreComesBackWhole) {
    FillStore();
    const auto before = PlayerPrefs::Entries();
    const std::string text = *progressfile::ExportText();
    EXPECT_NE(text.find("\"format\":\"courtside-progress\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"9007199254740993\""), std::string::npos) << "wide integers travel as text";

    PlayerPrefs::DeleteAll();
    // A key the file does not have: it would survive an import that merged into the store, and the
    // comparison with before would then fail.
    PlayerPrefs::SetInt("stale_key", 1);
    PlayerPrefs::Save();
    // An empty string means success; any other result is the reason for the refusal.
    ASSERT_EQ(progressfile::ImportText(text), "");
    EXPECT_EQ(PlayerPrefs::Entries(), before) << "the store is the file's, no key more or less";
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    const std::map<std::string, PrefValue> flushed(before.begin(), before.end());
    EXPECT_EQ(store->stored, flushed) << "and it is on disk";
}

TEST_F(ProgressFileTest, ABadFileChangesNothing) {
    FillStore();
    struct Case {
        std::string text;
        const char* reason;
    };
    // Every edited case starts from the same full export and breaks one thing, so the reason found
    // belongs to that fault. The reasons are fragments, looked up inside the whole message.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"format\":\"courtside-progress\"", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {Edited("format", "\"something-else\""), "marker"},
        {Edited("format", nullptr), "marker"},
        {Edited("version", "2"), "version 2"},
        {Edited("version", "\"1\""), "version"},
        {Edited("prefs", "[]"), "no \"prefs\" object"},
        {Edited("extra", "1"), "unknown member \"extra\""},
        {Edited("prefs/USER_PLAYED_COUNT", "12"), "one typed value"},
        {Edited("prefs/USER_PLAYED_COUNT", "{\"int\":1.5}"), "whole number"},
        {Edited("prefs/USER_PLAYED_COUNT", "{\"int\":3,\"float\":3}"), "one typed value"},
        {Edited("prefs/USER_PLAYED_COUNT", "{\"bool\":true}"), "unknown type \"bool\""},
        {Edited("prefs/music_volume", "{\"float\":\"loud\"}"), "not a number"},
        {Edited("prefs/old_blob", "{\"bytes\":\"0g\"}"), "hex"},
        {Edited("prefs/old_wide", "{\"int64\":\"12x\"}"), "whole number as text"},
        {Edited("prefs/USER_DATA_PREF", nullptr), "no profile"},
        {Edited("prefs/USER_DATA_PREF", "{\"int\":5}"), "profile (USER_DATA_PREF) is not a text"},
        {Edited("prefs/USER_DATA_PREF", "{\"string\":\"{broken\"}"), "profile does not read"},
        {Edited("prefs/USER_DATA_PREF", "{\"string\":\"{\\\"BallSelected\\\":7}\"}"), "profile does not read"},
    };
    // Memory and backend are recorded apart, because an import could spoil the entries without
    // flushing them, or leave changes pending that the next Save would write.
    const auto before = PlayerPrefs::Entries();
    const auto onDisk = store->stored;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = progressfile::ImportText(c.text);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(PlayerPrefs::Entries(), before);
        EXPECT_EQ(store->stored, onDisk);
        EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    }
}

TEST_F(ProgressFileTest, AStoreThatRefusesTheWriteKeepsTheOldProgress) {
    FillStore();
    const std::string text = Edited("prefs/USER_PLAYED_COUNT", "{\"int\":99}");
    const auto before = PlayerPrefs::Entries();
    // The new backend is seeded with the same entries, so the switch itself changes nothing that
    // is compared below. From here on the fixture's store is not the backend in use.
    PlayerPrefs::UseBackend(std::make_unique<FailingBackend>(std::map<std::string, PrefValue>(before.begin(), before.end())));
    EXPECT_NE(progressfile::ImportText(text).find("could not be stored"), std::string::npos);
    // The file says 99. The import has to put the old 12 back in memory once the backend has
    // refused the write.
    EXPECT_EQ(PlayerPrefs::GetInt(UserDataService::USER_PLAYED_COUNT), 12);
    EXPECT_EQ(PlayerPrefs::Entries(), before);
}

TEST_F(ProgressFileTest, FilesOnDisk) {
    FillStore();
    TempDir dir;
    ASSERT_EQ(progressfile::ExportTo(dir / "progress.json"), "");
    // No partial file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir / "progress.json.part"));
    // Moves the count away from the exported 12, so that reading 12 again proves it came from the
    // file.
    PlayerPrefs::SetInt(UserDataService::USER_PLAYED_COUNT, 40);
    PlayerPrefs::Save();
    ASSERT_EQ(progressfile::ImportFrom(dir / "progress.json"), "");
    EXPECT_EQ(PlayerPrefs::GetInt(UserDataService::USER_PLAYED_COUNT), 12);
    EXPECT_NE(progressfile::ImportFrom(dir / "missing.json").find("cannot read"), std::string::npos);
    // The export does not create missing folders; it reports the failure.
    EXPECT_NE(progressfile::ExportTo(dir / "no-such-folder" / "p.json").find("cannot write"), std::string::npos);
    // Without a profile the export is refused before a file appears, just as an import without one
    // is refused.
    PlayerPrefs::DeleteKey(UserDataService::USER_DATA_PREF);
    EXPECT_NE(progressfile::ExportTo(dir / "early.json").find("no progress to export yet"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "early.json"));
}
