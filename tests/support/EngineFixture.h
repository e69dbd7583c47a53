#pragma once
// A fresh engine per test, started as the game starts (app/Startup.h): virtual clock (1/60 s per
// frame), no objects, no scenes, in-memory preferences, a fixed random seed, the log captured without echo, and an empty temporary data
// folder (DataFolder::Path() points there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "app/Startup.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"
#include "support/LogCapture.h"

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Engine::Reset();
        MainThread::Clear();
        clock = std::make_shared<VirtualClock>();
        // The game's own start-up, with in-memory preferences and a fixed draw order per test.
        Startup::StartServices({.prefs = nullptr, .seed = 12345, .clock = clock});
        CaptureLogs();
        std::random_device rd;
        dataFolder = std::filesystem::temp_directory_path() /
                     ("courtside-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dataFolder);
        DataFolder::SetOverride(dataFolder);
    }

    void TearDown() override {
        Engine::Reset();
        DataFolder::SetOverride(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(dataFolder, ec);
    }

    // Each frame advances game and real time by 1/60 s, then steps the loop.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(kFrame);
            Engine::Step();
        }
    }
    void RunSeconds(double s) { RunFrames(static_cast<int>(std::ceil(s * 60 - 1e-9))); }
    // Real time passing without a frame (a slow handler, a stall).
    void AdvanceRealTime(double s) { clock->Advance(s); }

    bool Logged(LogLevel level, std::string_view part) const {
        const auto& lines = Debug::Captured();
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == level && l.text.find(part) != std::string::npos;
        });
    }
    int ErrorCount() const {
        const auto& lines = Debug::Captured();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
    }

    std::shared_ptr<VirtualClock> clock;
    std::filesystem::path dataFolder;
};
