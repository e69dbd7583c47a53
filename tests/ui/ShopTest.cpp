// The ball and racket shop, driven by taps as a player (or the driver) would.
#include "ShopFixture.h"

namespace {

// Notes what is equipped whenever the bus says it changed.
class BusWatcher : public Component {
public:
    // Item ids in order of arrival, one per message, so a test also notices a message too many.
    std::vector<std::string> painted;
    // Start runs in a frame after AddComponent, hence the RunFrames(1) at the end of
    // ShopTest::SetUp; a change before that would go unrecorded.
    void Start() override {
        for (int type : {MessageBusType::UpdateBallSelected, MessageBusType::UpdateBacketSelected})
            MessageBus::instance()->Subscribe(type, MessageHandler(this, &BusWatcher::OnChanged));
    }
    void OnChanged(const Message& m) {
        // The message is used only for its type. The id is read from the profile on arrival, so a
        // message delivered before the profile was updated would record the old item.
        const UserData& user = *UserDataService::instance()->UserData();
        painted.push_back(m.messageType == MessageBusType::UpdateBallSelected ? user.BallSelected : user.CracketSelected);
    }
};

class ShopTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Boot();
        watcher = GameObject::Create("BusWatcher")->AddComponent<BusWatcher>();
        RunFrames(1);
    }

    BusWatcher* watcher = nullptr;
};

