/*
 * Turns pointer events into tweens between a rest state and a pressed state. Setup captures the
 * rest scale and alpha once, and both a press and a return run it first, so the tweens aim at
 * stored values and not at whatever a half-finished tween left behind. A press scales and then
 * dims, and a return undoes both.
 */
#include "ui/common/EffectButtonCtrl2.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"
#include "platform/ui/UiTweens.h"

void EffectButtonCtrl2::Start() { Setup(); }

void EffectButtonCtrl2::Setup() {
    if (setup_) return;
    setup_ = true;
    std::erase_if(objBtnScales, [](const Ref<Transform>& t) { return !t; });
    // A list that held only dead references counts as empty too. The front() calls below need at
    // least this one entry.
    if (objBtnScales.empty()) objBtnScales.emplace_back(transform());
    // One rest scale serves the whole list, so targets are expected to share the same scale.
    if (scaleOption && scaleOption->useFixedValue) currentScale = scaleOption->fixedValue;
    else currentScale = objBtnScales.front()->localScale;
    if (!graphicColors) {
        graphicColors.emplace();
        if (auto* g = GetComponent<Graphic>()) graphicColors->emplace_back(g);
    }
    if (!useConstantAlpha && !graphicColors->empty())
        if (Graphic* first = graphicColors->front().Get()) currentA = first->color.a;
}

void EffectButtonCtrl2::OnPointerDown(PointerEventData&) { OnMyPress(); }
void EffectButtonCtrl2::OnPointerClick(PointerEventData&) { OnMyReturn(); }
void EffectButtonCtrl2::OnPointerExit(PointerEventData&) { OnMyReturn(); }

namespace {
void ScaleAll(const std::vector<Ref<Transform>>& targets, Vec3 to, float duration) {
    for (const auto& ref : targets)
        if (Transform* t = ref.Get()) {
            // A quick tap starts the return while the press tween still runs; without the kill
            // both would drive the scale.
            Tweens::Kill(t);
            Tweens::ScaleTo(t, to, duration);
        }
}

void FadeAll(const std::vector<Ref<Graphic>>& graphics, float to, float duration) {
    for (const auto& ref : graphics)
        if (Graphic* g = ref.Get()) {
            Tweens::Kill(g);
            UiTweens::Fade(g, to, duration);
        }
}
}  // namespace

void EffectButtonCtrl2::OnMyPress() {
    Setup();
    // The target is absolute: a rest scale of 1 gives 0.9 in x and y by default, however often the
    // press repeats.
    ScaleAll(objBtnScales, currentScale + scaleAdd, duration);
    OnMyEnter();
}

void EffectButtonCtrl2::OnMyReturn() {
    Setup();
    ScaleAll(objBtnScales, currentScale, duration);
    OnMyExit();
}

void EffectButtonCtrl2::OnMyEnter() {
    if (useAlpha && graphicColors && !graphicColors->empty()) FadeAll(*graphicColors, currentA * 0.5f, duration);
}

void EffectButtonCtrl2::OnMyExit() {
    if (useAlpha && graphicColors && !graphicColors->empty()) FadeAll(*graphicColors, currentA, duration);
}
