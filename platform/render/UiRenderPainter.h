#pragma once
// Paints the UI canvas through a Renderer: each image or text run arrives as a local rectangle
// and its transform into canvas space, and leaves as a quad (centre, size, rotation, mirror).
#include "platform/ui/UiPainter.h"

class Renderer;

class UiRenderPainter final : public UiPainter {
public:
    explicit UiRenderPainter(Renderer& renderer) : renderer_(renderer) {}
    void DrawImage(const UiImageDraw& d) override;
    void DrawText(const UiTextDraw& d) override;
    void SetClip(const Rect* canvasRect) override;

private:
    Renderer& renderer_;
};
