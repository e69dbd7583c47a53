#pragma once
// The renderer of plain headless runs: draws nothing, counts the calls (stats()), and still
// resolves sprite names so a missing sprite is reported as it would be on screen.
#include "platform/render/Renderer.h"

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(Vec2 outputSize = {540, 960}) : size_(outputSize) {}

    Vec2 outputSize() const override { return size_; }
    void SetClipRect(const Rect&) override {}
    void ResetClipRect() override {}
    bool ReadPixels(PixelImage&) override { return false; }
    const char* backendName() const override { return "null"; }

protected:
    void DoBeginFrame(Color) override {}
    void DoDrawSprite(const SpriteDraw& d) override {
        if (!d.sprite.empty()) SpriteLibrary::Find(d.sprite);
    }
    void DoFillRect(const Rect&, Color) override {}
    void DoDrawText(const TextDraw&) override {}
    void DoDrawTextRun(const TextRunDraw&) override {}
    void DoPresent() override {}

private:
    Vec2 size_;
};
