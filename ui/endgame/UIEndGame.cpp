/*
 * Fills the end panel from the match result, the profile and the shop catalogue, then opens it and
 * starts the reveal once the opening animation has ended. The result stays in data, because the
 * button handlers later take their callbacks from it. Play and Home act only after the panel has
 * closed, with Play passing through the rating step first. The x2 button keeps the panel open and
 * starts a second reveal when its video succeeds. Show and OnDisable both clear what a reveal
 * leaves behind. Widgets that are not set are skipped.
 */
#include "ui/endgame/UIEndGame.h"

#include <algorithm>
#include <fmt/format.h>

#include "data/GameConfigManager.h"
#include "data/ProgressionMapManager.h"
#include "data/RemoteSettings.h"
#include "gameplay/GamePlayManager.h"
#include "platform/engine/Tweens.h"
#include "profile/UserDataService.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/common/RewardedBehindCover.h"
#include "services/RatingService.h"
#include "ui/rating/UIRating.h"

namespace {
// The court ball's sprite, else the selected ball's catalogue sprite; empty when neither exists.
std::string CourtBallSprite() {
    // An empty name from the running game falls through to the catalogue lookup.
    if (GamePlayManager* game = GamePlayManager::Instance.Get())
        if (std::string sprite = game->BallSprite(); !sprite.empty()) return sprite;
    UserData* user = UserDataService::Current();
    ShopDataConfig* shop = GameConfigManager::CurrentShop();
    if (user && shop)
        if (const ShopBallData* ball = shop->GetBallById(user->BallSelected)) return ball->Sprite;
    return {};
}

void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
void SetText(const Ref<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->text = std::move(text);
}
void SwitchByMode(const std::vector<Ref<GameObject>>& list, int mode) {
    // Entry k belongs to mode k; if the list is too short for the mode, everything in it is
    // switched off.
    for (size_t k = 0; k < list.size(); ++k) SetActive(list[k], static_cast<int>(k) == mode);
}
}  // namespace

void UIEndGame::Show(Data result) {
    data = std::move(result);
    const int mode = static_cast<int>(data.GameMode);
    SwitchByMode(GameBoards, mode);
    SwitchByMode(NewRecordTitles, mode);
    SwitchByMode(GameoverTitles, mode);

    UserData* user = UserDataService::Current();
    ShopDataConfig* shop = GameConfigManager::CurrentShop();
    // Null when there is no shop or the id is unknown; the uses below check for it.
    const ShopOpponentData* opponent = shop ? shop->GetOpponentBuyId(data.GameName) : nullptr;
    if (data.GameMode == GameMode::Ranking) {
        SetActive(NewRecordGo, data.IsRankingWin);
        SetActive(GameoverGo, !data.IsRankingWin);
        if (Image* winner = WinerImage.Get())
            winner->sprite = data.IsRankingWin ? MyWinerSprite : (opponent ? opponent->Sprite : std::string());
        // Rank points and stars are read before the reveal starts, so the panel opens on the
        // values the profile holds at this moment.
        const int curRank = user ? user->UserRankingData.CurRank : 0;
        SetText(BallsPlayedText, fmt::format("Balls Played: {}", data.Score));
        SetText(PointText, fmt::format("Your Point: {}", curRank));
        SetText(RankText, "Rank: " + std::to_string(GameConfigManager::LeaderboardPlace(curRank)));
        ShowStars(user ? user->UserRankingData.CurStar : 0);
    } else {
        SetActive(NewRecordGo, data.IsNewBestScore);
        SetActive(GameoverGo, !data.IsNewBestScore);
        // An unknown opponent leaves the portrait as it was, whereas the ranking board above gets
        // an empty sprite name.
        if (Image* portrait = OpponentImage.Get(); portrait && opponent) portrait->sprite = opponent->Sprite;
        SetText(LevelText, std::to_string(user ? user->UserProgressionData.CurLevel : 1));
        SetText(ScoreText, std::to_string(data.Score));
        UserDataService* profile = UserDataService::instance();
        SetText(BestScoreText, fmt::format("Best Score: {}", profile ? profile->GetGameScore(data.GameName) : 0));
    }

    // A reveal of the previous game cannot still be running (Play and Home wait for it), but a
    // Show in the middle of one must not leave its balls or its pulse behind.
    StopAllCoroutines();
    revealing_ = false;
    ClearFlyingBalls();
    sqX2Button.Kill();
    if (GameObject* prefab = BallEffectPrefab.Get()) {
        prefab->SetActive(false);
        if (auto* image = prefab->GetComponent<Image>()) {
            std::string sprite = CourtBallSprite();
            // With no sprite to be found, the prefab keeps the one it has.
            if (!sprite.empty()) image->sprite = std::move(sprite);
        }
    }

    if (Button* x2 = X2Button.Get()) {
        // A game without returns has no balls to send, so there is nothing to double.
        x2->gameObject()->SetActive(data.Score > 0);
        // Killing the pulse can leave the button at any size in its cycle.
        x2->transform()->localScale = Vec3::one();
    }
    // Locked before OpenPopup, which takes touches at once while the panel is still growing.
    SetButtonsInteractable(false, false);
    const ProgressUnlockInOrder* step = ProgressionMapManager::CurrentStep();
    UpdateProgression(user ? user->UserProgressionData.CurRequire : 0, step ? step->Require : 0);

    // The animation's completion holds a Ref and checks it, since the panel may be gone by then.
    Ref<UIEndGame> self(this);
    OpenPopup([self] {
        if (UIEndGame* panel = self.Get()) panel->StartReveal();
    });
}

