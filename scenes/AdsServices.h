#pragma once
// The advertising services of the boot scene: one object, "AdsManager", carrying the ad policy,
// the mediation adapter and the direct adapter (whose own creation hook does not keep it across
// loads: it rides on this object, which the policy keeps), with the direct adapter's hidden
// debug canvas.
class GameObject;

GameObject* CreateAdsServices();
