/*
 * Builds one draw request from the image's settings and the resolved layout node, cropping
 * rectangle and texture together for filled images so that the sprite is cut, not squeezed.
 */
#include "platform/ui/Image.h"

#include "platform/ui/UiPainter.h"

void Image::Draw(UiPainter& painter, const UiLayout::Node& node, float groupAlpha) const {
    UiImageDraw d;
    d.sprite = sprite;
    d.rect = node.LocalRect();
    d.toCanvas = node.toCanvas;
    d.color = DrawColor(groupAlpha);
    d.sliced = type == Type::Sliced;
    d.preserveAspect = preserveAspect;
    d.backdrop = backdrop && type == Type::Simple;
    if (type == Type::Filled) {
        float f = Mathf::Clamp01(fillAmount);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            float w = d.rect.width * f;
            // Filling from the right at 0.25 on a width of 200 draws the last 50 units, shifted by
            // 150, with uv from 0.75.
            if (fillOrigin == 1) d.rect.x += d.rect.width - w, d.uv.x = 1 - f;
            d.rect.width = w;
            d.uv.width = f;
        } else {
            float h = d.rect.height * f;
            // uv runs top-down while the rectangle runs bottom-up.
            if (fillOrigin == 1) d.rect.y += d.rect.height - h;
            else d.uv.y = 1 - f;
            d.rect.height = h;
            d.uv.height = f;
        }
    }
    if (d.color.a <= 0) return;
    painter.DrawImage(d);
}