void UIEndGame::UpdateProgression(int cur, int require) {
    // An empty ladder (or a profile past its end) has no step to fill: show the bar full.
    if (require <= 0) {
        SetText(ProgressionText, "MAX");
        if (Slider* bar = ProgressionSlider.Get()) bar->SetValue(1);
        return;
    }
    // The label and bar stop at the step's requirement: 12 of 10 shows "10/10" and a full bar.
    const int shown = std::min(cur, require);
    SetText(ProgressionText, fmt::format("{}/{}", shown, require));
    // The casts keep the fraction: 3 of 10 fills 0.3, where integer division would give 0.
    if (Slider* bar = ProgressionSlider.Get()) bar->SetValue(static_cast<float>(shown) / static_cast<float>(require));
}

void UIEndGame::OnPlayClicked() {
    // Capturing this is enough here: ClosePopup reaches the callback through a checked Ref to the
    // same popup, so it does not run once the panel is gone.
    ClosePopup([this] {
        if (ShowRating()) return;  // the rating flow goes on to the replay
        // Called through a copy, since the replay may lead to another Show, which replaces data
        // and with it the function being run.
        if (auto replay = data.OnReplay) replay();
    });
}

void UIEndGame::OnHomeClicked() {
    ClosePopup([this] {
        if (auto home = data.OnHome) home();
    });
}

void UIEndGame::OnX2Clicked() {
    Button* x2 = X2Button.Get();
    // The button counts only on an open panel with no reveal running and no video pending, so a
    // double tap asks for one video.
    if (revealing_ || waitingForVideo_ || !isOpen() || !x2 || !x2->gameObject()->activeSelf()) return;
    // Set before the request, because without an ad service the callback runs inside the call
    // below and would be ignored if the flag were still false.
    waitingForVideo_ = true;
    Ref<UIEndGame> self(this);
    ShowRewardedBehindCover("endgame", [self](bool success, const std::string&) {
        UIEndGame* panel = self.Get();
        // OnDisable clears the flag, so an outcome that arrives after the panel was hidden is
        // dropped.
        if (!panel || !panel->waitingForVideo_) return;
        panel->waitingForVideo_ = false;
        // After a failed video the button stays and can be tried again. The isOpen check also
        // covers a close whose animation is still running, when OnDisable has not yet cleared the
        // flag.
        if (!success || !panel->isOpen()) return;
        panel->sqX2Button.Kill();
        // Hidden until the next Show, so one result is doubled at most once.
        if (Button* button = panel->X2Button.Get()) button->gameObject()->SetActive(false);
        panel->SetButtonsInteractable(false, false);
        panel->StartReveal();
    });
}

// Returns true when the replay has been run or handed on here, so the caller must not run it as
// well; false leaves it to the caller.
bool UIEndGame::ShowRating() {
    const FirebaseConfig& config = RemoteSettings::InForce();
    if (config.show_rate_off_country || !UIRating::IsShowRate()) return false;
    // This branch goes to the rating service without the popup, records the rating as done and
    // runs the replay itself, even when there is no rating service.
    if (config.IsReviewing) {
        if (RatingService* rating = RatingService::instance()) rating->Rating(config.AppId);
        UIRating::IsRated(true);
        if (auto replay = data.OnReplay) replay();
        return true;
    }
    ::UIRating* popup = UIRating.Get();
    if (!popup) return false;  // no prompt in this scene: straight to the replay
    // The popup receives the replay callback, so from here on continuing the game is its task.
    popup->Show(data.OnReplay);
    return true;
}

void UIEndGame::OnDisable() {
    // Coroutines stop with the panel; so does everything the reveal had in flight.
    revealing_ = false;
    // Also makes a video outcome still on its way count for nothing.
    waitingForVideo_ = false;
    ClearFlyingBalls();
    sqX2Button.Kill();
}

// The x2 button has its own switch, so it can be locked separately from Play and Home, which share
// one.
void UIEndGame::SetButtonsInteractable(bool x2, bool playHome) {
    if (Button* b = X2Button.Get()) b->SetInteractable(x2);
    if (Button* b = PlayButton.Get()) b->SetInteractable(playHome);
    if (Button* b = HomeButton.Get()) b->SetInteractable(playHome);
}

void UIEndGame::ShowStars(int count) {
    for (size_t j = 0; j < StarList.size(); ++j)
        if (Transform* star = StarList[j].Get()) {
            // An interrupted star animation could leave a star part-way scaled, so the tween is
            // killed before the size is reset.
            Tweens::Kill(star);
            star->localScale = Vec3::one();
            // A count of 2 shows entries 0 and 1; a count beyond the list shows them all.
            star->gameObject()->SetActive(static_cast<int>(j) < count);
        }
}

void UIEndGame::ClearFlyingBalls() {
    // A ball may already have been destroyed, so each reference is checked.
    for (const auto& ball : flyingBalls_)
        if (GameObject* b = ball.Get()) Object::Destroy(b);
    flyingBalls_.clear();
    // Reset together with the list, since ballsInFlight reports this counter and not the list's
    // size.
    ballCreated = 0;
}
