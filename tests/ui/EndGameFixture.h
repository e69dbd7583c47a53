#pragma once
// The end-of-game screen as the gameplay scene has it, over the services and popups of the offer
// fixture, with a ladder of its own.
#include "OfferFixture.h"
#include "data/ProgressionMapManager.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/endgame/UIEndGame.h"
#include "ui/endgame/UIEndGameBuilder.h"

class EndGameFixture : public OfferFixture {
protected:
    using Mode = GameMode;

    static constexpr const char* kLadder =
        "Id,Type,Require,UnlockType\n"
        "b1,ball,100,Free\n"
        "r1,racket,10,VideoAds\n"
        "o4,opponent,10,Free\n"
        "o5,opponent,10,Free\n";

    void SetUp() override {
        OfferFixture::SetUp();
        // The menu is hidden while the end screen is up, as after a game; only its boards matter.
        auto* menuGo = GameObject::Create("MainMenu", canvas->transform());
        menuGo->SetActive(false);
        menu = menuGo->AddComponent<MainMenu>();
        menu->GameModeBoards = {GameObject::Create("GameModeBoards0", menuGo->transform()),
                                GameObject::Create("GameModeBoards1", menuGo->transform())};
        menu->GameModeBoards[1]->SetActive(false);
        endGame = BuildUIEndGame(canvas->transform(), {.offer = offer, .rating = rating, .mainMenu = menu,
                                                       .modeUnlocked = modeUnlocked});
        RunFrames(1);
    }

    // The ladder, with the player at `index` holding `points` towards it.
    ProgressionMapManager* StartMap(int index, int points, const char* ladder = kLadder) {
        auto& progress = profile->UserData()->UserProgressionData;
        progress.CurIndex = index;
        progress.CurLevel = index + 1;
        progress.CurRequire = points;
        auto table = std::make_shared<ProgressionDataConfig>();
        table->Load(ladder);
        map = GameObject::Create("ProgressionMapManager")->AddComponent<ProgressionMapManager>();
        map->ShopDataConfig = config->ShopData;
        map->ProgressionDataConfig = table;
        map->Init();
        return map;
    }

    void SetRanking(int rank, int star) {
        auto& r = profile->UserData()->UserRankingData;
        r.CurRank = rank;
        r.CurStar = star;
    }

    // Shows a result; the record's callbacks count into replays / homes.
    void Show(Mode mode, int score, bool won = false, const std::string& opponent = "o2") {
        UIEndGame::Data d;
        d.GameMode = mode;
        d.GameName = opponent;
        d.Score = score;
        d.IsRankingWin = won;
        d.IsNewBestScore = won;
        d.OnReplay = [this] { ++replays; };
        d.OnHome = [this] { ++homes; };
        endGame->Show(std::move(d));
    }

    // Runs until the reveal has started and ended (at most `seconds`).
    void RunReveal(double seconds = 20) {
        const int limit = static_cast<int>(seconds * 60);
        int n = 0;
        while (!endGame->isRevealing() && n++ < 60) RunFrames(1);
        while (endGame->isRevealing() && n++ < limit) RunFrames(1);
        ASSERT_FALSE(endGame->isRevealing()) << "reveal still running";
    }

    GameObject* Find(const std::string& path) const { return endGame->gameObject()->transform()->Find(path)->gameObject(); }
    Text* TextAt(const std::string& path) const { return Find(path)->GetComponent<Text>(); }
    std::string Shown(const Ref<Text>& t) const { return t->text; }
    bool Active(const Ref<GameObject>& go) const { return go->activeInHierarchy(); }
    bool Active(const Ref<Button>& b) const { return b->gameObject()->activeInHierarchy(); }
    bool Interactable(const Ref<Button>& b) const { return b->IsInteractable(); }
    std::vector<GameObject*> FlyingBalls() const {
        std::vector<GameObject*> out;
        for (Transform* c : endGame->Root->children())
            if (c->gameObject()->name == "BallEffectPrefab(Clone)" && c->gameObject()->IsAlive())
                out.push_back(c->gameObject());
        return out;
    }

    ProgressionMapManager* map = nullptr;
    MainMenu* menu = nullptr;
    UIEndGame* endGame = nullptr;
    int replays = 0;
    int homes = 0;
};