// One page's names, so the cases run on both.
struct PageCase {
    bool balls;
    const char* equipped;  // the default selection
    const char* free;      // another owned item (made owned by the test when not free)
    // Not owned at first; a rewarded video unlocks it.
    const char* video;
    // Locked behind a level, unless the unlock-now video is watched.
    const char* levelLocked;
    const char* unlock;
    const char* unlockNow;
    const char* levelText;
    const char* adsIcon;
    const char* type;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the page in failure
// messages instead of the struct's raw bytes.
void PrintTo(const PageCase& p, std::ostream* os) { *os << (p.balls ? "ball page" : "racket page"); }
// Ids and object names are looked up as exact strings, so the mixed spellings (Racket, Cracket)
// must match the scene.
const PageCase kPages[] = {
    {true, "ball_classic", "ball_fire", "ball_beach", "ball_ice", "BallUnlock", "BallUnlockNow", "BallLevelUnlockText",
     "BallUnlock/BallAdsIcon", "ball"},
    {false, "racket_wood", "racket_red", "racket_ice", "racket_blue", "RacketUnlock", "RacketUnlockNow",
     "RacketLevelUnlockText", "RacketUnlock/CracketAdsIcon", "racket"},
};

class ShopPageTest : public ShopTest, public ::testing::WithParamInterface<PageCase> {
protected:
    // A reference into the live profile: assigning to it changes the selection directly, without
    // the save or the bus message that equipping in the shop brings.
    std::string& Selected() { return GetParam().balls ? User().BallSelected : User().CracketSelected; }
    bool Owns(const std::string& id) {
        return GetParam().balls ? profile->IsBallUnlocked(id) : profile->IsRacketUnlocked(id);
    }
    void Grant(const std::string& id) {
        if (GetParam().balls) profile->UnlockBall(id);
        else profile->UnlockRacket(id);
    }
    // at() throws for an id without a row, so a wrong id fails the test at once.
    UIShopItemRow* Row(const std::string& id) {
        if (GetParam().balls) return shop->BallRows().at(id).Get();
        return shop->CracketRows().at(id).Get();
    }
    std::string Label() { return TextOf(std::string(GetParam().unlock) + "/TextOK"); }
    // The start of the stored JSON field, up to the quote that opens its value. Callers add the id
    // and the closing quote, which keeps one id from matching a longer one.
    std::string StoredSelection() {
        return std::string("\"") + (GetParam().balls ? "BallSelected" : "CracketSelected") + "\":\"";
    }
};

TEST_P(ShopPageTest, OpensOnTheEquippedItemLabelledSelected) {
    const PageCase& p = GetParam();
    OpenShop(p.balls);
    const auto& catalogue = *GameConfigManager::instance()->ShopData;
    const size_t rows = p.balls ? catalogue.BallDatas.size() : catalogue.RacketDatas.size();
    EXPECT_EQ(p.balls ? shop->BallRows().size() : shop->CracketRows().size(), rows);
    EXPECT_TRUE(Active(std::string(p.equipped) + "/IconSelected"));
    EXPECT_TRUE(Active(std::string(p.equipped) + "/BgSelected"));
    EXPECT_FALSE(Active(std::string(p.video) + "/BgSelected"));
    EXPECT_EQ(Label(), "Selected");
    EXPECT_FALSE(Active(p.adsIcon));
    EXPECT_FALSE(Active(p.unlockNow));
    EXPECT_FALSE(Active(p.balls ? "CracketGroup" : "BallGroup"));

    // Rows are made once; a later opening refreshes them and highlights the equipped row again.
    Tap(p.video);
    // The video item was picked but not equipped, so its highlight must be gone at the next
    // opening.
    Tap("UIShop/CloseButton");
    RunSeconds(0.3);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_FALSE(shop->BallGroup->activeSelf());
    EXPECT_FALSE(shop->CracketGroup->activeSelf());
    OpenShop(p.balls);
    // Rows created again on the second opening would raise the number of children above the
    // catalogue's.
    EXPECT_EQ((p.balls ? shop->BallContent : shop->CracketContent)->children().size(), rows);
    EXPECT_FALSE(Active(std::string(p.video) + "/BgSelected"));
    EXPECT_EQ(Label(), "Selected");
}

TEST_P(ShopPageTest, AnOwnedItemEquipsWithoutAVideo) {
    const PageCase& p = GetParam();
    // Equips another item first, so that the default one is owned but not equipped, the state in
    // which the button offers "Select". This comes before OpenShop, which highlights the equipped
    // row.
    Selected() = p.free;
    Grant(p.free);
    OpenShop(p.balls);
    Tap(p.equipped);
    EXPECT_EQ(Label(), "Select");
    EXPECT_FALSE(Active(p.adsIcon));
    Tap(p.unlock);
    EXPECT_EQ(HouseAdPanel::Current(), nullptr);
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(Selected(), p.equipped);
    EXPECT_EQ(Label(), "Selected");
    EXPECT_TRUE(Row(p.equipped)->IsSelected);
    EXPECT_FALSE(Row(p.free)->IsSelected);
    EXPECT_NE(StoredProfile().find(StoredSelection() + p.equipped + "\""), std::string::npos);
    RunFrames(1);
    // Exactly one entry: the direct assignment and Grant() above added none.
    EXPECT_EQ(watcher->painted, std::vector<std::string>{p.equipped});
    // The menu's cats juggle the ball now equipped.
    if (p.balls) {
        // CatBalls() is a set, so equality with one element means that no cat still shows another
        // ball.
        EXPECT_EQ(CatBalls(), std::set<std::string>{p.equipped});
    }
}

TEST_P(ShopPageTest, AVideoItemIsOwnedAndEquippedOnlyWhenTheRewardIsEarned) {
    const PageCase& p = GetParam();
    OpenShop(p.balls);
    Tap(p.video);
    EXPECT_EQ(Label(), "Unlock");
    EXPECT_TRUE(Active(p.adsIcon));
    EXPECT_TRUE(Active(std::string(p.video) + "/BgAds"));

    // Closed before the reward: nothing changes but the cover goes.
    Tap(p.unlock);
    EXPECT_TRUE(CoverShown());
    ASSERT_NE(HouseAdPanel::Current(), nullptr);
    // One second is too short to earn the reward; WatchRewarded() waits long enough.
    RunSeconds(1);
    CloseHouseAd();
    RunFrames(3);
    EXPECT_FALSE(CoverShown());
    EXPECT_FALSE(Owns(p.video));
    EXPECT_EQ(Selected(), p.equipped);
    EXPECT_EQ(Label(), "Unlock");

    // The second attempt also shows that the cancelled one left the button usable.
    Tap(p.unlock);
    WatchRewarded();
    EXPECT_FALSE(CoverShown());
    EXPECT_TRUE(Owns(p.video));
    EXPECT_EQ(Selected(), p.video);
    EXPECT_EQ(Label(), "Selected");
    EXPECT_FALSE(Active(p.adsIcon));
    EXPECT_FALSE(Active(std::string(p.video) + "/BgAds"));
    EXPECT_TRUE(Active(std::string(p.video) + "/BgNormal"));
    EXPECT_FALSE(Row(p.equipped)->IsSelected);
    EXPECT_NE(StoredProfile().find(StoredSelection() + p.video + "\""), std::string::npos);
    // The racket prefix is spelled "backet" in the event name; on the ball page the result is
    // unlock_ball_ball_beach.
    const std::string event = std::string(p.balls ? "unlock_ball_" : "unlock_backet_") + p.video;
    EXPECT_TRUE(Has(AnalyticsEvents(), event));
    // A single entry, so the video that was closed early published no selection.
    EXPECT_EQ(watcher->painted, std::vector<std::string>{p.video});
    if (p.balls) {
        EXPECT_EQ(CatBalls(), std::set<std::string>{p.video});
    }
}

TEST_P(ShopPageTest, ALevelLockedItemIsEarnedThroughTheUnlockNowButton) {
    const PageCase& p = GetParam();
    OpenShop(p.balls);
    Tap(p.levelLocked);
    EXPECT_TRUE(Active(p.unlockNow));
    EXPECT_FALSE(Active(p.unlock));
    EXPECT_FALSE(Active(p.adsIcon));
    EXPECT_TRUE(Active(std::string(p.levelLocked) + "/BgOver"));
    // Asking the manager for the text keeps the level number out of the test. The prefix check
    // then makes sure that two equally empty strings cannot pass.
    const std::string levelText = ProgressionMapManager::instance()->GetTextUnlockLevel(p.type, p.levelLocked, false);
    EXPECT_EQ(levelText.rfind("Unlock at level ", 0), 0u) << levelText;
    EXPECT_EQ(TextOf(p.levelText), levelText);

    Tap(p.unlockNow);
    WatchRewarded();
    EXPECT_TRUE(profile->IsPassProgression(p.type, p.levelLocked));
    EXPECT_TRUE(Owns(p.levelLocked));
    EXPECT_EQ(Selected(), p.levelLocked);
    EXPECT_FALSE(Active(std::string(p.levelLocked) + "/BgOver"));
    EXPECT_FALSE(Active(p.unlockNow));
    EXPECT_EQ(Label(), "Selected");
    const std::string kind = p.balls ? "unlock_ball_" : "unlock_backet_";
    // Taken once and kept: AnalyticsEvents() empties the recorder, so a second call would miss
    // these events. This path reports two, the general unlock and one with "now_".
    const auto events = AnalyticsEvents();
    EXPECT_TRUE(Has(events, kind + p.levelLocked));
    EXPECT_TRUE(Has(events, kind + "now_" + p.levelLocked));

    // The cooldown holds the next unlock-now video back and shows what is left.
    Tap(p.balls ? "ball_gold" : "racket_gold");
    std::string error;
    // The button has to be on screen and yet refuse the tap, so it is fetched here; the fixture's
    // Tap() would fail the test on a refusal.
    GameObject* unlockNow = FindActiveObjectByName(p.unlockNow, &error);
    ASSERT_NE(unlockNow, nullptr) << error;
    EXPECT_FALSE(unlockNow->GetComponent<Button>()->IsInteractable());
    EXPECT_FALSE(UiDriver::Tap(unlockNow, error));
    // Only the opening bracket is checked, as the time left varies. If the label were missing,
    // TextOf() would return a text starting with '<' and the check would fail.
    EXPECT_EQ(TextOf(std::string(p.unlockNow) + "/CooldownText").front(), '(');
}

// Runs each ShopPageTest case once per page and names the runs Balls and Rackets in place of 0 and
// 1.
INSTANTIATE_TEST_SUITE_P(Pages, ShopPageTest, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.balls ? "Balls" : "Rackets"); });

