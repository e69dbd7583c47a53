/*
 * Decides when to ask for a rating and runs the star popup. The schedule is static, so all
 * instances of the popup share it. IsShowRate uses up a step whenever it says yes, so it is a
 * question to ask only when the prompt can really follow. In the popup a star tap enables Rate,
 * which reports the answer, ends the schedule and closes.
 */
#include "ui/rating/UIRating.h"

#include <optional>

#include "analytics/AnalyticService.h"
#include "analytics/TrackingName.h"
#include "data/RemoteSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "profile/UserDataService.h"
#include "services/RatingService.h"

namespace {
// Empty means not read yet, which differs from a stored false or 0.
std::optional<bool> gIsRated;
std::optional<int> gCurRateStep;

void ShowChild(Button* star, const char* child, bool visible) {
    if (!star) return;
    if (Transform* t = star->transform()->Find(child)) t->gameObject()->SetActive(visible);
}
}  // namespace

bool UIRating::IsRated() {
    if (!gIsRated) gIsRated = PlayerPrefs::GetInt(IS_RATED, 0) == 1;
    return *gIsRated;
}

void UIRating::IsRated(bool value) {
    gIsRated = value;
    PlayerPrefs::SetInt(IS_RATED, value ? 1 : 0);
    PlayerPrefs::Save();
}

int UIRating::CurRateStep() {
    if (!gCurRateStep) gCurRateStep = PlayerPrefs::GetInt(CUR_RATE_STEP, 0);
    return *gCurRateStep;
}

void UIRating::CurRateStep(int value) {
    gCurRateStep = value;
    PlayerPrefs::SetInt(CUR_RATE_STEP, value);
    PlayerPrefs::Save();
}

void UIRating::ForgetStoredState() {
    gIsRated.reset();
    gCurRateStep.reset();
}

// Moves at most one step per call. A player at level 8 with step 1 stored gets a yes from three
// calls in a row, which take the step to 2, 3 and 4.
bool UIRating::IsShowRate() {
    if (IsRated() || CurRateStep() > 3) return false;
    UserDataService* profile = UserDataService::instance();
    const int played = profile ? profile->UserPlayedCount() : 0;
    const UserData* user = UserDataService::Current();
    // Without user data the level counts as 1, below every level milestone here.
    const int level = user ? user->UserProgressionData.CurLevel : 1;
    const int step = CurRateStep();
    // The first prompt depends on games played, the later ones on the progression level.
    if (step == 0 && played >= RemoteSettings::InForce().level_show_rate) {
        CurRateStep(1);
        return true;
    }
    if (step == 1 && level >= 4) {
        CurRateStep(2);
        return true;
    }
    if (step == 2 && level >= 6) {
        CurRateStep(3);
        return true;
    }
    if (step == 3 && level >= 8) {
        // The last prompt: whatever the player does with it, the game never asks again.
        CurRateStep(4);
        IsRated(true);
        return true;
    }
    return false;
}

void UIRating::Show(std::function<void()> closeAction) {
    for (size_t i = 0; i < StarGroup.size(); ++i) {
        Button* star = StarGroup[i].Get();
        if (!star) continue;
        ShowChild(star, "inactive", true);
        ShowChild(star, "active", false);
        // Show runs at each opening; without this, listeners would pile up and one tap would be
        // handled several times.
        star->onClick.RemoveAllListeners();
        const int index = static_cast<int>(i);
        star->onClick.AddListener(this, [this, index] { OnStarClicked(index); });
    }
    onCloseAction = std::move(closeAction);
    curStar = 0;
    // Rate stays locked until a star is picked, so the button can't send a rating of 0.
    if (Button* rate = rateButton.Get()) rate->SetInteractable(false);
    OpenPopup();
}

void UIRating::OnStarClicked(int index) {
    if (!isOpen()) return;  // closing: the answer is given
    curStar = index + 1;
    if (Button* rate = rateButton.Get()) rate->SetInteractable(true);
    PaintStars(index);
}

void UIRating::PaintStars(int chosen) {
    for (size_t i = 0; i < StarGroup.size(); ++i) {
        // Choosing index 2 lights the stars at 0, 1 and 2, a rating of 3.
        const bool lit = static_cast<int>(i) <= chosen;
        ShowChild(StarGroup[i].Get(), "active", lit);
        ShowChild(StarGroup[i].Get(), "inactive", !lit);
    }
}

void UIRating::OnRateClicked() {
    // One answer per prompt: a second Rate, or Rate after Close, while the popup shrinks away.
    if (!isOpen()) return;
    // With five stars only a rating of 5 passes; lower ones skip the review flow but are still
    // logged below.
    if (curStar > 4) {
        if (RatingService* service = RatingService::instance()) service->Rating(RemoteSettings::InForce().AppId);
    }
    if (AnalyticService* analytics = AnalyticService::instance())
        analytics->LogEvent(TrackingName::Rating, EventParams{{"star", curStar}}, ANALYTIC_MODULE::FIREBASE);
    // Any rating, even one star, ends the schedule. Closing without rating doesn't, so a later
    // milestone may ask again.
    IsRated(true);
    OnCloseClicked();
}

void UIRating::OnCloseClicked() {
    ClosePopup([this] { RunStoredCallback(onCloseAction); });
}
