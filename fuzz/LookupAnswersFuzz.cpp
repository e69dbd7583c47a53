// The location and world-time answers, and the date-time text inside them.
#include "fuzz/FuzzInput.h"
#include "services/Location.h"
#include "services/WorldTimeData.h"

// Gives the same bytes to each parser independently, so text refused as a location is still tried
// as a time answer and as a bare date-time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    const std::string_view text = FuzzText(data, size);
    std::string error;
    if (auto location = Location::FromJson(text, &error)) (void)location->IsSuccess();
    else FUZZ_CHECK(!error.empty());
    // A refused location leaves its reason here; without clearing it, the check below could pass
    // on that old text.
    error.clear();
    if (auto time = WorldTimeData::FromJson(text, &error)) {
        (void)WorldTimeData::ParseDateTime(time->utc_datetime);
        (void)WorldTimeData::ParseDateTime(time->datetime);
    } else {
        FUZZ_CHECK(!error.empty());
    }
    (void)WorldTimeData::ParseDateTime(text);
    return 0;
}
