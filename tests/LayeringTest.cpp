// Reads the includes of every source file and checks that each one points down the layers: a file
// may include its own folder or one below it, never one above. Game code (everything outside
// platform/) reaches SDL, curl, SQLite, nlohmann and emscripten only through platform/.
//
// A new folder is one line in kLayers, at its place in the order. An upward edge that the game
// itself needs goes in kRequiredEdges, once, with its reason. An entry that no longer matches
// anything fails too, so the table keeps no line after its edge is gone.
//
// tests/, bench/ and fuzz/ stand above everything they drive (through the whole-game fixture),
// and tools/ and build/ are build steps and their output: none of them is a layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Top to bottom. Platform folders sit under every game folder; among them the backends come first
// and the engine, which everything stands on, last.
constexpr std::string_view kLayers[] = {
    "app",
    "scenes",
    "gameplay",
    "ui",
    "boot",
    "ads",
    "analytics",
    "experiments",
    "data",
    "services",
    "profile",
    "audio",
    "core",
    "platform/web",
    "platform/desktop",
    "platform/sdk",
    "platform/audio",
    "platform/render",
    "platform/ui",
    "platform/engine",
};

constexpr std::string_view kOutsideLayers[] = {"tests", "bench", "fuzz", "tools", "build"};

// Libraries that only platform/ may include, by the start of their header paths.
constexpr std::string_view kPlatformOnly[] = {"SDL", "curl/", "sqlite3", "nlohmann/", "emscripten"};

// `from` is a folder or a file, `to` a folder, a file or a library header: an include matches when
// its file lies at or under `from` and its target at or under `to`.
struct Allowed {
    std::string_view from;
    std::string_view to;
    std::string_view reason;
};

constexpr Allowed kRequiredEdges[] = {
    {"ui", "gameplay",
     "the match controller's own screens (the rally's panel and pause card, the end screen, the main "
     "menu's play buttons) start, resume and end its games and read its game mode"},
    {"platform/ui/Animator.cpp", "platform/render/SpriteRenderer.h",
     "an animation clip fades and swaps world sprites (the cat's animator) as well as UI images"},
    {"app/desktop", "SDL.h", "the desktop's entry reads SDL's driver choice and shows its message box before anything runs"},
    {"app/web", "SDL.h", "the page's entry runs SDL's event pump in the browser's own frame callback"},
    {"app/web", "emscripten.h", "the page's entry exports what the page's script calls and hands its loop to the browser"},
};


struct Rules {
    std::vector<std::string_view> layers;  // top to bottom
    std::vector<std::string_view> outside;
    std::vector<std::string_view> platformOnly;
    std::vector<Allowed> allowed;
};

Rules GameRules() {
    Rules r{{std::begin(kLayers), std::end(kLayers)},
            {std::begin(kOutsideLayers), std::end(kOutsideLayers)},
            {std::begin(kPlatformOnly), std::end(kPlatformOnly)},
            {}};
    r.allowed.insert(r.allowed.end(), std::begin(kRequiredEdges), std::end(kRequiredEdges));
    return r;
}

// `path` is `prefix` or lies under it.
bool Under(std::string_view path, std::string_view prefix) {
    return path == prefix || (path.starts_with(prefix) && path.size() > prefix.size() && path[prefix.size()] == '/');
}

// Index into rules.layers of the deepest layer holding `path`.
std::optional<size_t> LayerOf(const Rules& rules, std::string_view path) {
    std::optional<size_t> best;
    for (size_t i = 0; i < rules.layers.size(); ++i)
        if (Under(path, rules.layers[i]) && (!best || rules.layers[i].size() > rules.layers[*best].size())) best = i;
    return best;
}

bool IsPlatform(std::string_view layer) { return layer.starts_with("platform/"); }

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

struct Finding {
    std::string where;  // file:line, or the file alone
    std::string what;
};

struct Report {
    std::vector<Finding> findings;
    std::vector<Allowed> unused;  // entries that matched no include
};

class Checker {
public:
    Checker(fs::path root, Rules rules) : root_(std::move(root)), rules_(std::move(rules)), used_(rules_.allowed.size()) {}

    Report Run() {
        Walk(root_);
        for (size_t i = 0; i < rules_.allowed.size(); ++i)
            if (!used_[i]) report_.unused.push_back(rules_.allowed[i]);
        return std::move(report_);
    }

private:
    void Walk(const fs::path& dir) {
        std::vector<fs::path> entries;
        for (const auto& e : fs::directory_iterator(dir)) entries.push_back(e.path());
        std::sort(entries.begin(), entries.end());
        for (const fs::path& p : entries) {
            const std::string rel = p.lexically_relative(root_).generic_string();
            if (p.filename().string().starts_with(".")) continue;
            if (std::find(rules_.outside.begin(), rules_.outside.end(), rel) != rules_.outside.end()) continue;
            if (fs::is_directory(p)) Walk(p);
            else if (IsSource(p)) Read(p, rel);
        }
    }

