// The page's game controller: the browser's Gamepad API, read once a frame (it has no events for
// buttons), fed to the engine's input as the desktop's SDL pad is. The first pad in the standard
// layout counts: buttons 0 (A), 1 (B), 9 (Start), 12 to 15 (the D-pad), axes 0 and 1 (the left
// stick, y down). The browser build's SDL has no joystick support, so the page reads it itself.
#include "platform/web/WebGamepadInput.h"

#include <emscripten.h>

#include "platform/engine/Input.h"

namespace {
// Bit 0: a pad is there; then one bit per button below.
EM_JS(int, cs_pad_read, (float* stick), {
    const pads = (navigator.getGamepads && navigator.getGamepads()) || [];
    for (const p of pads) {
        if (!p || p.connected === false) continue;
        const on = (i) => !!(p.buttons && p.buttons[i] && p.buttons[i].pressed);
        let bits = 1;
        [0, 1, 9, 14, 15, 12, 13].forEach((b, i) => { if (on(b)) bits |= 2 << i; });
        const axis = (i) => { const v = Number(p.axes && p.axes[i]); return Number.isFinite(v) ? v : 0; };
        HEAPF32[stick >> 2] = axis(0);
        HEAPF32[(stick >> 2) + 1] = axis(1);
        return bits;
    }
    return 0;
});

constexpr PadButton kButtons[] = {PadButton::A,        PadButton::B,         PadButton::Start,  PadButton::DpadLeft,
                                  PadButton::DpadRight, PadButton::DpadUp, PadButton::DpadDown};
int gLast = 0;
Vec2 gStick;
}  // namespace

void PollPageGamepad() {
    float stick[2] = {0, 0};
    const int bits = cs_pad_read(stick);
    const bool was = gLast & 1, is = bits & 1;
    if (was != is) Input::PadConnected(is);
    if (is) {
        for (int i = 0; i < static_cast<int>(std::size(kButtons)); ++i) {
            const int bit = 2 << i;
            if ((bits & bit) && !(gLast & bit)) Input::PadButtonDown(kButtons[i]);
            if (!(bits & bit) && (gLast & bit)) Input::PadButtonUp(kButtons[i]);
        }
        const Vec2 now{stick[0], -stick[1]};
        if (now != gStick) Input::PadStick(now);
        gStick = now;
    } else {
        gStick = {};
    }
    gLast = is ? bits : 0;
}
