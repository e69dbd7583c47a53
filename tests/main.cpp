#include <gtest/gtest.h>

#include "platform/engine/Debug.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through the capture; echoing it would bury gtest's own output.
    Debug::SetEchoToStderr(false);
    return RUN_ALL_TESTS();
}
