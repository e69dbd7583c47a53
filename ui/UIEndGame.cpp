/*
 * Fills the end panel from a result record and opens it; Play and Home close it first, then run
 * the record's OnReplay or OnHome from the close callback.
 */
#include "ui/UIEndGame.h"

#include "profile/UserDataService.h"

void UIEndGame::Show(Data result) {
    data = std::move(result);
    const bool ranking = data.GameMode == GamePlayManager::GameMode::Ranking;
    const bool good = ranking ? data.IsRankingWin : data.IsNewBestScore;
    if (GameObject* go = NewRecordGo.Get()) go->SetActive(good);
    if (GameObject* go = GameoverGo.Get()) go->SetActive(!good);
    if (Text* t = ScoreText.Get()) t->text = std::to_string(data.Score);
    int best = 0;
    // Read from the profile, not the result, so a new best must be stored before Show to appear
    // here.
    if (UserDataService* profile = UserDataService::instance()) best = profile->GetGameScore(data.GameName);
    if (Text* t = BestScoreText.Get()) t->text = "Best Score: " + std::to_string(best);
    OpenPopup();
}

void UIEndGame::OnPlayClicked() {
    // The callback may run after the panel is gone; the Ref then yields null and nothing is
    // called.
    Ref<UIEndGame> self(this);
    ClosePopup([self] {
        if (UIEndGame* panel = self.Get(); panel && panel->data.OnReplay) panel->data.OnReplay();
    });
}

void UIEndGame::OnHomeClicked() {
    Ref<UIEndGame> self(this);
    ClosePopup([self] {
        if (UIEndGame* panel = self.Get(); panel && panel->data.OnHome) panel->data.OnHome();
    });
}
