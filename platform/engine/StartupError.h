#pragma once
// A start-up error the game cannot get past. It always goes to stderr as "error: TEXT" (terminals
// and scripts read it, with exit status 2); a window run also shows it in a message box, since a
// player who started the game from the desktop's menu has no terminal to read it in.
#include <functional>
#include <string>
#include <string_view>

class StartupError {
public:
    struct Box {
        std::string title;
        std::string text;
    };
    // Shows the box and waits for the player; false when it could not be shown.
    using ShowBox = std::function<bool(const Box&)>;

    // The desktop's entry point sets the system's message box; unset, nothing is shown.
    static void SetShowBox(ShowBox show);

    struct Options {
        bool windowed = false;           // the run was to open a window
        std::string_view videoDriver;    // SDL_VIDEODRIVER: "dummy" and "offscreen" have no screen
    };
    // Reports `text` as above; returns the exit status for main (2).
    static int Report(std::string_view text, const Options& options);

    // Whether a box is shown for a run like this, and what it says.
    static bool WantsBox(const Options& options);
    static Box Format(std::string_view text);
};
