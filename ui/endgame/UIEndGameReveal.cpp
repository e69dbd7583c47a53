// The reveal of the end-of-game screen, as one coroutine on the panel:
//
//   ranking matches only: settle the match (points, stars, streak), show the old points with the
//   change, then pulse what moved: the leaderboard place, the points, each new star in turn;
//   every mode: pulse the x2 button, fly one ball per return (at most 15, each gap 5 % shorter),
//   wait for the last to land, jump the bar to the full result and add the score to the
//   progression map; a completed step shakes the reward and opens the offer (the reveal does not
//   wait for it), then the map moves on, the profile is saved and the buttons unlock.
//
// The flying balls count the bar up one step per landing through their tween completions; the
// coroutine only waits for them to be gone.
#include <algorithm>
#include <fmt/format.h>

#include "data/GameConfigManager.h"
#include "data/ProgressionMapManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Tweens.h"
#include "profile/UserDataService.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/endgame/UIEndGame.h"
#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"
#include "ui/offer/UIOffer.h"

namespace {
constexpr float kFirstGap = 0.3f;
constexpr float kGapShrink = 0.95f;

// Up to `peak`, back to 1.
Sequence Pulse(Transform* t, float peak) {
    return Tweens::CreateSequence()
        .Append(Tweens::ScaleTo(t, peak, 0.5f))
        .Append(Tweens::ScaleTo(t, 1.f, 0.25f));
}
}  // namespace

void UIEndGame::StartReveal() {
    if (revealing_) return;  // one reveal at a time, whatever is tapped meanwhile
    revealing_ = true;
    StartCoroutine(Reveal());
}

Coroutine UIEndGame::Reveal() {
    if (data.GameMode == GameMode::Ranking) co_await RankingReveal();
    co_await ProgressionReveal();
    revealing_ = false;
}

Coroutine UIEndGame::RankingReveal() {
    UserDataService* profile = UserDataService::instance();
    UserData* user = UserDataService::Current();
    if (!user) co_return;
    UserRankingData& ranking = user->UserRankingData;
    const GameUserDataConfig& rules = GameConfigManager::CurrentRules();
    ShopDataConfig* shop = GameConfigManager::CurrentShop();
    const ShopOpponentData* opponent = shop ? shop->GetOpponentBuyId(data.GameName) : nullptr;
    if (!opponent) Debug::LogWarning("[EndGame] no opponent row for " + data.GameName + "; settled as an equal");
    // A stored profile may carry any star value: compare and count with the one in range.
    const int myStar = ranking.ClampedStar();
    const int opponentStars = opponent ? opponent->Stars : myStar;

    // 1. Settle.
    const int oldRank = ranking.CurRank;
    rankPlus = rules.GetRankPlusFromOpponentStar(myStar, opponentStars, data.IsRankingWin);
    const int newRank = oldRank + rankPlus;
    totalStar = rules.GetStarFromRank(newRank);
    curStar = myStar;
    isNewStar = totalStar - curStar;
    const int oldPlace = GameConfigManager::LeaderboardPlace(oldRank);

    // 2. The old points and the change.
    if (Text* t = BallsPlayedText.Get()) t->text = fmt::format("Balls Played: {}", data.Score);
    if (Text* t = PointText.Get())
        t->text = fmt::format("Your Point: {} <color={}>{}</color>", oldRank, data.IsRankingWin ? "green" : "red",
                              rankPlus > 0 ? fmt::format("+{}", rankPlus) : std::to_string(rankPlus));

    // 3. Store.
    profile->UpdateRanking(data.IsRankingWin, newRank, totalStar);
    profile->Save(false);

    // 4-6. Pulse what moved up.
    const int newPlace = GameConfigManager::LeaderboardPlace(newRank);
    if (Text* t = RankText.Get()) t->text = "Rank: " + std::to_string(newPlace);
    if (newPlace < oldPlace) {
        if (Text* t = RankText.Get()) Pulse(t->transform(), 1.3f);
        co_await WaitForSeconds(1);
    }
    if (rankPlus >= 1) {
        if (Text* t = PointText.Get()) Pulse(t->transform(), 1.3f);
        co_await WaitForSeconds(1);
    }

    // 7. Stars: losses drop at once, gains pop one by one.
    if (isNewStar <= 0) {
        ShowStars(totalStar);
        co_return;
    }
    for (i = 0; i < isNewStar; ++i) {
        const int index = curStar + i;
        if (index >= 0 && index < static_cast<int>(StarList.size()))
            if (Transform* star = StarList[index].Get()) {
                Tweens::Kill(star);
                star->localScale = Vec3::zero();
                star->gameObject()->SetActive(true);
                Pulse(star, 1.5f);
            }
        co_await WaitForSeconds(1);
    }
}

