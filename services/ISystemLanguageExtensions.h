#pragma once
// The country a system language most likely comes from: the fallback when the device's public
// address cannot be located.
#include <map>
#include <string>

#include "platform/engine/Application.h"

class ISystemLanguageExtensions {
public:
    static const std::map<SystemLanguage, std::string> COUTRY_CODES;

    // A language the table does not know gets the code of Unknown ("US").
    static const std::string& ToCountryCode(SystemLanguage language);
};
