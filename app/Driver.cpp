/*
 * Plays a text script of commands against the game on a virtual clock. Run looks up each name in a
 * shared table, checks the argument count and calls the handler with a DriverContext, through
 * which it can advance frames and print JSON. The first error ends the run with status 2; the end
 * of the script or a quit request gives 0.
 */
#include "app/Driver.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <map>
#include <sstream>

#include "app/FrameStats.h"
#include "app/DriverLine.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"

namespace {
// A local static is built at the first call, so commands can register during static initialisation
// whatever order the files run in.
std::map<std::string, DriverCommand>& Commands() {
    static std::map<std::string, DriverCommand> table;
    return table;
}

// Commands that later parts of the game bring; until one registers, naming it is a clear error.
const char* const kNotYetAvailable[] = {"tap", "touch-world", "autoplay", "ads", "events", "screenshot", "start", "text"};

std::string Plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// A negative maxArgs means no upper limit. Limits 1 and 3 read "takes 1 to 3 arguments".
std::string ArgCountError(const std::string& name, const DriverCommand& c) {
    if (c.maxArgs < 0) return name + " takes at least " + Plural(c.minArgs, "argument");
    if (c.minArgs == c.maxArgs) return name + " takes " + Plural(c.minArgs, "argument");
    return name + " takes " + std::to_string(c.minArgs) + " to " + Plural(c.maxArgs, "argument");
}
}  // namespace

void DriverContext::RunFrames(long long n) {
    for (long long i = 0; i < n && !quitting_; ++i) {
        // Time moves before the frame runs, so the frame already sees the new time.
        clock_->Advance(Driver::kFrameSeconds);
        // A request in flight gets its share of wall time first, so servers answer alike in every run.
        WebRequest::CatchUpWithClock();
        FrameStats::Get().RunFrame();
        if (Application::quitRequested()) quitting_ = true;
    }
}

bool DriverContext::RunUntil(const std::function<bool()>& done, double seconds) {
    // Counts 60 frames a second, rounded up: 0.51 seconds is 30.6, so 31 frames. The small
    // subtraction stops a rounding error just above a whole number from adding a frame. Zero
    // seconds tests the condition once and runs no frame.
    const long long limit = static_cast<long long>(std::ceil(seconds * 60 - 1e-9));
    for (long long i = 0;; ++i) {
        if (done()) return true;
        if (i >= limit || quitting_) return false;
        RunFrames(1);
    }
}

void DriverContext::Print(const Json& value) {
    const std::string text = DumpJson(value);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool Driver::RegisterCommand(const std::string& name, DriverCommand command) {
    Commands()[name] = std::move(command);
    return true;
}

int Driver::Run(std::istream& script, std::shared_ptr<VirtualClock> clock) {
    DriverContext ctx(std::move(clock));
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& text) {
        // Flushing stdout first keeps earlier answers ahead of the error when both streams share
        // one output.
        std::fflush(stdout);
        std::fprintf(stderr, "error: line %d: %s\n", lineNo, text.c_str());
        std::fflush(stderr);
        return 2;
    };
    while (!ctx.quitting() && !Application::quitRequested() && std::getline(script, line)) {
        ++lineNo;
        // A line that yields no command is skipped but still counted, so error messages match the
        // script. The moved-from string is reusable because getline clears it first.
        std::optional<DriverLine> parsed = DriverLine::Parse(std::move(line), lineNo);
        if (!parsed) continue;
        const std::string& name = parsed->name;
        DriverArgs& args = parsed->args;

        auto it = Commands().find(name);
        if (it == Commands().end()) {
            // Reached just when the lookup failed, so a listed name works normally once something
            // registers it.
            for (const char* later : kNotYetAvailable) {
                if (name == later) return fail(name + " is not available in this build");
            }
            return fail("unknown command \"" + name + "\"");
        }
        const DriverCommand& command = it->second;
        const int n = static_cast<int>(args.args.size());
        if (n < command.minArgs || (command.maxArgs >= 0 && n > command.maxArgs))
            return fail(ArgCountError(name, command));
        std::string error;
        try {
            error = command.run(ctx, args);
        } catch (const std::exception& e) {
            error = std::string("failed: ") + e.what();
        }
        if (!error.empty()) return fail(error);
    }
    return 0;
}
