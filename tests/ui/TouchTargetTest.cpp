// Every screen a finger can reach, measured as a phone shows it: each touch target at least
// 44 CSS pixels across and each text at least 12 CSS pixels tall on the smallest phone the page
// supports (390x844 CSS pixels, the browser test's phone). The canvas is letterboxed into the
// page, so one CSS pixel is kReferencePerCss canvas units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "ShopFixture.h"
#include "support/UiTestSupport.h"
#include "gameplay/GamePlayManager.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/sdk/ads/HouseAdBanner.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTree.h"
#include "ui/endgame/UIEndGame.h"
#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"
#include "ui/leaderboard/UILeaderboard.h"
#include "ui/nointernet/UINoInternet.h"
#include "ui/offer/UIOffer.h"
#include "ui/hud/UIPause.h"
#include "ui/rating/UIRating.h"
#include "ui/savenotice/UISaveNotice.h"
#include "ui/common/Widgets.h"

namespace {

constexpr float kPhoneCss[2] = {390, 844};
const float kReferencePerCss = 1 / std::min(kPhoneCss[0] / Canvas::kReferenceResolution.x,
                                            kPhoneCss[1] / Canvas::kReferenceResolution.y);
const float kMinTarget = std::ceil(44 * kReferencePerCss);  // 122 canvas units
const float kMinText = std::ceil(12 * kReferencePerCss);    // 34 canvas units

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}
bool OnCanvas(const Rect& r) {
    return r.x + r.width > 0 && r.y + r.height > 0 && r.x < Canvas::kReferenceResolution.x &&
           r.y < Canvas::kReferenceResolution.y;
}
std::string Num(float v) {
    std::ostringstream s;
    s << std::round(v * 10) / 10;
    return s.str();
}
std::string Describe(const Rect& r) {
    return Num(r.width) + "x" + Num(r.height) + " at " + Num(r.x) + "," + Num(r.y);
}

GameObject* PointerTarget(GameObject* hit) {
    GameObject* press = EventSystem::FindHandler<IPointerDownHandler>(hit);
    return press ? press : EventSystem::FindHandler<IPointerClickHandler>(hit);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// What is too small on screen now: every touch target the finger reaches (its area: the
// rectangles of the graphics whose touches go to it) and every visible text; and two reachable
// targets side by side (one parent) whose areas overlap: a grown hit area reaching into its
// neighbour. (A drop-down over a button is in front of it, and takes the touches there.)
std::vector<std::string> TooSmall() {
    std::map<GameObject*, Rect> areas;
    std::vector<GameObject*> order;
    std::vector<std::string> found;
    UiTree::ForEach([&](const UiTree::Visit& v) {
        for (auto& c : v.object->components()) {
            auto* text = dynamic_cast<Text*>(c.get());
            if (!text || !c->enabled() || text->text.empty() || v.group.alpha <= 0 || text->color.a <= 0) continue;
            const float size = text->fontSize * std::hypot(v.node.toCanvas.c, v.node.toCanvas.d);
            if (size <= 0) continue;  // scaled to nothing: not shown
            if (size + 0.01f < kMinText && OnCanvas(v.node.CanvasBounds()))
                found.push_back("text " + ObjectPath(v.object) + " \"" + text->text + "\" is " +
                                Num(size) + " tall");
        }
        if (!v.group.blocksRaycasts) return;
        for (auto& c : v.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !c->enabled() || !g->raycastTarget) continue;
            GameObject* target = PointerTarget(v.object);
            if (!target || !EventSystem::AcceptsEvents(target)) break;
            Rect r = v.node.CanvasBounds();
            if (auto [it, fresh] = areas.emplace(target, r); !fresh) it->second = Union(it->second, r);
            else order.push_back(target);
            break;
        }
    });
    std::vector<GameObject*> reached;
    for (GameObject* target : order) {
        const Rect& r = areas[target];
        if (!OnCanvas(r)) continue;
        // Only what the finger reaches: a target under a popup's dimmer is not on this screen.
        const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        GameObject* top = EventSystem::RaycastTop(centre);
        if (!top || PointerTarget(top) != target) continue;
        if (r.width + 0.01f < kMinTarget || r.height + 0.01f < kMinTarget)
            found.push_back("target " + ObjectPath(target) + " is " + Describe(r));
        for (GameObject* other : reached)
            if (other->transform()->parent() == target->transform()->parent() && Overlap(areas[other], r))
                found.push_back("targets " + ObjectPath(other) + " and " + ObjectPath(target) + " overlap");
        reached.push_back(target);
    }
    return found;
}

class TouchTargetTest;
struct ScreenCase {
    const char* name;
    std::function<void(TouchTargetTest&)> open;
};

