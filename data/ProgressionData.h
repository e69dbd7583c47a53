#pragma once
#include <vector>

#include "data/ProgressUnlockInOrder.h"

struct ProgressionData {
    std::vector<ProgressUnlockInOrder> ListProgressUnlockInOrder;  // ladder order
    int RequireForNext = 5;  // carried along; no rule reads it
};
