// `courtside --headless --render` draws off-screen and the driver saves frames as PNG.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <SDL_image.h>

#include <fstream>

#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
TEST(ScreenshotCommand, RenderRunWritesThePngOfTheFrame) {
    TempDir dir;
    // The picture's name has a space and goes into the script unquoted, so the frame has to land
    // under the whole name, not one cut at the space.
    std::ofstream(dir / "script.txt") << "frames 5\nscreenshot " << (dir / "shot one.png").string() << "\n";
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --render --data-dir '" +
                            (dir / "data").string() + "' --script '" + (dir / "script.txt").string() +
                            "' > /dev/null 2> '" + (dir / "err.txt").string() + "'";
    // std::system gives a wait status, so WEXITSTATUS means something only once WIFEXITED holds.
    // The shell sends stderr to err.txt, which the assertion prints on failure.
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), 0) << std::ifstream(dir / "err.txt").rdbuf();
    SDL_Surface* shot = IMG_Load((dir / "shot one.png").string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);
}
#endif
