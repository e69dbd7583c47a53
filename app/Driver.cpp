#include "app/Driver.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <map>
#include <sstream>

#include "app/FrameStats.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {
std::map<std::string, DriverCommand>& Commands() {
    static std::map<std::string, DriverCommand> table;
    return table;
}

// Commands that later parts of the game bring; until one registers, naming it is a clear error.
const char* const kNotYetAvailable[] = {"tap", "touch-world", "autoplay", "ads", "events", "screenshot", "start", "text"};

std::string Plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

std::string ArgCountError(const std::string& name, const DriverCommand& c) {
    if (c.maxArgs < 0) return name + " takes at least " + Plural(c.minArgs, "argument");
    if (c.minArgs == c.maxArgs) return name + " takes " + Plural(c.minArgs, "argument");
    return name + " takes " + std::to_string(c.minArgs) + " to " + Plural(c.maxArgs, "argument");
}

// Words of a line; a '#' at the start of a word starts a comment.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        if (w[0] == '#') break;
        words.push_back(w);
    }
    return words;
}
}  // namespace

std::optional<double> DriverArgs::Number(size_t i, std::string* error) const {
    const std::string& s = args.at(i);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
        if (error) *error = "not a number: \"" + s + "\"";
        return std::nullopt;
    }
    return v;
}

std::optional<long long> DriverArgs::Integer(size_t i, std::string* error) const {
    const std::string& s = args.at(i);
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || errno == ERANGE) {
        if (error) *error = "not a whole number: \"" + s + "\"";
        return std::nullopt;
    }
    return v;
}

void DriverContext::RunFrames(long long n) {
    for (long long i = 0; i < n && !quitting_; ++i) {
        clock_->Advance(Driver::kFrameSeconds);
        FrameStats::Get().RunFrame();
        if (Application::quitRequested()) quitting_ = true;
    }
}

bool DriverContext::RunUntil(const std::function<bool()>& done, double seconds) {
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
        std::fflush(stdout);
        std::fprintf(stderr, "error: line %d: %s\n", lineNo, text.c_str());
        std::fflush(stderr);
        return 2;
    };
    while (!ctx.quitting() && std::getline(script, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        const std::string& name = words[0];

        auto it = Commands().find(name);
        if (it == Commands().end()) {
            for (const char* later : kNotYetAvailable) {
                if (name == later) return fail(name + " is not available in this build");
            }
            return fail("unknown command \"" + name + "\"");
        }
        DriverArgs args;
        args.line = lineNo;
        args.args.assign(words.begin() + 1, words.end());
        // The verbatim rest: everything after the command word and the one space that follows.
        const size_t at = line.find(name) + name.size();
        args.rest = at < line.size() ? line.substr(at + 1) : std::string();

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
