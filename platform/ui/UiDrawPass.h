#pragma once
// Draws every canvas (after the world) through a painter, in the same order the pointer
// raycast uses.
class UiPainter;

namespace UiDrawPass {
void Draw(UiPainter& painter);
}
