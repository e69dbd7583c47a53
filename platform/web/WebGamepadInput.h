#pragma once
// The page's game controller (the browser's Gamepad API), polled once a frame by the page loop.
void PollPageGamepad();
