// The loading bar as the built game shows it: whatever becomes of the launch ad, the last
// loading frame before the home screen shows a full bar.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Json.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {

// The last `dump` taken on the loading screen, from a launch that dumps every frame.
struct LastLoadingFrame {
    int status = -1;
    std::string err;
    bool reachedHome = false;
    std::string percentText;
    double progress = -1;
};

LastLoadingFrame Launch(const std::string& setup) {
    TempDir dir;
    std::string script = setup;
    for (int i = 0; i < 600; ++i) script += "frames 1\ndump\n";
    std::ofstream(dir / "script.txt") << script << "quit\n";
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --data-dir '" + (dir / "data").string() +
                            "' < '" + (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() +
                            "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    LastLoadingFrame last;
    last.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    last.err = Slurp(dir / "err.txt");
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);) {
        auto dump = ParseJson(line);
        if (!dump || !dump->is_object()) continue;
        if (dump->value("scene", "") != "Init") {
            last.reachedHome = true;
            break;
        }
        if (const Json& boot = (*dump)["boot"]; boot.is_object()) last.progress = boot.value("progress", -1.0);
        for (const Json& object : (*dump)["objects"])
            if (object.value("name", "") == "PercentText") last.percentText = object.value("text", "");
    }
    return last;
}

TEST(LoadingBar, IsFullOnTheLastLoadingFrameWhenTheLaunchAdCannotLoad) {
    // A first launch, where the launch ad is due and its load fails at once.
    for (const char* setup : {"ads fill off\n", "network off\n"}) {
        SCOPED_TRACE(setup);
        const LastLoadingFrame r = Launch(setup);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(r.reachedHome);
        EXPECT_EQ(r.percentText, "100%");
        EXPECT_DOUBLE_EQ(r.progress, 1.0);
    }
}

}  // namespace
#endif
