// The developers' sheet reload against a loopback server.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "data/DataAssets.h"
#include "data/GameConfigManager.h"
#include "platform/engine/Settings.h"
#include "support/EngineFixture.h"

namespace {
// A complete opponent table with CRLF line ends. Its names differ from the shipped ones, so a
// reload that wrongly took them over would show.
const char* kSheet =
    "Id,Name,UnlockType,Stars,Ranks,BonusBallSpeedR1,BonusBallSpeedR2,BonusBallSpeedR3,SafeBall,NumberOfBallsInR1,"
    "NumberOfBallsInR2,NumberOfBallsInR3,Normal,FastBall,CrossBall,Combo3Fast,Combo3Cross,Combo4Fast,Combo4Cross\r\n"
    "mochi,Sheet Name,VideoAds,2,50:60,11,12,13,1,20:20,21:21,22:22,0,9,0,0,0,0,1\r\n"
    "pepper,Other,Free,4,70:80,1,2,3,2,3:4,4:5,5:6,1,1,1,1,1,1,1\r\n";

// Runs a real HTTP server on its own thread and points the sheet settings at it. A test sets body
// and status before Reload, and the handler records what was asked for, to be read once Reload has
// returned.
class SheetDownload : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The sheet's id in the path is the first capture group, so matches[1] is the id that was
        // really requested.
        server.Get(R"(/spreadsheets/d/([^/]+)/export)", [this](const httplib::Request& req, httplib::Response& res) {
            requestedSheet = req.matches[1];
            requestedQuery = req.get_param_value("format") + "|" + req.get_param_value("id") + "|" + req.get_param_value("gid");
            res.status = status;
            // Only the untouched sheet goes out as CSV. A changed body is sent as HTML, even where
            // a test expects it to be taken, so the reload has to judge the text and not the
            // content type.
            res.set_content(body, status == 200 && body == kSheet ? "text/csv" : "text/html");
        });
        server.set_keep_alive_max_count(1);  // one request per connection: stop() need not wait out idle ones
        // The system picks a free port. Binding comes before the thread starts, because the port
        // is needed for the address setting below.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // listen_after_bind blocks until stop(), so it needs a thread of its own.
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The old values are read before the first override, since TearDown writes them back.
        for (const char* key : {"sheet_base_url", "sheet_id", "sheet_gid"}) saved.emplace_back(key, Settings::GetString(key));
        // Override returns an empty text when it takes the value. This address ends in a slash,
        // and the handler's path would not match if the link were built with two of them.
        ASSERT_EQ(Settings::Override("sheet_base_url", "http://127.0.0.1:" + std::to_string(port) + "/"), "");
        ASSERT_EQ(Settings::Override("sheet_id", "sheet-ID_1"), "");
        ASSERT_EQ(Settings::Override("sheet_gid", "1234567890"), "");

        auto* go = GameObject::Create("GameConfigManager");
        manager = Ref<GameConfigManager>(go->AddComponent<GameConfigManager>());
        // The frame lets the new component start up before its ShopData is read.
        RunFrames(1);
        ASSERT_TRUE(manager->ShopData);
        // A copy, because the reload may change the list it is later compared with.
        before = manager->ShopData->OpponentDatas;
    }
    // The server stops first, so that the thread's listen call returns and join can finish. The
    // joinable check covers a test that has joined the thread itself and a SetUp that failed
    // before starting it.
    void TearDown() override {
        server.stop();
        if (serverThread.joinable()) serverThread.join();
        for (auto& [key, value] : saved) Settings::Override(key, value);
        EngineFixture::TearDown();
    }

    // Runs frames until the reload's completion has run (bounded in wall time: the server is real).
    bool Reload() {
        bool done = false;
        // The completion runs during a frame, so the loop has to keep the frames going. After 10
        // seconds without it the result is false, which the callers assert on.
        manager->GetUrlOnline([&] { done = true; });
        const auto start = std::chrono::steady_clock::now();
        while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done;
    }

    // The sizes are asserted first, so the index stays inside both lists. A reload that took the
    // sheet would already differ in size or in the numbers.
    void ExpectUnchanged() {
        const auto& now = manager->ShopData->OpponentDatas;
        ASSERT_EQ(now.size(), before.size());
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].Id, before[i].Id);
            EXPECT_EQ(now[i].Ranks, before[i].Ranks);
            EXPECT_EQ(now[i].Stars, before[i].Stars);
        }
    }

    std::vector<std::pair<std::string, std::string>> saved;
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    // A test that changes neither body nor status gets the good sheet with a 200 answer.
    std::string body = kSheet;
    int status = 200;
    std::string requestedSheet, requestedQuery;
    Ref<GameConfigManager> manager;
    std::vector<ShopOpponentData> before;
};

