#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    // Tests read the log through the capture; keep the terminal for gtest's own output.
    Debug::SetEchoToStderr(false);
    return RUN_ALL_TESTS();
}
