// Build step: writes the game's sound clips as WAV files into the directory given.
//   courtside_sfxgen OUT_DIR
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Clips.h"
#include "Synth.h"
#include "Wav.h"

// Renders and writes the clips one after another and stops at the first failure, leaving the files
// already written in place. Exit code 2 means wrong arguments, 1 a failed write.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // The first entry becomes the file name exactly as spelled, including its case.
    const std::pair<const char*, std::function<std::vector<float>()>> clips[] = {
        {"HitFar", sfx::HitFar}, {"HitNear", sfx::HitNear}, {"LoseJingle", sfx::LoseJingle},
        {"win", sfx::Win},       {"BGM1", sfx::Bgm1},
    };
    for (const auto& [name, make] : clips) {
        const std::string path = dir + "/" + name + ".wav";
        if (!sfx::WriteWav(path, make(), sfx::kRate)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