class TouchTargetTest : public ShopFixture, public ::testing::WithParamInterface<ScreenCase> {
public:
    using ShopFixture::Tap;
    using ShopFixture::RunSeconds;
    using ShopFixture::RunFrames;
    using ShopFixture::Network;
    template <class T>
    static T* Panel() {
        T* panel = FindFirstObjectOfType<T>(true);
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    static void OpenAd(HouseAdKind kind, float closeAfter) {
        HouseAdOptions options;
        options.kind = kind;
        options.closeAfter = options.rewardAfter = closeAfter;
        ASSERT_NE(HouseAdPanel::Open(std::move(options)), nullptr);
    }
};

// PLAY (or a ranking game), then the first touch that starts the rally, low on the court and out
// of the ball's way: the serve gets past the racket.
void StartRally(TouchTargetTest& t, bool ranking = false) {
    if (ranking) {
        GamePlayManager::Instance->CurGameMode = GamePlayManager::GameMode::Ranking;
        GamePlayManager::Instance->OnStartGame();
    } else {
        t.Tap("PlayButton");
    }
    t.RunSeconds(1.5);
    Input::PointerDown({100, 200});
    t.RunFrames(2);
    Input::PointerUp();
    t.RunSeconds(0.5);
}

void LoseGame(TouchTargetTest& t, bool ranking) {
    StartRally(t, ranking);
    auto endScreenUp = [] {
        auto* game = GamePlayManager::Instance.Get();
        return game->UIEndGame && game->UIEndGame->gameObject()->activeInHierarchy();
    };
    // A ranking game waits for a touch before each set.
    for (int i = 0; i < 60 * 300 && !endScreenUp(); ++i) {
        if (i % 120 == 0) Input::PointerDown({100, 200});
        if (i % 120 == 2) Input::PointerUp();
        t.RunFrames(1);
    }
    ASSERT_TRUE(endScreenUp());
    t.RunSeconds(8);  // the reveal
}

void PrintTo(const ScreenCase& s, std::ostream* os) { *os << s.name; }

const ScreenCase kScreens[] = {
    {"Home", [](TouchTargetTest&) {}},
    {"RankingLocked", [](TouchTargetTest& t) { t.Tap("RankingButton"); }},
    {"RankingBoard", [](TouchTargetTest& t) {
         UserDataService::instance()->UserData()->UserFunctionUnlocked.IsRankModeUnlocked = true;
         t.Tap("RankingButton");
     }},
    {"HomeInDebugMode", [](TouchTargetTest& t) {
         UICheat::IsEnableDebug(true);  // the menu's reload button
         GameObject* menu = FindFirstObjectOfType<MainMenu>()->gameObject();
         menu->SetActive(false);
         t.RunFrames(1);
         menu->SetActive(true);
     }},
    {"Settings", [](TouchTargetTest& t) { t.Tap("SettingToogle"); }},
    {"BallShop", [](TouchTargetTest& t) { t.Tap("BallButton"); }},
    {"RacketShop", [](TouchTargetTest& t) { t.Tap("BacketButton"); }},
    {"Leaderboard", [](TouchTargetTest& t) { t.Tap("LeaderboardButton"); }},
    {"DebugCode", [](TouchTargetTest& t) {
         for (int i = 0; i < 5; ++i) t.Tap("CheatButton");
     }},
    {"DebugControls", [](TouchTargetTest& t) {
         for (int i = 0; i < 5; ++i) t.Tap("CheatButton");
         UICheat* cheat = TouchTargetTest::Panel<UICheat>();
         cheat->PasswordGo->SetActive(false);
         cheat->ContentGo->SetActive(true);
     }},
    {"Rating", [](TouchTargetTest&) { TouchTargetTest::Panel<UIRating>()->Show({}); }},
    {"Offer", [](TouchTargetTest&) {
         const auto& balls = GameConfigManager::instance()->ShopData->BallDatas;
         TouchTargetTest::Panel<UIOffer>()->Show("ball", balls.back().Id, true, {});
     }},
    {"ModeUnlocked", [](TouchTargetTest&) { TouchTargetTest::Panel<UIGameModeUnlocked>()->Show(true, {}); }},
    {"NoInternet", [](TouchTargetTest&) {
         TouchTargetTest::Network(false);  // it goes away by itself once the network is back
         TouchTargetTest::Panel<UINoInternet>()->Show({});
     }},
    {"SaveNotice", [](TouchTargetTest&) {
         UISaveNotice* notice = TouchTargetTest::Panel<UISaveNotice>();
         notice->SetEnabled(false);
         notice->NoticeGo->SetActive(true);
     }},
    {"Hud", [](TouchTargetTest& t) { StartRally(t); }},
    {"Paused", [](TouchTargetTest& t) {
         StartRally(t);
         TouchTargetTest::Panel<UIPause>()->Show();
     }},
    {"HudRanking", [](TouchTargetTest& t) { StartRally(t, true); }},
    {"EndScreen", [](TouchTargetTest& t) { LoseGame(t, false); }},
    {"EndScreenRanking", [](TouchTargetTest& t) { LoseGame(t, true); }},
    {"Interstitial", [](TouchTargetTest&) { TouchTargetTest::OpenAd(HouseAdKind::Interstitial, 0.5f); }},
    {"Rewarded", [](TouchTargetTest&) { TouchTargetTest::OpenAd(HouseAdKind::Rewarded, 0.5f); }},
    {"AppOpen", [](TouchTargetTest&) { TouchTargetTest::OpenAd(HouseAdKind::AppOpen, 0); }},
    {"BannerBottom", [](TouchTargetTest&) {
         AdsManager::instance()->UpdateBannerPosition(true);
         AdsManager::instance()->ShowBannerAds();
     }},
    {"BannerTop", [](TouchTargetTest&) {
         AdsManager::instance()->UpdateBannerPosition(false);
         AdsManager::instance()->ShowBannerAds();
     }},
};

TEST_P(TouchTargetTest, EveryTargetAndTextIsBigEnoughOnAPhone) {
    // COURTSIDE_UI_SHOTS=DIR also saves each screen as DIR/<screen>.png, to look at the layout.
    const char* shots = std::getenv("COURTSIDE_UI_SHOTS");
    std::unique_ptr<RenderPipeline> pipeline;
    if (shots) {
        pipeline = std::make_unique<RenderPipeline>(OffscreenRenderer::Create(1080, 1920));
        pipeline->Install();
    }
    Boot();
    GetParam().open(*this);
    RunSeconds(1.5);  // opening animations
    if (pipeline) pipeline->renderer().SaveScreenshot(std::string(shots) + "/" + GetParam().name + ".png");
    const auto found = TooSmall();
    std::string all;
    for (const auto& f : found) all += "\n  " + f;
    EXPECT_TRUE(found.empty()) << GetParam().name << " (targets " << kMinTarget << ", text " << kMinText
                               << "):" << all;
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchTargetTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The measure itself: a small button, a small or shrunk text and overlapping neighbours are
// reported; a small button with a large transparent hit area is not, nor a covered one.
class TouchTargetMeasure : public EngineFixture {};

TEST_F(TouchTargetMeasure, FindsWhatIsTooSmallAndOnlyThat) {
    Transform* canvas = uitest::MakeCanvas()->transform();
    uitest::MakeButton("Small", canvas, {-300, 600}, {100, 130});
    Widgets::HitArea(uitest::MakeButton("Padded", canvas, {300, 600}, {100, 100}), {kMinTarget, kMinTarget});
    Widgets::Label("Tiny", canvas, "tiny", {0, 300}, {400, 60}, {.size = static_cast<int>(kMinText) - 1});
    Widgets::Label("Fine", canvas, "fine", {0, 200}, {400, 60}, {.size = static_cast<int>(kMinText)});
    Widgets::Label("Shrunk", canvas, "shrunk", {0, 100}, {400, 60}, {.size = 60})->transform()->localScale = {0.5f, 0.5f, 1};
    // Side by side, their grown areas reach into each other.
    Widgets::HitArea(uitest::MakeButton("Left", canvas, {-60, -300}, {100, 100}));
    Widgets::HitArea(uitest::MakeButton("Right", canvas, {60, -300}, {100, 100}));
    RunFrames(1);
    EXPECT_EQ(TooSmall(), (std::vector<std::string>{
                              "text Canvas/Tiny \"tiny\" is 33 tall",
                              "text Canvas/Shrunk \"shrunk\" is 30 tall",
                              "target Canvas/Small is 100x130 at 190,1495",
                              "targets Canvas/Left and Canvas/Right overlap",
                          }));

    // Under a popup's dimmer nothing of the screen below is reported, but the popup's own is.
    Transform* popup = Widgets::PopupFrame("Popup", canvas, {600, 600})->transform();
    uitest::MakeButton("Close", Widgets::RootOf(popup->gameObject()), {0, 0}, {80, 80});
    RunFrames(1);
    const auto found = TooSmall();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.back(), "target Canvas/Popup/Root/Close is 80x80 at 500,920");
    EXPECT_EQ(std::count_if(found.begin(), found.end(), [](auto& f) { return f.rfind("target", 0) == 0; }), 1);
}

}  // namespace

// A grown hit area is the widget's: a touch beside the art presses it, one past the area does not.
TEST_F(TouchTargetMeasure, AHitAreaTakesTouchesBesideTheArt) {
    Transform* canvas = uitest::MakeCanvas()->transform();
    Button* button = Widgets::HitArea(uitest::MakeButton("Close", canvas, {0, 0}, {100, 100}));
    Toggle* toggle = Widgets::Switch("SoundFXToggle", canvas, {0, -400}, {180, 99});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    toggle->SetIsOnWithoutNotify(false);
    RunFrames(1);
    auto tap = [&](Vec2 fromCentre) {
        EventSystem::PointerDown(uitest::At(fromCentre));
        EventSystem::PointerUp(uitest::At(fromCentre));
    };
    tap({65, 0});
    tap({0, -65});
    EXPECT_EQ(clicks, 2);
    tap({75, 0});
    EXPECT_EQ(clicks, 2);
    tap({0, -400 + 66});  // above the slim switch's art, within a finger's height
    EXPECT_TRUE(toggle->isOn());
}
