#pragma once
// What the page around the game offers the settings drop-down: full screen, where the browser
// allows it (the API is there, and no frame around the page without allowfullscreen). The
// browser build fills it in; elsewhere it stays empty and the drop-down shows nothing for it.
#include <functional>

struct PageControls {
    std::function<bool()> fullscreenAllowed;
    std::function<void()> toggleFullscreen;

    bool FullscreenOffered() const { return fullscreenAllowed && toggleFullscreen && fullscreenAllowed(); }
    static PageControls& Get();
};
