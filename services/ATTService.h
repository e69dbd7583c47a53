#pragma once
// Start-up hook for the app-tracking permission. Desktop and headless builds have no such
// permission to ask for, so Init returns at once.
#include "core/SingletonMono.h"

class ATTService : public SingletonMono<ATTService> {
public:
    void Init() {}
};
