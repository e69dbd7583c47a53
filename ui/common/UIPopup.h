#pragma once
// Open and close behaviour shared by every popup panel. The panel object is what is activated
// and deactivated; `Root` is its body, scaled from 0 to 1 on opening and back to 0 on closing
// (0.25 s, in-out-quart).
//
// A popup's stored callback must run at most once per opening, and only after the panel is
// inactive (so a callback that opens the same panel again finds it closed). ClosePopup therefore
// ignores a second request while the close animation runs, an opening in the middle of a close
// cancels that close (no deactivation, no callback), and RunStoredCallback empties the field
// before calling it, so a callback that reopens the popup keeps its new callback.
//
// A popup takes one answer: once its close has begun, its body stops taking touches (they land
// on the dimmer behind it), so no button of a closing popup reacts. Handlers that act (rate,
// claim, buy) also check isOpen() for calls that do not come through a touch.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class UIPopup : public Component {
public:
    static constexpr float kAnimDuration = 0.25f;

    Ref<Transform> Root;

    // Scale Root to 0, activate the panel, scale Root to 1. Input is taken at once; `onOpened`
    // runs when the animation ends. Opening an open popup restarts the animation from 0.
    void OpenPopup(std::function<void()> onOpened = {});
    // Scale Root to 0, then deactivate the panel and run `afterClosed`. False (and nothing
    // happens) when the popup is closed or already closing.
    bool ClosePopup(std::function<void()> afterClosed = {});

    bool isOpen() const;
    bool isClosing() const { return closing_; }

    // Moves the callback out of `field`, then calls it.
    template <class F>
    static void RunStoredCallback(F& field) {
        F callback = std::move(field);
        field = nullptr;
        if (callback) callback();
    }

protected:
    // Runs right before the panel is deactivated at the end of a close (the shop hides its
    // item groups here).
    virtual void OnPopupClosing() {}

private:
    void FinishClose(unsigned opening, std::function<void()> afterClosed);
    void SetBodyTakesTouches(bool on);
    bool closing_ = false;
    unsigned opening_ = 0;  // counts openings, so a stale close completion is ignored
};
