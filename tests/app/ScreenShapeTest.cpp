// A tall phone and a tablet, through the built game: the picture fills the screen (no black bars),
// and what a player sees is where a finger finds it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Json.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {

struct Shape {
    const char* name;
    int width, height;       // pixels
    float points;            // screen points per pixel the other way round: pixels per point
};
// 9:19.5 is 1080 points wide, as many as pixels; 3:4 is 1920 points high on 2048 pixels.
const Shape kShapes[] = {{"tall phone 9:19.5", 1080, 2340, 1.f}, {"tablet 3:4", 1536, 2048, 2048.f / 1920.f}};

struct ShotRun {
    int status = -1;
    std::vector<Json> lines;
    std::string err;
};

ShotRun RunAt(const Shape& shape, const TempDir& dir, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --render --screen " +
                            std::to_string(shape.width) + "x" + std::to_string(shape.height) + " --seed 3 --data-dir '" +
                            (dir / "data").string() + "' --script '" + (dir / "script.txt").string() + "' > '" +
                            (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    ShotRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);)
        if (auto j = ParseJson(line); j && j->is_object()) r.lines.push_back(*j);
    r.err = Slurp(dir / "err.txt");
    return r;
}

struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (loaded) s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
        if (loaded) SDL_FreeSurface(loaded);
    }
    ~Picture() {
        if (s) SDL_FreeSurface(s);
    }
    // 0xRRGGBB of the pixel, rows from the top.
    uint32_t At(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] >> 8;
    }
    // The pixel under a screen point (origin bottom-left, y up).
    uint32_t AtPoint(const Shape& shape, float x, float y) const {
        const int px = static_cast<int>(x * shape.points), py = static_cast<int>(shape.height - y * shape.points);
        return At(std::clamp(px, 0, s->w - 1), std::clamp(py, 0, s->h - 1));
    }
};

constexpr uint32_t kBlack = 0x000000, kCameraBackground = 0x1F2541;

void ExpectNoBars(const Shape& shape, const std::filesystem::path& file) {
    SCOPED_TRACE(file.filename().string());
    Picture pic(file);
    ASSERT_NE(pic.s, nullptr) << IMG_GetError();
    ASSERT_EQ(pic.s->w, shape.width);
    ASSERT_EQ(pic.s->h, shape.height);
    const int inset = 2;
    for (auto [x, y] : {std::pair{inset, inset}, {shape.width - 1 - inset, inset}, {inset, shape.height - 1 - inset},
                        {shape.width - 1 - inset, shape.height - 1 - inset}, {shape.width / 2, inset},
                        {inset, shape.height / 2}}) {
        const uint32_t c = pic.At(x, y);
        EXPECT_NE(c, kBlack) << "a bar at " << x << "," << y;
        EXPECT_NE(c, kCameraBackground) << "no art at " << x << "," << y;
    }
}

const char* kToHome =
    "wait-active HouseAd/CloseButton 30\ntap HouseAd/CloseButton\nwait-active PlayButton 30\nseconds 2\n";

TEST(ScreenShape, TallPhonesAndTabletsAreFilledAndTouchesLandOnWhatIsDrawn) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        TempDir dir;
        // Where the home screen puts PLAY, and how it looks.
        const ShotRun home = RunAt(shape, dir, std::string(kToHome) + "screenshot " + (dir / "home.png").string() +
                                               "\nwhere PlayButton\n");
        ASSERT_EQ(home.status, 0) << home.err;
        ASSERT_EQ(home.lines.size(), 1u) << home.err;
        const Json& play = home.lines[0];
        const float W = play["screen"]["width"].get<float>(), H = play["screen"]["height"].get<float>();
        EXPECT_NEAR(W * shape.points, shape.width, 1);
        EXPECT_NEAR(H * shape.points, shape.height, 1);
        const float x = play["x"].get<float>(), y = play["y"].get<float>();
        const float w = play["width"].get<float>(), h = play["height"].get<float>();
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, W);
        EXPECT_LE(y + h, H);
        ExpectNoBars(shape, dir / "home.png");
        const float cx = x + w / 2, cy = y + h / 2;
        {
            Picture pic(dir / "home.png");
            ASSERT_NE(pic.s, nullptr);
            // The slab's green face at its centre's left, where the label is not.
            const uint32_t c = pic.AtPoint(shape, x + w * 0.1f, cy);
            EXPECT_GT((c >> 8) & 0xff, (c >> 16) & 0xff) << std::hex << c;
            EXPECT_GT((c >> 8) & 0xff, c & 0xff) << std::hex << c;
        }

        // A finger at PLAY's centre starts the game; then the racket goes where the finger is,
        // and is drawn there: the picture differs around it from one with the racket elsewhere.
        const float fx = W / 2 + 240, fy = H / 2 - 480, ox = W / 2 - 240;
        char touches[512];
        std::snprintf(touches, sizeof touches,
                      "touch %.2f %.2f\nrelease\nseconds 2\n"
                      "touch %.2f %.2f\nseconds 1\ndump\nscreenshot %s\ntouch %.2f %.2f\nseconds 1\nscreenshot %s\n",
                      cx, cy, fx, fy, (dir / "racket.png").string().c_str(), ox, fy,
                      (dir / "elsewhere.png").string().c_str());
        const ShotRun rally = RunAt(shape, dir, std::string(kToHome) + touches);
        ASSERT_EQ(rally.status, 0) << rally.err;
        ASSERT_EQ(rally.lines.size(), 1u) << rally.err;
        const Json& game = rally.lines[0]["game"];
        EXPECT_EQ(game["isPlayingGame"], true) << "PLAY was not hit";
        ASSERT_TRUE(game["racket"].is_object()) << game.dump();
        // The camera keeps 16 world units over the canvas's 1920 points, centred on the screen.
        const float rx = W / 2 + game["racket"]["x"].get<float>() * 120;
        const float ry = H / 2 + game["racket"]["y"].get<float>() * 120;
        EXPECT_NEAR(rx, fx, 3);
        EXPECT_NEAR(ry, fy, 3);
        ExpectNoBars(shape, dir / "racket.png");

        Picture here(dir / "racket.png"), there(dir / "elsewhere.png");
        ASSERT_NE(here.s, nullptr);
        ASSERT_NE(there.s, nullptr);
        auto changedAround = [&](float px, float py) {
            int changed = 0;
            for (float dx = -80; dx <= 80; dx += 8)
                for (float dy = -80; dy <= 80; dy += 8)
                    changed += here.AtPoint(shape, px + dx, py + dy) != there.AtPoint(shape, px + dx, py + dy);
            return changed;
        };
        // The racket's face is a hand above the finger, which holds the handle's end.
        const float face = 220;
        EXPECT_GT(changedAround(fx, fy + face), 100) << "the racket is not drawn at the finger";
        EXPECT_GT(changedAround(ox, fy + face), 100) << "the racket is not drawn at the finger";
    }
}

}  // namespace
#endif
