#pragma once
// Runs the built game headless on one driver script (seed 3, a fresh data folder) and keeps the
// JSON objects it prints, its exit status and its standard error.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Json.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
struct GameScriptRun {
    int status = -1;
    std::vector<Json> dumps;
    std::string err;
};

inline GameScriptRun RunGameScript(const std::string& script) {
    TempDir dir;
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --seed 3 --data-dir '" +
                            (dir / "data").string() + "' --script '" + (dir / "script.txt").string() + "' > '" +
                            (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    GameScriptRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);)
        if (auto j = ParseJson(line); j && j->is_object()) r.dumps.push_back(*j);
    r.err = Slurp(dir / "err.txt");
    return r;
}
#endif