TEST_F(SheetDownload, SheetChangesNumbersKeepsNamesAndArt) {
    const ShopOpponentData* old = manager->ShopData->GetOpponentBuyId("mochi");
    ASSERT_NE(old, nullptr);
    // Copied before the reload, because old points into the list that the reload replaces.
    const ShopOpponentData kept = *old;
    ASSERT_TRUE(Reload());
    EXPECT_EQ(requestedSheet, "sheet-ID_1");
    EXPECT_EQ(requestedQuery, "csv|sheet-ID_1|1234567890");
    // This line is logged at error level after a success too, so its presence says only that the
    // reload ended.
    EXPECT_TRUE(Logged(LogLevel::Error, "Finish Load All Config"));

    const auto& ops = manager->ShopData->OpponentDatas;
    ASSERT_EQ(ops.size(), 2u);  // opponents the sheet leaves out are gone
    const ShopOpponentData* mochi = manager->ShopData->GetOpponentBuyId("mochi");
    EXPECT_EQ(mochi->Name, kept.Name);
    EXPECT_EQ(mochi->UnlockType, kept.UnlockType);
    EXPECT_EQ(mochi->Sprite, kept.Sprite);
    EXPECT_EQ(mochi->Prefab, kept.Prefab);
    EXPECT_EQ(mochi->Stars, 2);
    EXPECT_EQ(mochi->Ranks, "50:60");
    // The three speed columns come back as one list, in the order of the rounds.
    EXPECT_EQ(mochi->SpeedInRounds(), (std::vector<int>{11, 12, 13}));
    // Both ends of each range are equal, as in 20:20, so whichever value of the range is used, the
    // result is 20, 21 and 22.
    EXPECT_EQ(mochi->BallInRounds(), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(mochi->FastBall, 9);
    EXPECT_EQ(mochi->Combo4Cross, 1);
    // The sheet calls this opponent "Other", and the shipped name stays.
    EXPECT_EQ(manager->ShopData->GetOpponentBuyId("pepper")->Name, "Pepper");
}

// A failed answer must still run the completion, or whoever waits for the reload would never go
// on.
TEST_F(SheetDownload, ErrorPageLeavesTheOpponents) {
    status = 500;
    body = "<html><body>Internal error</body></html>";
    ASSERT_TRUE(Reload());
    ExpectUnchanged();
    EXPECT_TRUE(Logged(LogLevel::Error, "Finish Load All Config"));
}

// The status stays 200 and the page even contains "Id,", so neither can be enough for a sheet to
// be accepted.
TEST_F(SheetDownload, SignInPageServedAsSuccessLeavesTheOpponents) {
    body = "<!DOCTYPE html>\n<html><head><title>Sign in</title></head>\n<body>Id, please sign in</body></html>\n";
    ASSERT_TRUE(Reload());
    ExpectUnchanged();
    EXPECT_TRUE(Logged(LogLevel::Error, "not an opponent table"));
}

TEST_F(SheetDownload, ATableMissingAnOpponentColumnLeavesTheOpponents) {
    // Another tab of the sheet (the ladder) and the opponent table short of one column: each has
    // an Id column naming known opponents, and would reset every opponent.
    std::string shortOfOne = kSheet;
    // Swaps the 12 characters of ",Combo4Cross" for another column name. The header keeps its
    // number of cells, so the rows still fit and only the name is wrong.
    shortOfOne.replace(shortOfOne.find(",Combo4Cross"), 12, ",Combo4X");
    for (const std::string& sheet : {std::string("Id,Type,Require,UnlockType\nmochi,opponent,15,Free\npepper,opponent,30,Free\n"),
                                     shortOfOne}) {
        SCOPED_TRACE(sheet.substr(0, 40));
        // Without this the second sheet could pass on the log lines of the first.
        Debug::ClearCaptured();
        body = sheet;
        ASSERT_TRUE(Reload());
        ExpectUnchanged();
        EXPECT_TRUE(Logged(LogLevel::Error, "not an opponent table"));
        EXPECT_TRUE(Logged(LogLevel::Error, "Combo4Cross"));
        EXPECT_TRUE(Logged(LogLevel::Error, "Finish Load All Config"));
    }
}

TEST_F(SheetDownload, EachBadCellWarnsOnce) {
    body = kSheet;
    // The 28 characters run from the row's start to the comma after Stars, and the new text turns
    // the 2 into 2x.
    body.replace(body.find("mochi,Sheet Name,VideoAds,2,"), 28, "mochi,Sheet Name,VideoAds,2x,");
    // The header has 19 columns and this row 20 cells, so the last one belongs to no column.
    body += "pepper,Other,Free,4,70:80,1,2,3,2,3:4,4:5,5:6,1,1,1,1,1,1,1,extra\n";
    ASSERT_TRUE(Reload());
    // Reads the captured lines without taking them, so that the second count still finds them.
    auto count = [](std::string_view part) {
        const auto& lines = Debug::Captured();
        return std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == LogLevel::Warning && l.text.find(part) != std::string::npos;
        });
    };
    // One warning and not two: checking the sheet and then loading it must not report the same
    // cell twice.
    EXPECT_EQ(count("Parse int fail: val 2x"), 1);
    EXPECT_EQ(count("value out of attribute range"), 1);
    EXPECT_EQ(manager->ShopData->GetOpponentBuyId("mochi")->Ranks, "50:60") << "the sheet was taken";
}

