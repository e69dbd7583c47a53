/*
 * Measures text by opening one TTF font per style and size and caching every measured width. Width
 * and LineHeight share a single process-wide Fonts object, which starts the font library when a
 * size is first needed and closes everything at exit. When no font can be opened, both fall back
 * to fixed proportions of the size. The caches have no lock, so two threads must not measure at
 * the same time.
 */
#include "platform/ui/FontMetrics.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <unordered_map>

#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"

namespace {

std::string FindFont(FontStyle style) {
    const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const std::string dirs[] = {(AssetDir() / "fonts").string(),
                                "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                "/usr/share/fonts/TTF"};
    for (auto& d : dirs) {
        // With an error_code, exists reports an unreadable folder as not found instead of
        // throwing.
        std::error_code ec;
        auto p = std::filesystem::path(d) / file;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return {};
}

// Holds its own reference on the font library (it counts TTF_Init calls), so the renderer's
// text cache can open and quit it independently; fonts are closed at exit before quitting.
struct Fonts {
    // A null value records a failed attempt, so the same style and size is not tried again.
    std::map<std::pair<int, int>, TTF_Font*> open;
    std::unordered_map<std::string, float> widths;
    bool warned = false;
    bool libraryReady = false;

    ~Fonts() {
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
        open.clear();
        if (libraryReady) TTF_Quit();
        libraryReady = false;
    }

    TTF_Font* Get(FontStyle style, int size) {
        if (size <= 0) return nullptr;
        auto key = std::make_pair(static_cast<int>(style), size);
        if (auto it = open.find(key); it != open.end()) return it->second;
        TTF_Font* font = nullptr;
        if (!libraryReady) libraryReady = TTF_Init() == 0;
        if (!libraryReady) {
            Warn(std::string("text: font library unavailable: ") + TTF_GetError());
        } else if (std::string path = FontMetrics::FontPath(style); path.empty()) {
            Warn("text: DejaVu Sans not found; text sizes are estimated");
        } else if (!(font = TTF_OpenFont(path.c_str(), size))) {
            Warn("text: cannot open " + path + ": " + TTF_GetError());
        }
        open[key] = font;
        return font;
    }
    void Warn(const std::string& msg) {
        if (warned) return;
        warned = true;
        Debug::LogWarning(msg);
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

}  // namespace

std::string FontMetrics::FontPath(FontStyle style) {
    // The folders are searched once per process; a font file installed later goes unnoticed.
    static const std::string regular = FindFont(FontStyle::Regular);
    static const std::string bold = FindFont(FontStyle::Bold);
    return style == FontStyle::Bold ? bold : regular;
}

float FontMetrics::Width(std::string_view utf8, FontStyle style, int size) {
    if (utf8.empty() || size <= 0) return 0;
    auto& f = fonts();
    std::string key;
    key.reserve(utf8.size() + 8);
    key += static_cast<char>('0' + static_cast<int>(style));
    key += std::to_string(size);
    // The bar ends the size digits: without it, size 2 with text "4x" and size 24 with text "x"
    // would share a key.
    key += '|';
    key += utf8;
    if (auto it = f.widths.find(key); it != f.widths.end()) return it->second;
    float w = 0;
    if (TTF_Font* font = f.Get(style, size)) {
        int wi = 0, hi = 0;
        // TTF_SizeUTF8 needs a terminating zero, which a string_view does not promise.
        std::string s(utf8);
        if (TTF_SizeUTF8(font, s.c_str(), &wi, &hi) == 0) w = static_cast<float>(wi);
    } else {
        size_t glyphs = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so a two-byte letter counts once.
        // Ten regular characters at size 20 give 10 * 20 * 0.56 = 112.
        for (unsigned char ch : utf8) glyphs += (ch & 0xC0) != 0x80;
        w = static_cast<float>(glyphs) * size * (style == FontStyle::Bold ? 0.62f : 0.56f);
    }
    // The whole cache is dropped rather than trimmed, which bounds memory when texts such as
    // counters keep changing.
    if (f.widths.size() > 8192) f.widths.clear();
    f.widths.emplace(std::move(key), w);
    return w;
}

float FontMetrics::LineHeight(FontStyle style, int size) {
    if (TTF_Font* font = fonts().Get(style, size)) return static_cast<float>(TTF_FontLineSkip(font));
    return size * 1.17f;
}
