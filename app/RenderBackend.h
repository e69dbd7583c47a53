#pragma once
// The renderer's part of start-up (Startup::StartBackends): the desktop window or the page's
// canvas, or with --headless --render the off-screen surface, drawn by the render pipeline from
// the engine's render hook.
#include <string>

#include "platform/render/Renderer.h"

// An error text when it cannot start (no display); empty when up. The off-screen surface takes
// width x height pixels when both are set.
std::string StartRenderer(RenderBackend backend, int width = 0, int height = 0);
// Closed on every orderly way out, never at exit (see RenderBackend.cpp).
void StopRenderer();
