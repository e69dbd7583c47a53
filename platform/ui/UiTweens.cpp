/*
 * Builds tweens that animate the opacity or colour of UI components.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

Tween UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
    // Writes only alpha, so rgb changes made meanwhile survive.
    return Tweens::To(graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; },
                      alpha, duration);
}

Tween UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return Tweens::To(group, &group->alpha, alpha, duration);
}

Tween UiTweens::ColorTo(Graphic* graphic, Color color, float duration) {
    // Writes all four channels, so it competes with a Fade running on the same graphic.
    return Tweens::To(graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, color,
                      duration);
}
