#pragma once
// The core test world plus what the language and country tests need: the device back in English,
// the game's own assets, or a test's own folder of tables in their place.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/data/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/unit/core/CoreTestFixture.h"

class CoreTestWorld : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Clean();
    }
    void TearDown() override {
        Clean();
        CoreTest::TearDown();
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
    static void Clean() {
        eng::Application::Reset();
        eng::Resources::SetRoot("");
    }
    TempDir tables_;
};
