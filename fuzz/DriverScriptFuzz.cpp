// The automation driver's script lines: each line split into its command, arguments and verbatim
// rest, and every argument read as a number and as a whole number.
#include <sstream>
#include <string>

#include "app/DriverLine.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream script{std::string(FuzzText(data, size))};
    std::string line;
    int lineNo = 0;
    while (std::getline(script, line)) {
        ++lineNo;
        const std::optional<DriverLine> parsed = DriverLine::Parse(line, lineNo);
        if (!parsed) continue;
        FUZZ_CHECK(!parsed->name.empty() && parsed->name[0] != '#');
        FUZZ_CHECK(parsed->args.line == lineNo);
        // The rest is a verbatim tail of the line (less a final CR).
        std::string_view body = line;
        if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
        FUZZ_CHECK(parsed->args.rest.size() <= body.size());
        FUZZ_CHECK(body.substr(body.size() - parsed->args.rest.size()) == parsed->args.rest);
        std::string error;
        for (size_t i = 0; i < parsed->args.args.size(); ++i) {
            FUZZ_CHECK(!parsed->args.args[i].empty());
            (void)parsed->args.Number(i, &error);
            (void)parsed->args.Integer(i, &error);
        }
    }
    return 0;
}
