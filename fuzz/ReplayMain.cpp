// A fuzz target as a corpus replayer, for builds without libFuzzer (the browser build, run under
// node): every file named on the command line, or found under a folder named there, goes once
// through LLVMFuzzerTestOneInput, in name order. A broken check aborts as under libFuzzer; an
// exception that escapes the target is reported with the input's name and fails the run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg = argv[i];
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg, ec))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (fs::is_regular_file(arg, ec)) {
            inputs.push_back(arg);
        } else {
            std::fprintf(stderr, "replay: no such input: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: no inputs\n");
        return 2;
    }
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.eof() && in.fail()) {
            std::fprintf(stderr, "replay: cannot read %s\n", input.c_str());
            return 2;
        }
        // Never a null pointer, even for an empty input, as libFuzzer passes it.
        std::vector<uint8_t> data(bytes.begin(), bytes.end());
        data.reserve(1);
        try {
            LLVMFuzzerTestOneInput(data.data(), data.size());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "replay: %s: an exception escaped: %s\n", input.c_str(), e.what());
            return 1;
        } catch (...) {
            std::fprintf(stderr, "replay: %s: an exception escaped\n", input.c_str());
            return 1;
        }
    }
    std::printf("%s: %zu inputs replayed\n", COURTSIDE_FUZZ_TARGET, inputs.size());
    return 0;
}
