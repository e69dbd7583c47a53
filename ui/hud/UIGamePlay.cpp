/*
 * Puts the state of a running game on screen through small setters that write whatever they are
 * given and keep no score themselves. Init prepares the overlay for a new game, and the setters
 * then follow the play. The result banner runs as a coroutine and the fader as a tween, so both
 * return at once and report their end through a callback.
 */
#include "ui/hud/UIGamePlay.h"

#include "audio/AudioController.h"
#include "data/GameConfigManager.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Tweens.h"
#include "platform/ui/UiTweens.h"

namespace {
constexpr float kFadeInSeconds = 2.f;
constexpr float kFadeOutSeconds = 1.f;
// These two add up to the 2.5 s that the header promises before the callback, so a change here
// must be carried over there.
constexpr float kBannerInSeconds = 0.5f;
constexpr float kBannerHoldSeconds = 2.f;

void SetText(const Ref<Text>& text, std::string value) {
    // A label that is not there is skipped.
    if (Text* t = text.Get()) t->text = std::move(value);
}
}  // namespace

// Clears what the last game left behind, except the best score, which the caller has to set
// through SetBestScore.
void UIGamePlay::Init(const std::string& gameName, GameMode mode) {
    for (size_t i = 0; i < GameModeBoards.size(); ++i)
        if (GameObject* board = GameModeBoards[i].Get()) board->SetActive(static_cast<int>(i) == static_cast<int>(mode));
    SetText(ScoreText, "0");
    SetText(RankingScoreText, "0");
    SetText(RankingRoundText, "Set 1");
    SetText(RankingEndText, "");
    // The name stays empty when there is no shop or no row for this game, which also wipes the
    // previous opponent's name.
    std::string name;
    if (const ShopDataConfig* shop = GameConfigManager::CurrentShop())
        if (const ShopOpponentData* row = shop->GetOpponentBuyId(gameName)) name = row->Name;
    SetText(CatNameText, name);
    for (auto& mark : CatStatus) SetText(mark, "");
    for (auto& mark : YouStatus) SetText(mark, "");
    SetReadyToPlayStatus(true);
    // Every game has its music, also a replay straight from the end screen, whose fade-out
    // stopped it.
    if (AudioController* audio = AudioController::Instance.Get()) audio->PlaySceneMusic();
}

void UIGamePlay::SetReadyToPlayStatus(bool show) {
    Transform* prompt = TapToPlayGo.Get();
    if (!prompt) return;
    Tweens::Kill(prompt);
    if (!show) {
        prompt->gameObject()->SetActive(false);
        return;
    }
    prompt->gameObject()->SetActive(true);
    // An earlier throb may have been stopped anywhere between 1 and 1.3, so the words go back to
    // normal size before a new one starts, or to rest there when motion is off.
    prompt->localScale = Vec3::one();
    if (!Motion::Enabled()) return;  // the words say it; the throb only decorates
    // 1.3 in 0.5 s, back to 1 in 0.25 s, again and again.
    Tweens::CreateSequence()
        .Append(Tweens::ScaleTo(prompt, 1.3f, 0.5f))
        .Append(Tweens::ScaleTo(prompt, 1.f, 0.25f))
        .SetLoops(-1)
        .SetTarget(prompt->gameObject());
}

void UIGamePlay::SetScore(int score) { SetText(ScoreText, std::to_string(score)); }
void UIGamePlay::SetBestScore(int score) { SetText(BestScoreText, "Best: " + std::to_string(score)); }
void UIGamePlay::SetRankingScore(int score) { SetText(RankingScoreText, std::to_string(score)); }
void UIGamePlay::SetRankingRound(int round) { SetText(RankingRoundText, "Set " + std::to_string(round)); }

void UIGamePlay::SetRankingStatus(bool show) {
    if (Text* t = RankingEndText.Get()) t->gameObject()->SetActive(show);
}

void UIGamePlay::ShowRankingStatus(const std::string& message, Color color, int setIndex, bool win,
                                   std::function<void()> callback) {
    // Only the wording and colour are set here; whether the text's object is active is up to
    // SetRankingStatus.
    if (Text* t = RankingEndText.Get()) {
        t->text = message;
        t->color = color;
    }
    StartCoroutine(RankingStatusRoutine(setIndex, win, std::move(callback)));
}

Coroutine UIGamePlay::RankingStatusRoutine(int setIndex, bool win, std::function<void()> callback) {
    if (Text* round = RankingRoundText.Get()) round->SetEnabled(false);
    if (Animator* board = BoardAnimator.Get()) board->SetTrigger("In");
    co_await WaitForSeconds(kBannerInSeconds);
    SetEndRoundStatus(setIndex, win);
    // An index outside the list, such as -1, leaves the marks alone, yet the banner still plays
    // and the callback still runs. The pulse takes 0.75 s and so ends well within the 2 s hold.
    if (setIndex >= 0 && setIndex < static_cast<int>(YouStatus.size()))
        if (Text* mark = YouStatus[setIndex].Get()) Pulse(mark->transform(), 3.f);
    co_await WaitForSeconds(kBannerHoldSeconds);
    if (Animator* board = BoardAnimator.Get()) board->SetTrigger("Out");
    // The set label returns before the callback runs, so a new set number written there is visible
    // at once.
    if (Text* round = RankingRoundText.Get()) round->SetEnabled(true);
    if (callback) callback();
}

// The result is seen from the player's side: a win writes a yellow W for the player and a red L
// for the cat, a loss the reverse. Each list is checked against its own size, so they may differ
// in length.
void UIGamePlay::SetEndRoundStatus(int setIndex, bool win) {
    if (setIndex < 0) return;
    if (setIndex < static_cast<int>(YouStatus.size()))
        if (Text* you = YouStatus[setIndex].Get()) {
            you->text = std::string(win ? "W" : "L");
            you->color = win ? kYellow : kRed;
        }
    if (setIndex < static_cast<int>(CatStatus.size()))
        if (Text* cat = CatStatus[setIndex].Get()) {
            cat->text = std::string(win ? "L" : "W");
            cat->color = win ? kRed : kYellow;
        }
}

void UIGamePlay::OnFader(bool isIn, std::function<void()> onCompleted) {
    // Without a fader the callback runs immediately, inside this call, so a caller waiting for it
    // is never left hanging.
    CanvasGroup* fader = BGFader.Get();
    if (!fader) {
        if (onCompleted) onCompleted();
        return;
    }
    Tweens::Kill(fader);
    Ref<CanvasGroup> cover(fader);
    // Fading in starts opaque and clears over 2 s; fading out starts clear and turns opaque over 1
    // s. The start value is set outright, wherever an interrupted fade had got to.
    fader->alpha = isIn ? 1.f : 0.f;
    fader->gameObject()->SetActive(true);
    UiTweens::Fade(fader, isIn ? 0.f : 1.f, isIn ? kFadeInSeconds : kFadeOutSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([cover, isIn, done = std::move(onCompleted)] {
            if (!isIn)
                if (CanvasGroup* c = cover.Get()) c->gameObject()->SetActive(false);
            if (done) done();
        });
}

void UIGamePlay::Pulse(Transform* t, float peak) {
    // A pulse still running on the same mark is stopped first, so that two do not pull at its
    // scale together.
    Tweens::Kill(t);
    Tweens::CreateSequence()
        .Append(Tweens::ScaleTo(t, peak, 0.5f))
        .Append(Tweens::ScaleTo(t, 1.f, 0.25f))
        .SetTarget(t->gameObject());
}
