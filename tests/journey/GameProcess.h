#pragma once
// The built game, headless, driven one command at a time over its standard input, so a journey
// can look at the screen (dump) and decide what to tap next. Commands that print nothing are
// followed by the reply of the next one that does; a failing command ends the game with status 2.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.h"

// How to start it besides the data folder and seed.
struct GameLaunch {
    std::vector<std::string> extraArgs;
    // The desktop window (SDL's dummy video driver, no sound) instead of the headless driver: no
    // commands, it runs until a signal ends it.
    bool window = false;
};

class GameProcess {
public:
    GameProcess(const std::string& binary, const std::filesystem::path& dataDir, int seed, const GameLaunch& launch = {}) {
        signal(SIGPIPE, SIG_IGN);  // a game that stopped must not take the test with it
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        errPath_ = dataDir.string() + ".stderr.txt";
        // Everything the child needs is built before the fork: between fork and exec the child may
        // only make system calls (a thread of the parent, a loopback server's, can hold the
        // allocator's lock at the fork and would hold it in the child for ever).
        std::vector<std::string> args{binary, "--seed", std::to_string(seed), "--data-dir", dataDir.string()};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (!launch.window || std::string_view(*e).substr(0, 16) != "SDL_VIDEODRIVER=") env.emplace_back(*e);
        if (launch.window) {
            env.emplace_back("SDL_VIDEODRIVER=dummy");
            args.insert(args.end(), {"--audio", "null"});
        } else {
            args.insert(args.end(), {"--headless", "--script", "-"});
        }
        args.insert(args.end(), launch.extraArgs.begin(), launch.extraArgs.end());
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0) dup2(err, 2);
            close(in[1]);
            close(out[0]);
            execve(binary.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
    }
    ~GameProcess() {
        if (toGame_ >= 0) close(toGame_);
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fromGame_ >= 0) close(fromGame_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0 && toGame_ >= 0; }

    // Sends one command line.
    bool Send(const std::string& line) {
        const std::string text = line + "\n";
        return write(toGame_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    // The next line the game prints, or nothing when it ends or stays silent for `seconds` of
    // wall time (a hung game, not a slow frame: headless frames take microseconds).
    std::optional<std::string> ReadLine(double seconds = 120) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{fromGame_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char chunk[65536];
            const ssize_t n = read(fromGame_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    // Sends `line` (a command that prints one JSON value) and parses the reply.
    std::optional<Json> Ask(const std::string& line) {
        if (!Send(line)) return std::nullopt;
        auto reply = ReadLine();
        if (!reply) return std::nullopt;
        std::string error;
        auto json = ParseJson(*reply, &error);
        if (!json) return std::nullopt;
        return *json;
    }

    // Ends the input and waits for the exit status.
    int Finish() {
        if (toGame_ >= 0) {
            close(toGame_);
            toGame_ = -1;
        }
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid() const { return pid_; }

    // Waits for the exit status without ending the input (the game ends by itself).
    int Wait() {
        int status = 0;
        if (pid_ > 0 && !exited_ && waitpid(pid_, &status, 0) == pid_) exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // What the game wrote on its standard error (errors of failing commands).
    std::string Errors() const {
        std::string out;
        if (FILE* f = std::fopen(errPath_.c_str(), "r")) {
            char chunk[4096];
            size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, n);
            std::fclose(f);
        }
        // The last lines are the ones that explain a failure.
        return out.size() > 4000 ? out.substr(out.size() - 4000) : out;
    }

private:
    pid_t pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    bool exited_ = false;
    std::string buffer_;
    std::string errPath_;
};
