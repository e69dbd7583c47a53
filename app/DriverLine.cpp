/*
 * Splits a script line into the command word, its arguments and the untouched remainder, and
 * converts single arguments to numbers on demand. Parse runs first and stores plain text; command
 * handlers later call Number or Integer on the words they expect to be numeric. The index must lie
 * inside args, because at() throws otherwise.
 */
#include "app/DriverLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {
// Words of a line; a '#' at the start of a word starts a comment.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        // Only a leading '#' counts: `tap a#b # note` gives tap and a#b.
        if (w[0] == '#') break;
        words.push_back(w);
    }
    return words;
}
}  // namespace

std::optional<DriverLine> DriverLine::Parse(std::string line, int lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = Words(line);
    if (words.empty()) return std::nullopt;
    DriverLine parsed;
    parsed.name = std::move(words[0]);
    parsed.args.line = lineNo;
    parsed.args.args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
    // The verbatim rest: everything after the command word and the one space that follows.
    const size_t at = line.find(parsed.name) + parsed.name.size();
    // For `text Name  hi` this is `Name  hi` with both spaces kept. A trailing comment is kept
    // too, unlike in args.
    parsed.args.rest = at < line.size() ? line.substr(at + 1) : std::string();
    return parsed;
}

std::optional<double> DriverArgs::Number(size_t i, std::string* error) const {
    const std::string& s = args.at(i);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole word has to convert, so "12x" fails at the x. strtod also accepts "inf" and "nan",
    // which the last test refuses.
    if (s.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
        if (error) *error = "not a number: \"" + s + "\"";
        return std::nullopt;
    }
    return v;
}

std::optional<long long> DriverArgs::Integer(size_t i, std::string* error) const {
    const std::string& s = args.at(i);
    errno = 0;
    char* end = nullptr;
    // Always base 10: "010" is 10, and "1.5" is refused.
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || errno == ERANGE) {
        if (error) *error = "not a whole number: \"" + s + "\"";
        return std::nullopt;
    }
    return v;
}