struct CloseCase {
    bool shopClose;
    int played;
    bool asked;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << "shop_close " << c.shopClose << ", played " << c.played; }
// Derives from ShopFixture, not ShopTest, because ShopTest::SetUp boots the game, while each case
// here must store its configuration and play count first.
class ShopCloseTest : public ShopFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ShopCloseTest, ClosingAsksForAnInterstitialOnlyWhenThePlacementAllows) {
    const CloseCase c = GetParam();
    // The last two braces close the placement object and the whole configuration. The play counts
    // are measured against the level of 2: 2 is enough, 1 is not.
    StoredRemoteConfig(std::string(R"({"show_rate_off_country":true,"inter_ad_show_level":2,"inter_show_placement":{"shop_close":)") +
                       (c.shopClose ? "true" : "false") + "}}");
    PlayerPrefs::SetInt(UserDataService::USER_PLAYED_COUNT, c.played);
    Boot();
    OpenShop(true);
    // Empties the recorder, so events from the boot and the opening are not counted.
    AnalyticsEvents();
    Tap("UIShop/CloseButton");
    shop->OnCloseClicked();  // a second request while it closes (the ad may cover the button) asks for nothing more
    const auto events = AnalyticsEvents();
    // Counted rather than looked up, so a second request from the repeated close would show as 2.
    EXPECT_EQ(std::count(events.begin(), events.end(), "af_inters_call_show"), c.asked ? 1 : 0);
    RunSeconds(0.3);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
}
// Each refusal has one cause: in the second case only the play count is too low, in the third only
// the placement is off.
INSTANTIATE_TEST_SUITE_P(Placements, ShopCloseTest,
                         ::testing::Values(CloseCase{true, 2, true}, CloseCase{true, 1, false}, CloseCase{false, 5, false}),
                         [](const auto& info) {
                             // Gives OnPlayed2, OnPlayed1 and OffPlayed5; the names must differ
                             // from one another.
                             return std::string(info.param.shopClose ? "On" : "Off") + "Played" +
                                    std::to_string(info.param.played);
                         });

}  // namespace
