#include "platform/desktop/QuitPath.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/engine/Application.h"

namespace {
volatile sig_atomic_t signalled = 0;

void OnQuitSignal(int sig) {
    if (signalled) {
        // A second signal: the player means it; end now.
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    signalled = 1;
    Application::QuitFromSignal();
    // A driver waiting for its next line sees the end of input at once, even when the signal
    // came just before the read started.
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        close(null);
    }
}
}  // namespace

void QuitPath::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns so the loop can end
    // SIGHUP: the terminal the game was started from closed; the player is gone as surely as
    // with Ctrl-C, and what they did must still be saved.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}