    void Read(const fs::path& file, const std::string& rel) {
        const std::optional<size_t> layer = LayerOf(rules_, rel);
        if (!layer) {
            Add(rel, "is in no layer: add its folder to kLayers at its place in the order");
            return;
        }
        static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        std::ifstream in(file);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, include)) Check(rel, *layer, n, m[2].str());
        }
    }

    void Check(const std::string& rel, size_t layer, int lineNo, const std::string& text) {
        const std::string where = rel + ":" + std::to_string(lineNo);
        const std::string from{rules_.layers[layer]};
        const std::optional<std::string> target = Resolve(rel, text);
        if (!target) {
            const bool platformOnly = std::any_of(rules_.platformOnly.begin(), rules_.platformOnly.end(),
                                                  [&](std::string_view lib) { return text.starts_with(lib); });
            if (platformOnly && !IsPlatform(from) && !Allow(rel, text))
                Add(where, "includes <" + text + ">: only platform/ includes SDL, curl, SQLite, nlohmann and "
                               "emscripten; put what " + from + "/ needs behind a class in platform/ and include that");
            return;
        }
        const std::optional<size_t> to = LayerOf(rules_, *target);
        if (!to) {
            Add(where, "includes " + *target + ", which is in no layer: game code never includes " +
                           "tests, tools or build output; move what it needs into a layer");
            return;
        }
        if (*to >= layer || Allow(rel, *target)) return;
        const std::string up{rules_.layers[*to]};
        Add(where, "includes " + *target + ": " + from + " → " + up + " points up the layers (" + up + " sits above " +
                       from + "). Move what it needs down to " + from + "/ or below, or turn the call round (a " +
                       "callback, an event or an interface in " + from + "/ that " + up +
                       "/ fills in); an edge the game itself needs goes in kRequiredEdges with its reason");
    }

    // The include's file relative to the root: from the root (how the game writes them), else beside
    // the including file. A missing file under a layer (generated) still counts as that layer's;
    // anything else is a library header.
    std::optional<std::string> Resolve(const std::string& rel, const std::string& text) const {
        if (fs::exists(root_ / text)) return fs::path(text).lexically_normal().generic_string();
        const fs::path beside = (fs::path(rel).parent_path() / text).lexically_normal();
        if (fs::exists(root_ / beside)) return beside.generic_string();
        if (LayerOf(rules_, text)) return text;
        return std::nullopt;
    }

    bool Allow(std::string_view file, std::string_view target) {
        bool any = false;
        for (size_t i = 0; i < rules_.allowed.size(); ++i)
            if (Under(file, rules_.allowed[i].from) && Under(target, rules_.allowed[i].to)) any = used_[i] = true;
        return any;
    }

    void Add(std::string where, std::string what) { report_.findings.push_back({std::move(where), std::move(what)}); }

    fs::path root_;
    Rules rules_;
    std::vector<bool> used_;
    Report report_;
};

std::string Describe(const Allowed& a) { return std::string(a.from) + " → " + std::string(a.to); }

// The game's tree, read once for both tests.
const Report& GameReport() {
    static const Report report = Checker(COURTSIDE_SOURCE_DIR, GameRules()).Run();
    return report;
}

TEST(Layers, EveryIncludePointsDownTheLayers) {
    const Report& report = GameReport();
    for (const Finding& f : report.findings) ADD_FAILURE() << f.where << ": " << f.what;
}

TEST(Layers, EveryListedEdgeStillOccurs) {
    const Report& report = GameReport();
    for (const Allowed& a : report.unused)
        ADD_FAILURE() << Describe(a) << " (" << a.reason << ") no longer occurs: delete its line from the table";
}

// The checker itself, on a small tree: each kind of fault is found once, at its line, and nothing else.
TEST(Layers, CheckerFindsEachKindOfFault) {
    TempDir tree;
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((tree / rel).parent_path());
        std::ofstream(tree / rel) << text;
    };
    write("app/Main.cpp", "#include \"game/Game.h\"\n#include <SDL.h>\n#include <CLI/CLI.hpp>\n");
    write("game/Game.h", "#pragma once\n#include <vector>\n#include \"platform/low/Low.h\"\n");
    write("game/Game.cpp",
          "#include \"game/Game.h\"\n"
          "// #include \"app/Main.cpp\" is only a comment\n"
          "  #  include \"app/Main.cpp\"\n"
          "#include \"Game.h\"\n"
          "#include <nlohmann/json.hpp>\n"
          "#include \"tests/Helper.h\"\n"
          "#include \"game/Generated.inc\"\n");
    write("game/Allowed.cpp", "#include \"app/Main.cpp\"\n");
    write("platform/high/High.h", "#include <SDL.h>\n#include \"platform/low/Low.h\"\n");
    write("platform/low/Low.h", "#include \"../high/High.h\"\n#include <curl/curl.h>\n");
    write("platform/Loose.h", "\n");
    write("stray/Stray.cpp", "\n");
    write("tests/Helper.h", "#include \"app/Main.cpp\"\n");
    write("bench/Bench.cpp", "#include \"app/Main.cpp\"\n");

    Rules rules{{"app", "game", "platform/high", "platform/low"}, {"tests", "bench"}, {"SDL", "curl/", "nlohmann/"}, {}};
    rules.allowed = {{"game/Allowed.cpp", "app", "allowed"}, {"app/Main.cpp", "SDL.h", "allowed"},
                     {"game/Gone.cpp", "app", "stale"}};
    const Report report = Checker(tree.path(), rules).Run();

    std::vector<std::string> found;
    for (const Finding& f : report.findings) found.push_back(f.where + " " + f.what.substr(0, f.what.find(':')));
    const std::vector<std::string> expected = {
        "game/Game.cpp:3 includes app/Main.cpp",
        "game/Game.cpp:5 includes <nlohmann/json.hpp>",
        "game/Game.cpp:6 includes tests/Helper.h, which is in no layer",
        "platform/Loose.h is in no layer",
        "platform/low/Low.h:1 includes platform/high/High.h",
        "stray/Stray.cpp is in no layer",
    };
    EXPECT_EQ(found, expected);
    ASSERT_EQ(report.unused.size(), 1u);
    EXPECT_EQ(report.unused[0].from, "game/Gone.cpp");
}

}  // namespace
