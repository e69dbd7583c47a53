#pragma once
// What the renderer did during the current frame, for the frame statistics: art decoded and
// textures uploaded, and how long the render hook ran (less any frame-cap wait inside it).
// Main thread only; whoever reports a frame takes the figures and clears them.
struct RenderCounters {
    int decodes = 0;       // PNGs turned into pixels
    int uploads = 0;       // textures created or refilled
    double drawSeconds = 0;
    double waitSeconds = 0;  // frame-cap wait inside the present

    static RenderCounters& Frame() {
        static RenderCounters counters;
        return counters;
    }
    RenderCounters Take() {
        RenderCounters out = *this;
        *this = {};
        return out;
    }
};