Coroutine UIEndGame::ProgressionReveal() {
    // 8. Reset the shared state.
    timePerBall = kFirstGap;
    timeBall = std::min(data.Score, kMaxBalls);
    const ProgressUnlockInOrder* step = ProgressionMapManager::CurrentStep();
    curProgressionItem.reset();
    if (step) curProgressionItem = *step;
    const int require = curProgressionItem ? curProgressionItem->Require : 0;
    UserData* user = UserDataService::Current();
    curRequire = user ? user->UserProgressionData.CurRequire : 0;
    ClearFlyingBalls();

    // 9. Pulse the x2 button while the balls fly.
    if (Button* x2 = X2Button.Get(); x2 && x2->gameObject()->activeSelf()) PulseX2();
    co_await WaitForSeconds(0.5f);

    // 10-11. The balls, then their landings.
    while (timeBall >= 1) {
        SendBall();
        co_await WaitForSeconds(timePerBall * 0.7f);
        timeBall -= 1;
        timePerBall *= kGapShrink;
    }
    while (ballCreated >= 1) co_await WaitForSeconds(timePerBall);

    // 12. The full result, stored.
    user = UserDataService::Current();
    ProgressionMapManager* map = ProgressionMapManager::instance();
    if (user) UpdateProgression(user->UserProgressionData.CurRequire + data.Score, require);
    if (map) map->UpdateCurrentReqire(data.Score, require, false);

    // 13. A completed step: the reward shakes and the offer opens on top.
    bool settleWithoutOffer = false;
    if (map && curProgressionItem && map->IsProgressionCompleted()) {
        sqX2Button.Kill();
        if (Button* x2 = X2Button.Get()) x2->gameObject()->SetActive(false);
        if (Transform* reward = RewardGo.Get()) {
            Tweens::Kill(reward);
            reward->localScale = Vec3::one();
            if (Motion::Enabled())
                Tweens::ShakeScale(reward, 0.5f, {.strength = Vec3::one(), .vibrato = 10, .randomness = 90, .fadeOut = true})
                    .SetLoops(-1);
        }
        co_await WaitForSeconds(1);
        Debug::Log("Show offer");
        if (::UIOffer* offer = UIOffer.Get()) {
            Ref<UIEndGame> self(this);
            offer->Show(curProgressionItem->Type, curProgressionItem->Id,
                        curProgressionItem->UnlockType == ProgressionMapManager::UNLOCK_TYPE_VIDEO_ADS, [self] {
                            if (UIEndGame* panel = self.Get()) panel->AfterOffer();
                        });
        } else {
            settleWithoutOffer = true;  // no popup in this scene: do what its close would do
        }
    }

    // 14. Move the map on, keep everything, hand the screen back.
    if ((map = ProgressionMapManager::instance())) map->Refresh();
    if (UserDataService* profile = UserDataService::instance()) profile->Save(true);
    Button* x2 = X2Button.Get();
    SetButtonsInteractable(x2 && x2->gameObject()->activeSelf(), true);
    if (settleWithoutOffer) AfterOffer();
}

void UIEndGame::SendBall() {
    GameObject* prefab = BallEffectPrefab.Get();
    Transform* from = Point[0].Get();
    Transform* bend = Point[1].Get();
    Transform* to = Point[2].Get();
    if (!prefab || !from || !bend || !to) return;
    ballCreated += 1;

    auto* ball = GameObject::Create(prefab->name + "(Clone)", prefab->transform()->parent());
    auto* rect = RectTransform::Ensure(ball);
    if (auto* source = prefab->GetComponent<RectTransform>()) rect->SetSize(source->sizeDelta);
    auto* image = ball->AddComponent<Image>();
    if (auto* source = prefab->GetComponent<Image>()) image->SetSprite(source->sprite).SetColor(source->color);
    image->raycastTarget = false;
    Transform* t = ball->transform();
    t->localPosition = from->localPosition;
    t->localScale = Vec3::one() * 0.1f;
    flyingBalls_.emplace_back(ball);

    const Vec3 path[] = {from->localPosition, bend->localPosition, to->localPosition};
    Ref<UIEndGame> self(this);
    Ref<GameObject> copy(ball);
    Tweens::CreateSequence()
        .Append(Tweens::LocalPathTo(t, path, timePerBall, {PathType::Linear, 10}).SetEase(Ease::Linear))
        .Join(Tweens::ScaleTo(t, 1.f, timePerBall))
        .Append(Tweens::ScaleTo(t, 1.1f, 0.1f))
        .Append(Tweens::ScaleTo(t, 1.f, 0.1f))
        .SetTarget(this)
        .OnComplete([self, copy] {
            if (GameObject* b = copy.Get()) Object::Destroy(b);
            UIEndGame* panel = self.Get();
            if (!panel) return;
            panel->curRequire += 1;
            panel->UpdateProgression(panel->curRequire,
                                     panel->curProgressionItem ? panel->curProgressionItem->Require : 0);
            panel->ballCreated -= 1;
        });
}

void UIEndGame::PulseX2() {
    Button* x2 = X2Button.Get();
    if (!x2) return;
    sqX2Button.Kill();
    Transform* t = x2->transform();
    t->localScale = Vec3::one();
    if (!Motion::Enabled()) return;
    sqX2Button = Tweens::CreateSequence()
                     .Append(Tweens::ScaleTo(t, 1.2f, 0.5f))
                     .Append(Tweens::ScaleTo(t, 1.f, 0.25f))
                     .SetLoops(-1);
}

void UIEndGame::AfterOffer() {
    UserDataService* profile = UserDataService::instance();
    UserData* user = UserDataService::Current();
    if (!user) return;
    UserProgressionData& progress = user->UserProgressionData;
    if (Text* t = LevelText.Get()) t->text = std::to_string(progress.CurLevel);
    const ProgressUnlockInOrder* step = ProgressionMapManager::CurrentStep();
    UpdateProgression(progress.CurRequire, step ? step->Require : 0);
    if (Transform* reward = RewardGo.Get()) {
        Tweens::Kill(reward);
        reward->localScale = Vec3::one();
    }
    if (progress.CurLevel >= 3 && !user->UserFunctionUnlocked.IsRankModeUnlocked) {
        user->UserFunctionUnlocked.IsRankModeUnlocked = true;
        profile->Save(true);
        if (::UIGameModeUnlocked* popup = UIGameModeUnlocked.Get()) {
            Ref<UIEndGame> self(this);
            Ref<MainMenu> menu = UIMainMenu;
            popup->Show(true, [self, menu] {
                if (MainMenu* m = menu.Get()) m->OnRankingClicked();
                if (UIEndGame* panel = self.Get()) panel->OnHomeClicked();
            });
        }
    }
}
