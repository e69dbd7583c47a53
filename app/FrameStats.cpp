#include "app/FrameStats.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>

#include "app/Driver.h"
#include "boot/GameService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderCounters.h"
#include "platform/sdk/ads/HouseAdPanel.h"

namespace {
using Steady = std::chrono::steady_clock;
// Set during static initialisation; the fallback origin for SinceStart.
const Steady::time_point kLoaded = Steady::now();

double Seconds(Steady::duration d) { return std::chrono::duration<double>(d).count(); }

// How long the process has run, from exec (the kernel's start time, 10 ms steps) when it can be
// read, else from when this file was loaded.
double SinceStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself contain spaces or a ')', so the fields
    // are counted from the last one.
    const size_t paren = text.rfind(')');
    double now = -1;  // seconds since the machine booted, the clock starttime counts on
    std::ifstream("/proc/uptime") >> now;
    if (paren != std::string::npos && now > 0) {
        // Field 22 (starttime); counting from field 3, just after the command name.
        size_t at = paren + 2;
        // Each pass skips one field and the space after it, so 19 passes lead from field 3 to
        // field 22. A line that is too short leaves npos and ends in the fallback.
        for (int field = 3; field < 22 && at != std::string::npos; ++field) {
            at = text.find(' ', at);
            if (at != std::string::npos) ++at;
        }
        if (at != std::string::npos) {
            // The field counts clock ticks: at 100 ticks a second, 12345 means 123.45 s after
            // boot.
            const double start = std::strtod(text.c_str() + at, nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
            // A start of zero or one later than the uptime cannot be right, so it falls through to
            // the load time.
            if (start > 0 && now >= start) return now - start;
        }
    }
    return Seconds(Steady::now() - kLoaded);
}

// The player can act on the home screen: the gameplay scene is up and no launch ad is in the way
// (or it may be closed already).
bool HomeScreenUsable() {
    const GameService* boot = GameService::instance();
    if (!boot || !boot->isBootFinished() || SceneManager::GetActiveScene().name != GameService::kGamePlayScene)
        return false;
    const HouseAdPanel* ad = HouseAdPanel::Current();
    return !ad || ad->closeAllowed();
}

Json SummaryJson(const FrameStats::Summary& s) {
    // Scaling by 1e5 and dividing by 100 after rounding keeps two decimals: 0.0166667 s becomes
    // 1667, then 16.67.
    auto ms = [](double v) { return std::round(v * 1e5) / 100; };  // milliseconds, two decimals
    return Json{{"count", s.count}, {"median", ms(s.median)}, {"p99", ms(s.p99)}, {"max", ms(s.max)}};
}

[[maybe_unused]] const bool kDump =
    Driver::RegisterDumpSection("frames", [] { return SummaryJson(FrameStats::Get().Overall()); });
}  // namespace

FrameStats& FrameStats::Get() {
    static FrameStats stats;
    return stats;
}

std::string FrameStats::OpenFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return "cannot write the frame statistics file " + path;
    path_ = path;
    summaryAsked_ = true;
    static constexpr char kHeader[] = "# frame frame_ms update_ms draw_ms uploads decodes\n";
    Write(kHeader, sizeof kHeader - 1);
    return {};
}

void FrameStats::Write(const char* text, size_t size) {
    if (!file_) return;
    errno = 0;
    // Buffered: a full disk shows when a block is flushed, as a short write or the error flag.
    if (std::fwrite(text, 1, size, file_) != size || std::ferror(file_)) FileFailed(errno);
}

void FrameStats::FileFailed(int error) {
    std::fprintf(stderr, "courtside: cannot write the frame statistics file %s (%s); the game goes on without it\n",
                 path_.c_str(), error ? std::strerror(error) : "write error");
    std::fclose(file_);
    file_ = nullptr;
}

void FrameStats::RunFrame() {
    RenderCounters::Frame().Take();  // work between frames is not this frame's
    const Steady::time_point start = Steady::now();
    Engine::Step();
    const double frame = Seconds(Steady::now() - start);
    const RenderCounters c = RenderCounters::Frame().Take();
    lastDraw_ = std::max(0.0, c.drawSeconds - c.waitSeconds);
    lastUpdate_ = std::max(0.0, frame - c.drawSeconds);
    lastUploads_ = c.uploads;
    lastDecodes_ = c.decodes;
    all_.Add(frame);
    recent_.Add(frame);
    if (all_.count() == 1) firstFrame_ = SinceStart();
    if (homeScreen_ == 0 && HomeScreenUsable()) homeScreen_ = SinceStart();
    if (file_) {
        // Formatted in place: fmt's own file printing throws on a failed write.
        char line[160];
        const auto out = fmt::format_to_n(line, sizeof line, "{} {:.3f} {:.3f} {:.3f} {} {}\n", Time::frameCount(),
                                          frame * 1e3, lastUpdate_ * 1e3, lastDraw_ * 1e3, c.uploads, c.decodes);
        Write(line, std::min(out.size, sizeof line));
    }
}

void FrameStats::PrintSummary(std::FILE* out) const {
    const Summary s = Overall();
    fmt::print(out, "frame stats: {} frames, median {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms, hitch {:.1f} ms/s\n",
               s.count, s.median * 1e3, s.p99 * 1e3, s.max * 1e3, s.hitchPerSecond * 1e3);
    fmt::print(out, "frame stats: first frame {:.3f} s, home screen usable {}\n", firstFrame_,
               homeScreen_ > 0 ? fmt::format("{:.3f} s", homeScreen_) : std::string("never"));
}

void FrameStats::Finish() {
    if (file_) {
        errno = 0;
        const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
        if (!flushed) {
            FileFailed(errno);
        } else {
            if (std::fclose(file_) != 0)
                std::fprintf(stderr, "courtside: cannot close the frame statistics file %s\n", path_.c_str());
            file_ = nullptr;
        }
    }
    if (!summaryAsked_) return;
    summaryAsked_ = false;
    PrintSummary(stderr);
}

void FrameStats::ToggleOverlay() {
    if (overlay_.active()) {
        overlay_.Remove();
        return;
    }
    RenderPipeline* pipeline = RenderPipeline::installed();
    if (!pipeline) return;
    overlayText_.clear();
    overlay_ = pipeline->AddOverlayPass(
        [this](Renderer& r) {
            // New figures four times a second: readable, and the text cache is not churned.
            if (overlayText_.empty() || all_.count() >= overlayAt_ + 15) {
                overlayAt_ = all_.count();
                const Summary s = Recent(120);
                overlayText_ = fmt::format(
                    "frame {:.1f} ms  p99 {:.1f}  max {:.1f}\nupdate {:.1f} ms  draw {:.1f} ms\nuploads {}  decodes {}",
                    s.median * 1e3, s.p99 * 1e3, s.max * 1e3, lastUpdate_ * 1e3, lastDraw_ * 1e3, lastUploads_,
                    lastDecodes_);
            }
            const Rect box{16, Renderer::kCanvasSize.y - 196, 640, 180};
            r.FillRect(box, Color{0, 0, 0, 0.6f});
            TextDraw t;
            t.text = overlayText_;
            t.fontSize = 34;
            t.box = {box.x + 16, box.y, box.width - 32, box.height};
            t.align = HAlign::Left;
            t.richText = false;
            r.DrawText(t);
        },
        1000);
}
