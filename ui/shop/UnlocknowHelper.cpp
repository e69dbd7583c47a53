/*
 * Carries the ad policy's cooldown over to an unlock-now button at each update, as its
 * interactable flag and countdown text.
 */
#include "ui/shop/UnlocknowHelper.h"

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

std::string UnlocknowHelper::CooldownText(float secondsLeft) {
    if (secondsLeft <= 0) return {};
    // The cast drops the fraction, so 0.4 s left still shows "(0)".
    return fmt::format("({0})", static_cast<int>(secondsLeft));
}

void UnlocknowHelper::Update() {
    AdsManager* ads = AdsManager::instance();
    // Without the policy nothing holds the button back.
    const bool can = !ads || ads->CanUnlocknow();
    const float left = ads ? ads->UnlockNowCooldown() : 0.f;
    if (Button* b = btn.Get(); b && b->interactable != can) b->SetInteractable(can);
    if (Text* t = txt.Get()) t->text = CooldownText(left);
}
