#pragma once
// How a run ends. Closing the window, Alt+F4, SIGINT/SIGTERM/SIGHUP (the terminal closed), the driver's quit and the end of
// its input all end the loop; the shutdown then runs Application::RunQuitPath first, so the game
// pauses (and saves) as a phone would before it is killed.
class QuitPath {
public:
    // Once, before the backends start (SDL keeps handlers it finds installed).
    static void Install();
};
