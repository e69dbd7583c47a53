/*
 * Turns UI draw requests into Renderer calls. Images are fitted in local units first; toCanvas
 * then gives centre, scale and rotation separately, the form the draw structs take.
 */
#include "platform/render/UiRenderPainter.h"

#include <cmath>

#include "platform/render/Renderer.h"

void UiRenderPainter::DrawImage(const UiImageDraw& d) {
    Rect r = d.rect;
    // Kept before the fit shrinks r, since a backdrop also passes on its whole box.
    const Rect area = r;
    if ((d.preserveAspect || d.backdrop) && !d.sprite.empty()) {
        const SpriteInfo& info = SpriteLibrary::Find(d.sprite);
        // The shape is that of the uv part: half the width of a 200x100 sprite counts as 100x100.
        const float sw = info.width * d.uv.width, sh = info.height * d.uv.height;
        if ((info.found || info.pending) && sw > 0 && sh > 0 && r.width > 0 && r.height > 0) {
            // Largest rectangle of the sprite's shape that fits, centred.
            const float k = std::fmin(r.width / sw, r.height / sh);
            const float w = sw * k, h = sh * k;
            // A 100x100 sprite in a 300x100 box gets k = 1 and starts 100 in from the left.
            r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
        }
    }
    const Vec2 scale = d.toCanvas.ScaleXY();
    SpriteDraw s;
    s.sprite = d.sprite;
    s.center = d.toCanvas.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    s.size = {r.width * scale.x, r.height * scale.y};
    s.rotation = d.toCanvas.RotationDegrees();
    s.uv = d.uv;
    s.color = d.color;
    s.sliced = d.sliced;
    // Borders are in sprite pixels, which are canvas units at scale 1.
    s.borderScale = std::fabs(scale.x);
    if (!d.backdrop) return renderer_.DrawSprite(s);
    // A mirroring transform can swap these corners, so fmin and fabs below keep the rectangle's
    // size from going negative.
    const Vec2 a = d.toCanvas.Apply({area.x, area.y}), b = d.toCanvas.Apply({area.x + area.width, area.y + area.height});
    renderer_.DrawBackdrop(s, {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
}

void UiRenderPainter::DrawText(const UiTextDraw& d) {
    TextRunDraw t;
    t.text = d.text;
    t.style = d.style;
    t.fontSize = d.fontSize;
    t.origin = d.toCanvas.Apply(d.origin);
    t.scale = d.toCanvas.ScaleXY();
    t.rotation = d.toCanvas.RotationDegrees();
    t.color = d.color;
    renderer_.DrawTextRun(t);
}

void UiRenderPainter::SetClip(const Rect* canvasRect) {
    // Null lifts the clip.
    if (canvasRect) renderer_.SetClipRect(*canvasRect);
    else renderer_.ResetClipRect();
}
