#pragma once
// The boot fixture with the real gameplay scene. The catalogue can be replaced before the scene
// loads (with ids that have a court); the app-open ad and interstitials are off unless asked for.
#include <string>

#include "audio/AudioController.h"
#include "audio/AudioControllerBuilder.h"
#include "boot/BootFixture.h"
#include "data/GameConfigManager.h"
#include "gameplay/GamePlayManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SnapStrip.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/mainmenu/MainMenuBuilder.h"
#include "ui/mainmenu/PlayerShowScroller.h"
#include "ui/cheat/UICheat.h"
#include "ui/cheat/UICheatBuilder.h"
#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"
#include "ui/gamemodeunlocked/UIGameModeUnlockedBuilder.h"
#include "ui/leaderboard/UILeaderboard.h"
#include "ui/leaderboard/UILeaderboardBuilder.h"
#include "ui/rating/UIRating.h"
#include "ui/rating/UIRatingBuilder.h"
#include "ui/shop/UIShop.h"
#include "ui/shop/UIShopBuilder.h"

class MainMenuFixture : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        AudioBackend::UseNull();
        MainMenu::ForgetStoredState();
    }

    // Boots with `remote` as the last launch's remote settings and, when given, the opponents of
    // `opponentsCsv` (columns Id,Name,UnlockType,Stars,Ranks) in place of the shipped ones.
    void Launch(const std::string& remote = "{}", const std::string& opponentsCsv = "") {
        // No app-open ad and no interstitials unless a test asks for them.
        std::string config = R"({"open_ad_on_off":false,"inter_ad_show_level":100000)";
        if (remote.size() > 2) config += "," + remote.substr(1);
        else config += "}";
        StoredRemoteConfig(config);
        RegisterGameScenes();
        ASSERT_TRUE(SceneManager::LoadScene("Init"));
        service = GameService::instance();
        if (!opponentsCsv.empty()) GameConfigManager::instance()->ShopData->LoadOpponentDatas(opponentsCsv);
        ASSERT_TRUE(RunUntilBooted());
        RunFrames(2);  // the menu's first frame
        menu = FindFirstObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
    }

    // Games started so far (each start counts one).
    static int Starts() { return UserDataService::instance()->UserPlayedCount(); }

    // The menu hidden for a game and shown again.
    void Reactivate() {
        menu->gameObject()->SetActive(false);
        RunFrames(1);
        menu->gameObject()->SetActive(true);
        RunFrames(1);
    }

    // A press and a release at the centre of `go`, whatever lies in front of it: what a player's
    // finger does (the driver's tap refuses a covered widget instead).
    void Press(GameObject* go) {
        ASSERT_NE(go, nullptr);
        const Vec2 centre = RectTransform::Ensure(go)->CanvasCenter();
        Input::PointerDown(Canvas::CanvasToScreen(centre));
        Input::PointerUp();
        RunFrames(2);
    }
    void Press(Component* c) {
        ASSERT_NE(c, nullptr);
        Press(c->gameObject());
    }

    static bool Active(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Active(const Ref<T>& c) { return c && c->gameObject()->activeInHierarchy(); }
    UserRankingData& Ranking() const { return Profile()->UserRankingData; }
    GamePlayManager* Game() const { return GamePlayManager::Instance.Get(); }

    MainMenu* menu = nullptr;
};
