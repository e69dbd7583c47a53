#pragma once
#include <string>

#include "data/ConfigByVersion.h"

class BoolConfigByVersion : public ConfigByVersion<bool> {
public:
    std::string AndroidUrl;  // carried by the record; nothing reads them
    std::string iOSUrl;
};
