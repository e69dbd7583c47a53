/*
 * Runs a popup through opening, open, closing and inactive, using the panel's active state,
 * closing_ and the opening_ count. OpenPopup and ClosePopup each kill the body's running tween
 * before starting their own, and completions check the count they were started with. Each close
 * ends in FinishClose, whether or not there is a body to animate.
 */
#include "ui/common/UIPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"
#include "platform/ui/CanvasGroup.h"

bool UIPopup::isOpen() const { return gameObject()->activeSelf() && !closing_; }

void UIPopup::OpenPopup(std::function<void()> onOpened) {
    // A close or opening still in flight holds the older number, so its completion does nothing.
    ++opening_;
    closing_ = false;
    SetBodyTakesTouches(true);
    Transform* root = Root.Get();
    if (root) {
        // Whatever ran on the body (a close half-way, an earlier opening) stops here.
        Tweens::Kill(root);
        // Zeroed before activation, so the body does not show at its old size first.
        root->localScale = Vec3::zero();
    }
    gameObject()->SetActive(true);
    if (!root) {
        // With no body to animate, the callback runs before OpenPopup returns.
        if (onOpened) onOpened();
        return;
    }
    Tween t = Tweens::ScaleTo(root, Vec3::one(), kAnimDuration).SetEase(Ease::InOutQuart);
    if (onOpened) {
        Ref<UIPopup> self(this);
        unsigned opening = opening_;
        t.OnComplete([self, opening, done = std::move(onOpened)] {
            // The callback is dropped if the popup is gone, was opened again or has begun to
            // close.
            if (UIPopup* p = self.Get(); p && p->opening_ == opening && !p->closing_) done();
        });
    }
}

bool UIPopup::ClosePopup(std::function<void()> afterClosed) {
    if (closing_ || !gameObject()->activeSelf()) return false;
    closing_ = true;
    SetBodyTakesTouches(false);
    Transform* root = Root.Get();
    if (!root) {
        FinishClose(opening_, std::move(afterClosed));
        return true;
    }
    Tweens::Kill(root);
    Ref<UIPopup> self(this);
    unsigned opening = opening_;
    Tweens::ScaleTo(root, Vec3::zero(), kAnimDuration)
        .SetEase(Ease::InOutQuart)
        .OnComplete([self, opening, done = std::move(afterClosed)]() mutable {
            if (UIPopup* p = self.Get()) p->FinishClose(opening, std::move(done));
        });
    return true;
}

// Example: a close begun in opening 3 carries 3; if the popup is opened again, opening_ is 4 and
// the late completion returns here.
void UIPopup::FinishClose(unsigned opening, std::function<void()> afterClosed) {
    // An opening since this close began owns the panel now.
    if (opening != opening_ || !closing_) return;
    OnPopupClosing();
    gameObject()->SetActive(false);
    closing_ = false;
    // Last, because the callback may open this panel again and must find closing_ already cleared.
    if (afterClosed) afterClosed();
}

void UIPopup::SetBodyTakesTouches(bool on) {
    Transform* root = Root.Get();
    if (!root) return;
    GameObject* body = root->gameObject();
    CanvasGroup* group = body->GetComponent<CanvasGroup>();
    if (!group) {
        if (on) return;  // never closed yet: nothing to undo
        // The group is added at the first close; OpenPopup later turns its raycasts back on.
        group = body->AddComponent<CanvasGroup>();
    }
    group->blocksRaycasts = on;
}
