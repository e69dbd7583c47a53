#pragma once
// The headless automation driver: reads commands one per line, runs frames, prints JSON.
//
// Commands live in a table. Subsystems add theirs from their own files in app/ with a static
// registration, and contribute members of `dump`:
//
//   static const bool kTap = Driver::RegisterCommand("tap", {1, 1, [](DriverContext& ctx, const DriverArgs& a) {
//       ...; return std::string();  // empty: success; else the error text
//   }});
//   static const bool kGame = Driver::RegisterDumpSection("game", [] { return Json(); });  // null: absent
//
// A failing command prints "error: line N: <text>" on stderr and the program exits with 2.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Json.h"

class GameObject;
class VirtualClock;

struct DriverArgs {
    int line = 0;
    std::vector<std::string> args;  // the words after the command name
    std::string rest;               // the line after the command name and one space, verbatim

    // Parse args[i]; on failure set *error and return nullopt.
    std::optional<double> Number(size_t i, std::string* error) const;
    std::optional<long long> Integer(size_t i, std::string* error) const;
};

class DriverContext {
public:
    explicit DriverContext(std::shared_ptr<VirtualClock> clock) : clock_(std::move(clock)) {}

    // One frame is 1/60 s of game and real time. Stops early when the game asked to quit.
    void RunFrames(long long n);
    // Runs frames until done() holds (checked before each frame) or `seconds` have passed.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // One JSON value on one line of standard output, flushed at once.
    void Print(const Json& value);
    bool quitting() const { return quitting_; }
    void Quit() { quitting_ = true; }

    // Whether the driver's finger is down (touch / release).
    bool fingerDown = false;

private:
    std::shared_ptr<VirtualClock> clock_;
    bool quitting_ = false;
};

struct DriverCommand {
    int minArgs = 0;
    int maxArgs = 0;  // -1: any number
    std::function<std::string(DriverContext&, const DriverArgs&)> run;
};

class Driver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Last registration of a name wins.
    static bool RegisterCommand(const std::string& name, DriverCommand command);
    // A member of `dump`; the function returns null while its subsystem is absent.
    static bool RegisterDumpSection(const std::string& name, std::function<Json()> section);
    // Adds fields (text, interactable, …) to an object's entry in `dump`.
    static bool RegisterObjectFields(std::function<void(const GameObject*, Json&)> fields);

    // Runs the script; returns the exit status (0, or 2 after an error).
    static int Run(std::istream& script, std::shared_ptr<VirtualClock> clock);

    static Json Dump();
};
