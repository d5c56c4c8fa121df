#pragma once
// The core test world plus what the table and asset tests need: no objects, the device back in
// English, the game's own assets, or a test's own folder of files in their place.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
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
        UseOwnFile(resource + ".json", text);
    }
    // Any file (a picture, a template) in this test's own assets folder, which then replaces the game's.
    void UseOwnFile(const std::string& relativePath, const std::string& content) {
        std::filesystem::path file = tables_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        eng::Resources::SetRoot(tables_.Path().string());
    }

    LogCapture log_;

private:
    static void Clean() {
        eng::Player::Reset();
        eng::Templates::ClearCache();
        eng::Application::Reset();
        eng::Resources::SetRoot("");
    }
    TempDir tables_;
};
