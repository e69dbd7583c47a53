#pragma once
// A rewarded video asked for by a screen (home screen, end screen, offer, shop). The boot
// service's cover goes up at once, since a video can take seconds to load; the video is asked for
// under it, and the cover comes down before `finished` hears the outcome. Without an ad service
// the cover comes down at once and `finished` hears (false, "NoAds"); without a boot service
// there is no cover and the rest is the same.
#include <string>

#include "ads/AdCallbacks.h"

void ShowRewardedBehindCover(const std::string& placement, RewardedCallback finished);
