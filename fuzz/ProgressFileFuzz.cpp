// A progress file the player imports: read as the import checks it, and a file taken must
// write back to the same entries.
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/engine/PlayerPrefs.h"
#include "profile/ProgressFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PlayerPrefs::UseMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    std::string error;
    const std::optional<progressfile::Entries> entries = progressfile::Read(FuzzText(data, size), &error);
    if (!entries) {
        FUZZ_CHECK(!error.empty());  // a refused file always says why
        return 0;
    }
    const std::optional<progressfile::Entries> again = progressfile::Read(progressfile::Write(*entries), &error);
    FUZZ_CHECK(again && *again == *entries);
    return 0;
}
