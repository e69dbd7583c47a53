// The stored profile: the text under the profile key read back as the game reads it at start-up,
// and a readable profile must survive save and load unchanged.
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/engine/PlayerPrefs.h"
#include "profile/UserData.h"
#include "profile/UserDataService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PlayerPrefs::UseMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    const std::string& key = UserDataService::USER_DATA_PREF;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(key, std::string(FuzzText(data, size)));

    std::string error;
    std::unique_ptr<UserData> loaded = UserData::LoadData<UserData>(key, &error);
    if (!loaded) {
        FUZZ_CHECK(!error.empty());  // an unreadable profile always says why
        return 0;
    }
    loaded->SaveData<UserData>(key);
    const std::string saved = PlayerPrefs::GetString(key);
    std::unique_ptr<UserData> again = UserData::LoadData<UserData>(key, &error);
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(again->ToJSonString<UserData>() == saved);
    return 0;
}
