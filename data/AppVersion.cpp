/*
 * Cuts the text at its dots and converts each piece to an int, returning nullopt at the first
 * breach of the format.
 */
#include "data/AppVersion.h"

#include <charconv>

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    AppVersion v;
    size_t count = 0, start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const std::string_view piece = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Refuses "1..2", "1." and a fifth piece; the count test also keeps the write to parts in
        // range.
        if (count == 4 || piece.empty()) return std::nullopt;
        // from_chars alone would accept a minus sign and stop quietly at a letter.
        for (char c : piece)
            if (c < '0' || c > '9') return std::nullopt;
        int n = 0;
        auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
        // With digits only, what remains is overflow, such as 2147483648.
        if (ec != std::errc()) return std::nullopt;
        v.parts[count++] = n;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return v;
}
