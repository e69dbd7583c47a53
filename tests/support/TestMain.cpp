#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Settings.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    // Tests read the log through the capture; keep the terminal for gtest's own output.
    Debug::SetEchoToStderr(false);
    // As in headless runs, the game's log is on unless a test turns it off.
    Settings::Override("is_debug", true);
    return RUN_ALL_TESTS();
}
