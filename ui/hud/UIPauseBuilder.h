#pragma once
class Transform;
class UIPause;

// The overlay panel (inactive), drawn over the court and the HUD.
UIPause* BuildUIPause(Transform* canvas);
