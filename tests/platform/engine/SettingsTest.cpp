/*
 * Checks how a shipped settings file and an optional override file combine, and how bad input is
 * reported. The tests call Settings::Load, which returns an empty string on success and an error
 * text otherwise, mostly on small JSON files written to a temporary directory. Settings is static
 * state shared by the whole process, so lookups after a load read the merged result, and the
 * fixture reloads the defaults when a test ends. The last test loads the real shipped file
 * instead.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Settings.h"
#include "support/TempDir.h"

namespace {
class SettingsTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
    void TearDown() override { Settings::LoadDefault(); }

    // Must stay declared before shipped: members are initialised in declaration order, and
    // shipped's initialiser writes into this directory.
    TempDir dir;
    std::filesystem::path shipped = Write("shipped.json",
        R"({"secret_key":"s3cr3t-value","latency":0.8,"count":3,"fill":true,"url":""})");
};
}  // namespace

TEST_F(SettingsTest, OverridesReplaceKeyByKey) {
    auto over = Write("over.json", R"({"latency":2,"fill":false,"url":"http://127.0.0.1:1/"})");
    // The override leaves out secret_key and count, so both keep their shipped values below.
    ASSERT_EQ(Settings::Load(shipped, over), "");
    EXPECT_EQ(Settings::GetFloat("latency"), 2.f);
    EXPECT_FALSE(Settings::GetBool("fill"));
    EXPECT_EQ(Settings::GetString("url"), "http://127.0.0.1:1/");
    EXPECT_EQ(Settings::GetString("secret_key"), "s3cr3t-value");
    EXPECT_EQ(Settings::GetInt("count"), 3);
    // A whole number given for a fractional setting stays usable as one.
    EXPECT_EQ(Settings::Override("latency", 1), "");
    EXPECT_EQ(Settings::GetFloat("latency"), 1.f);
    // Asking for the wrong type or an unknown key gives the empty value.
    EXPECT_EQ(Settings::GetInt("fill"), 0);
    EXPECT_EQ(Settings::GetString("nope"), "");
}

TEST_F(SettingsTest, BadOverridesAreStartupErrors) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // An override may use only keys the shipped file has, with a value of the matching type.
    // 3000000000 is a whole number but lies above 2147483647, the largest 32-bit int, so it is
    // refused rather than wrapped.
    const Case cases[] = {
        {R"({"unknown_key":1})", "unknown setting \"unknown_key\""},
        {R"({"fill":"yes"})", "\"fill\" must be a boolean"},
        {R"({"count":1.5})", "\"count\" must be an integer"},
        {R"({"count":3000000000})", "\"count\" must be an integer, not an integer beyond the int range"},
        {R"({"secret_key":5})", "\"secret_key\" must be a text"},
        {R"({"latency":"fast"})", "\"latency\" must be a number"},
        {R"({"latency":)", "not valid JSON"},
        {R"([1,2])", "must hold one JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = Settings::Load(shipped, Write("bad.json", c.text));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // The message must name the override file as well as the setting at fault.
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        // Secrets never reach the terminal, even when their key is the one at fault.
        EXPECT_EQ(error.find("s3cr3t"), std::string::npos) << error;
    }
    // An override path that was given but cannot be read is an error; having no override is
    // expressed by nullopt, as in the next test.
    EXPECT_NE(Settings::Load(shipped, dir / "absent.json").find("cannot read"), std::string::npos);
}

TEST_F(SettingsTest, ShippedFileLoads) {
    ASSERT_EQ(Settings::Load(Settings::ShippedPath(), std::nullopt), "");
    for (const char* key : {"ad_interstitial_unit_id", "ad_rewarded_unit_id", "ad_banner_unit_id",
                            "ad_app_open_unit_id", "max_sdk_key", "store_app_id", "store_url", "debug_access_code",
                            "sheet_id", "sheet_gid", "sheet_base_url", "geolocation_base_url", "world_time_base_url",
                            "remote_config_url"})
        EXPECT_TRUE(Settings::Has(key)) << key;
    EXPECT_EQ(Settings::GetString("sheet_id").size(), 44u);
    // Nothing is asked of any host until a setting names one.
    for (const char* host : {"sheet_base_url", "geolocation_base_url", "world_time_base_url", "remote_config_url"})
        EXPECT_EQ(Settings::GetString(host), "") << host;
    EXPECT_GT(Settings::GetFloat("ads_latency"), 0.f);
}
