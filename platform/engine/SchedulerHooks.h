#pragma once
// Plugs the coroutine scheduler and the tween engine into the frame loop. Called on first use
// (starting a coroutine or a tween), so nothing needs wiring at start-up and a loop whose hooks
// were reset picks them up again.
void EnsureSchedulerHooks();
