#pragma once
// Escape outside a rally: the popup on top closes as its close button would (the button's own
// click, so its sound, analytics and callback all run). A popup without a close button, or
// one whose close is not available yet (an ad's countdown), stays. The same file tells the menus'
// key focus where it starts (that close button, else PLAY) and when the keys are the rally's.
class BackKey {
public:
    // True when a close button was pressed.
    static bool CloseTopPopup();
};
