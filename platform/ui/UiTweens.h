#pragma once
// Tweens of UI values, on the engine's tween engine. Each tween's target is the component, so
// Tweens::Kill(graphic) or Tweens::Kill(group) stops it, and it ends silently with the component.
#include "platform/engine/Tweens.h"

class CanvasGroup;
class Graphic;

namespace UiTweens {
Tween Fade(Graphic* graphic, float alpha, float duration);
Tween Fade(CanvasGroup* group, float alpha, float duration);
Tween ColorTo(Graphic* graphic, Color color, float duration);
}  // namespace UiTweens