// Stops and joins here, so the request meets a closed port. TearDown then finds the thread no
// longer joinable and skips the join.
TEST_F(SheetDownload, NoServerStillCompletes) {
    server.stop();
    serverThread.join();
    ASSERT_TRUE(Reload());
    ExpectUnchanged();
    EXPECT_TRUE(Logged(LogLevel::Error, "Finish Load All Config"));
}

TEST_F(SheetDownload, NoHostSetAsksNothingAndStillCompletes) {
    ASSERT_EQ(Settings::Override("sheet_base_url", ""), "");
    ASSERT_TRUE(Reload());
    ExpectUnchanged();
    // Only the handler fills this field, so an empty value shows that no request reached the
    // server.
    EXPECT_EQ(requestedSheet, "") << "no request went out";
    EXPECT_TRUE(Logged(LogLevel::Info, "Sheet download not configured"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Finish Load All Config"));
}

// What the sheet check takes and refuses, straight from the text (no server needed).
TEST(BehaviorSheet, TakesIdAndTheBehaviourColumnsRefusesAnythingElse) {
    const auto shop = DataAssets::LoadShop();
    // The text starts with "Stars," so substr(6) drops that column, which lets a case place it
    // elsewhere.
    const std::string behaviour =
        "Stars,Ranks,BonusBallSpeedR1,BonusBallSpeedR2,BonusBallSpeedR3,SafeBall,NumberOfBallsInR1,"
        "NumberOfBallsInR2,NumberOfBallsInR3,Normal,FastBall,CrossBall,Combo3Fast,Combo3Cross,Combo4Fast,Combo4Cross";
    // The cells stand in the order of the columns above, and substr(2) drops the leading "2,",
    // which is the value for Stars.
    const std::string mochiNumbers = "2,50:60,11,12,13,1,20:20,21:21,22:22,0,9,0,0,0,0,1";
    struct Case {
        const char* what;
        std::string sheet;
        const char* why;  // empty: taken
    };
    // The refused cases name the column, or the lack of rows, that the reason must mention. A row
    // for an unknown opponent counts as no row at all.
    const Case cases[] = {
        {"Id and the behaviour columns", "Id," + behaviour + "\nmochi," + mochiNumbers + "\n", ""},
        {"the same in another order, Name among them",
         "Stars,Name,Id," + behaviour.substr(6) + "\r\n2,Sheet Name,mochi," + mochiNumbers.substr(2) + "\r\n", ""},
        {"the whole opponent table", kSheet, ""},
        {"a sign-in page", "<!DOCTYPE html>\n<html><body>Id, please sign in</body></html>\n", "Stars"},
        {"the ladder tab", "Id,Type,Require,UnlockType\nmochi,opponent,15,Free\n", "Combo4Cross"},
        {"names and unlock types only", "Id,Name,UnlockType\nmochi,Mochi,Free\n", "Ranks"},
        {"one behaviour column short", "Id," + behaviour.substr(0, behaviour.rfind(',')) + "\nmochi,1\n", "Combo4Cross"},
        {"no Id column", behaviour + "\n" + mochiNumbers + "\n", "Id"},
        {"header only", "Id," + behaviour + "\n", "no row"},
        {"no known opponent", "Id," + behaviour + "\nnobody," + mochiNumbers + "\n", "no row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        auto rows = GameConfigManager::ReadBehaviorSheet(*shop, c.sheet, why);
        if (*c.why == '\0') {
            ASSERT_TRUE(rows) << why;
            // Each accepted case loads into a fresh copy, so the shop stays as shipped for the
            // next case and for the name and sprite comparison.
            ShopDataConfig updated = *shop;
            updated.LoadCharacterBehaviorDatas(std::move(*rows));
            const ShopOpponentData* mochi = updated.GetOpponentBuyId("mochi");
            ASSERT_NE(mochi, nullptr);
            EXPECT_EQ(mochi->Name, shop->GetOpponentBuyId("mochi")->Name);
            EXPECT_EQ(mochi->Sprite, shop->GetOpponentBuyId("mochi")->Sprite);
            EXPECT_EQ(mochi->Ranks, "50:60");
            EXPECT_EQ(mochi->FastBall, 9);
        } else {
            EXPECT_FALSE(rows);
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

TEST(GoogleSheetLink, BuildsTheExportAddressFromSafeIds) {
    // There is no fixture here to restore the setting, so the test keeps the old value and puts it
    // back at its end.
    const std::string original = Settings::GetString("sheet_base_url");
    ASSERT_EQ(Settings::Override("sheet_base_url", "https://sheets.example"), "");
    // The id goes into both the path and the query. The gid is treated as text, since its leading
    // zero survives.
    EXPECT_EQ(GameConfigManager::GetGoogleSheetLink("abc-D_9", "0123"),
              "https://sheets.example/spreadsheets/d/abc-D_9/export?format=csv&id=abc-D_9&gid=0123");
    for (auto [id, gid] : {std::pair{"a/b", "1"}, {"a?b", "1"}, {"", "1"}, {"abc", "12x"}, {"abc", ""}, {"abc", "1&x=2"}})
        EXPECT_EQ(GameConfigManager::GetGoogleSheetLink(id, gid), "") << id << " " << gid;
    Settings::Override("sheet_base_url", original);
}
}  // namespace
