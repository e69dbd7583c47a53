/*
 * Lays two copies of a text end to end and, when one copy is wider than this object's own rect,
 * moves both left frame by frame.
 */
#include "ui/common/MovingTextHelper.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

void MovingTextHelper::SetSongNameAndInit(const std::string& s) {
    songName = s;
    Text* t1 = text1.Get();
    Text* t2 = text2.Get();
    if (t1) t1->text = s;
    if (t2) t2->text = s;
    // Measured after the new text is set, since the width decides the second copy's offset and the
    // wrap point.
    textWidth = t1 ? t1->preferredWidth() : 0;
    v2Text1 = {0, 0};
    v2Text2 = {textWidth, 0};
    ApplyPositions();
    float boxWidth = 0;
    if (auto* rt = GetComponent<RectTransform>()) boxWidth = rt->rect().width;
    // A text exactly as wide as the box stays still.
    bNeedScroll = textWidth > boxWidth;
    if (t1) t1->gameObject()->SetActive(true);
    if (t2) t2->gameObject()->SetActive(bNeedScroll);
    bInitDone = true;
}

void MovingTextHelper::Update() {
    if (!bInitDone || !bNeedScroll) return;
    // One unit per frame, not per second: the marquee runs at the frame rate.
    v2Text1.x -= 1;
    v2Text2.x -= 1;
    ApplyPositions();
    // Wrapped positions show with the next frame's move.
    if (v2Text1.x < -textWidth) v2Text1.x = textWidth;
    // With a width of 300, the first copy jumps from -301 to 300 while the second stands at -1.
    if (v2Text2.x < -textWidth) v2Text2.x = textWidth;
}

void MovingTextHelper::ApplyPositions() {
    if (Text* t = text1.Get()) RectTransform::Ensure(t->gameObject())->SetAnchoredPosition(v2Text1);
    if (Text* t = text2.Get()) RectTransform::Ensure(t->gameObject())->SetAnchoredPosition(v2Text2);
}
