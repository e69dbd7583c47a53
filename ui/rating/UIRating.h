#pragma once
// The rating prompt: the schedule that decides when to ask (at most four times, at fixed
// milestones of play) and the star-picking popup. Five stars also lead to the platform's review
// flow; every rating is reported to analytics.
//
// The schedule's two values are read from the preference store once and then kept in memory;
// every write goes to memory and to the store, flushed at once.
#include <functional>
#include <string>
#include <vector>

#include "ui/common/UIPopup.h"

class Button;

class UIRating : public UIPopup {
public:
    static inline const std::string IS_RATED = "IS_RATED";
    static inline const std::string CUR_RATE_STEP = "CUR_RATE_STEP";
    static constexpr int kStars = 5;

    // Scene settings: five star buttons in order, each with children "active" and "inactive".
    std::vector<Ref<Button>> StarGroup;
    Ref<Button> rateButton;

    // Whether to prompt now; a yes also moves the schedule one step on.
    static bool IsShowRate();
    static bool IsRated();
    static void IsRated(bool value);
    static int CurRateStep();
    static void CurRateStep(int value);
    // Forget the in-memory copies, so the next read goes to the store again (a new store).
    static void ForgetStoredState();

    void Show(std::function<void()> onCloseAction);
    void OnStarClicked(int index);
    void OnRateClicked();
    void OnCloseClicked();

    int curStarValue() const { return curStar; }

private:
    void PaintStars(int chosen);

    int curStar = 0;
    std::function<void()> onCloseAction;
};
