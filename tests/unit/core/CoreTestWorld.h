#pragma once
// A clean world for the core managers' tests: every singleton and saved value gone, the device in
// English, the fake clock, and the game's assets (or a test's own folder of tables).
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

class CoreTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        Clean();
    }
    void TearDown() override {
        Clean();
        eng::Clock::UseSystem();
        eng::Log::SetEcho(true);
    }

    // Tables from this test's own folder instead of the game's assets.
    void UseOwnTable(const std::string& resource, const std::string& text) {
        std::filesystem::path file = tables_ / (resource + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        eng::Resources::SetRoot(tables_.Path().string());
    }

    LogCapture log_;

private:
    void Clean() {
        eng::Singletons::ResetAll();
        eng::PlayerPrefs::DeleteAll();
        eng::Application::Reset();
        eng::Resources::SetRoot("");
        eng::Clock::SetFake({2026, 3, 2, 10, 0, 0});
    }
    TempDir tables_;
};
