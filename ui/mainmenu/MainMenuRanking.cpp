// The ranking board: the player's standing and the animated opponent search.
//
// The search steps the carousel from cell to cell with real-time waits: 2n + 1 steps with waits
// shrinking from 0.3 s by 0.9 each, then 9 steps with waits growing by 1.3 up to 0.6 s, then on
// at that pace until the highlighted cell is the drawn opponent; that cell blinks for 3 s and the
// match starts.
#include <cmath>

#include <fmt/format.h>

#include "audio/AudioController.h"
#include "data/GameConfigManager.h"
#include "data/RemoteSettings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/UserDataService.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/mainmenu/MatchStart.h"
#include "ui/mainmenu/MenuInterstitial.h"
#include "ui/mainmenu/PlayerShowScroller.h"
#include "ui/leaderboard/UILeaderboard.h"

namespace {
constexpr int kRankingMode = 1;

void Show(GameObject* go, bool visible) {
    if (go) go->SetActive(visible);
}

// Indices of the carousel items at star level `star`, in carousel order.
std::vector<int> AtLevel(const std::vector<PlayerChildData>& items, int star) {
    std::vector<int> found;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Star == star) found.push_back(static_cast<int>(i));
    return found;
}
}  // namespace

void MainMenu::RefreshRanking() {
    if (PlayerShowScroller* carousel = PlayerShow.Get()) carousel->RefreshRanking();
    const UserData* user = UserDataService::Current();
    if (!user) return;
    const UserRankingData& ranking = user->UserRankingData;

    if (Text* points = MyPointText.Get()) points->text = fmt::format("My Point: {0}", ranking.CurRank);
    int winRate = 0;
    if (ranking.Win + ranking.Lose > 0)
        winRate = static_cast<int>(static_cast<float>(ranking.Win) / static_cast<float>(ranking.Win + ranking.Lose) * 100.f);
    if (Text* rate = WinRateText.Get()) rate->text = fmt::format("Win rate: {0}%", winRate);

    if (Text* place = MyRankText.Get()) {
        const int position = GameConfigManager::LeaderboardPlace(ranking.CurRank);
        place->text = std::to_string(position);
        place->color = position <= 3 ? UILeaderboard::kTopThreeColor : Color::white();
    }
    for (size_t k = 0; k < MyStarList.size(); ++k) Show(MyStarList[k].Get(), static_cast<int>(k) < ranking.CurStar);
}

void MainMenu::OnPlayRankingClicked() {
    AudioController::Haptic();
    IsShowRankingFirstTime(false);
    Show(RankingButtonEffectGo.Get(), false);
    // One search at a time: taps while it runs change nothing.
    if (isRankingFinding) return;
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogWarning("[MainMenu] the opponent search needs the menu on screen");
        return;
    }
    search = StartCoroutine(IRankingStart());
}

Coroutine MainMenu::IRankingStart() {
    PlayerShowScroller* carousel = PlayerShow.Get();
    const UserData* user = UserDataService::Current();
    if (!carousel || !user || carousel->dataList().empty()) {
        Debug::LogError("[MainMenu] no opponents to search: the ranking match cannot start");
        co_return;
    }
    SetRankingFinding(true);

    const UserRankingData& ranking = user->UserRankingData;
    const int wanted = TargetStar(ranking.CurStar, ranking.WinLose);
    std::vector<int> candidates = AtLevel(carousel->dataList(), wanted);
    // A catalogue without an opponent at that level: the nearest level that has one, lower first.
    for (int d = 1; candidates.empty() && d <= 4; ++d)
        for (int star : {wanted - d, wanted + d})
            if (candidates.empty() && star >= 1 && star <= 5) {
                candidates = AtLevel(carousel->dataList(), star);
                if (!candidates.empty())
                    Debug::LogWarning(fmt::format("[MainMenu] no ranking opponent at {} stars; searching among {} stars",
                                                  wanted, star));
            }
    if (candidates.empty()) {
        // Every opponent's stars outside 1..5: anyone rather than no match at all.
        Debug::LogWarning("[MainMenu] no ranking opponent at any star level; searching among all");
        for (int i = 0; i < static_cast<int>(carousel->dataList().size()); ++i) candidates.push_back(i);
    }

    const int randomIndex = Random::Range(0, static_cast<int>(candidates.size()));
    const int target = candidates[static_cast<size_t>(randomIndex)];
    const std::string targetId = carousel->dataList()[static_cast<size_t>(target)].Id;
    Debug::LogError(fmt::format("IRankingStart:: randomIndex: {} ::Id: {}", randomIndex, targetId));

    const int count = static_cast<int>(carousel->dataList().size());
    int steps = 2 * count;
    float wait = kSearchFirstWait;
    while (steps > 0) {
        carousel->SelectNextCell();
        co_await WaitForSecondsRealtime(wait);
        steps -= 1;
        wait *= kSearchShrink;
    }
    steps = kSearchSlowSteps;
    carousel->SelectNextCell();
    co_await WaitForSecondsRealtime(wait);
    while (true) {
        steps -= 1;
        wait = std::min(wait * kSearchGrow, kSearchSlowest);
        if (steps <= 0 && carousel->SelectedIndex() == target) break;
        carousel->SelectNextCell();
        co_await WaitForSecondsRealtime(wait);
    }
    const int selected = carousel->SelectedIndex();
    Debug::LogError(fmt::format("IRankingStart:: randomIndex: {} ::SelectedIndex: {}", targetId,
                                carousel->dataList()[static_cast<size_t>(selected)].Id));
    Ref<PlayerChild> cell = carousel->dataList()[static_cast<size_t>(target)].Child;
    if (PlayerChild* c = cell.Get()) c->SetSelected(true);
    co_await WaitForSecondsRealtime(kSearchSettle);
    if (PlayerChild* c = cell.Get()) c->SetSelected(false);

    if (UserData* user = UserDataService::Current()) {
        user->GameSelected = targetId;
        UserDataService::instance()->SetDirty();
    }
    MatchStart::SetGameMode(kRankingMode);
    ShowMenuInterstitial(RemoteSettings::InForce().inter_show_placement.ranking_play,
                         [] { MatchStart::StartGame(kRankingMode); });
    SetRankingFinding(false);
}

void MainMenu::SetRankingFinding(bool finding) {
    isRankingFinding = finding;
    if (Button* play = RankingPlayButton.Get()) play->gameObject()->SetActive(!finding);
    Show(FindOpponentGo.Get(), finding);
    Show(SearchShield.Get(), finding);
}
