#pragma once
// Frame statistics: how long each frame took (update and draw apart), and how much art it decoded
// and uploaded. `--frame-stats FILE` writes one line per frame and a summary to stderr at exit;
// the driver's dump shows the summary under "frames"; F3 in the window draws it on screen.
//
// A frame's time is the whole Engine::Step on the real clock, the frame-cap wait included (what a
// player sees); headless runs have no wait, so there it is the work alone. The figures of the
// whole run come from a fixed-size histogram, so hours of play take no more memory than a minute.
//
// The file is the player's extra: when it cannot be written (a full disk) that is said once on
// stderr, the file is dropped and the game plays on.
#include <cstdio>
#include <string>

#include "app/FrameHistogram.h"
#include "platform/render/FrameSummary.h"
#include "platform/render/RenderPipeline.h"

class FrameStats {
public:
    using Summary = FrameSummary;

    static FrameStats& Get();

    // Starts the per-frame file; an error text when it cannot be written.
    std::string OpenFile(const std::string& path);
    // One engine frame, timed.
    void RunFrame();
    // All frames so far / the last n (at most FrameRing::kFrames).
    Summary Overall() const { return all_.Summary(); }
    Summary Recent(size_t n) const { return recent_.Summary(n); }
    // Seconds from the start of the process to the end of the first frame (0 before it).
    double firstFrameSeconds() const { return firstFrame_; }
    // Seconds from start to the first frame where the home screen took input (0: not yet).
    double homeScreenSeconds() const { return homeScreen_; }
    double lastUpdateSeconds() const { return lastUpdate_; }
    double lastDrawSeconds() const { return lastDraw_; }
    // Median, p99, max, hitch time, first frame and home screen: at exit, to stderr.
    void PrintSummary(std::FILE* out) const;
    // F3: the same figures in a corner of the window, over the last two seconds.
    void ToggleOverlay();
    bool overlayShown() const { return overlay_.active(); }

    // Ends the file (flushed) and, when it was asked for, prints the summary.
    void Finish();

private:
    void Write(const char* text, size_t size);
    void FileFailed(int error);

    FrameHistogram all_;
    FrameRing recent_;
    std::FILE* file_ = nullptr;
    std::string path_;
    bool summaryAsked_ = false;
    double firstFrame_ = 0;
    double homeScreen_ = 0;
    double lastUpdate_ = 0, lastDraw_ = 0;
    int lastUploads_ = 0, lastDecodes_ = 0;
    OverlayPass overlay_;
    std::string overlayText_;
    size_t overlayAt_ = 0;  // frame count when the text was last made
};
