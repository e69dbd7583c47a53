#include "platform/engine/StartupError.h"

#include <cstdio>

namespace {
StartupError::ShowBox& Shower() {
    static StartupError::ShowBox show;
    return show;
}
}  // namespace

void StartupError::SetShowBox(ShowBox show) { Shower() = std::move(show); }

bool StartupError::WantsBox(const Options& options) {
    // A window run on a display-less video driver (tests, CI) would wait on a box nobody can close.
    return options.windowed && options.videoDriver != "dummy" && options.videoDriver != "offscreen";
}

StartupError::Box StartupError::Format(std::string_view text) {
    return {"Courtside", "Courtside could not start.\n\n" + std::string(text)};
}

int StartupError::Report(std::string_view text, const Options& options) {
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
    // Without a display the box fails too; stderr already has it.
    if (WantsBox(options) && Shower()) Shower()(Format(text));
    return 2;
}
