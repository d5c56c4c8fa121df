#pragma once
// A fresh game state for every core test: no singletons, an empty store, an empty main-thread
// queue and the fake clock at a fixed moment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Player.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "tests/support/LogCapture.h"

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        Clean();
        eng::Clock::SetFake({2026, 3, 7, 9, 5, 0});
    }
    void TearDown() override {
        Clean();
        eng::Clock::UseSystem();
    }

private:
    static void Clean() {
        eng::Singletons::ResetAll();
        eng::PlayerPrefs::DeleteAll();
        eng::MainThread::Clear();
    }
};

// A fresh game whose frame loop is empty too: no objects or frame hooks left from an earlier test.
class PlayerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        eng::Player::Reset();
    }
    void TearDown() override {
        eng::Player::Reset();
        CoreTest::TearDown();
    }
};

// Whether any captured line holds the text.
inline bool Logged(const LogCapture& log, const std::string& text) {
    for (const auto& line : log.Lines()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// The texts of the captured lines of one level.
inline std::vector<std::string> LoggedTexts(const LogCapture& log, eng::LogLevel level) {
    std::vector<std::string> texts;
    for (const auto& line : log.Lines(level))
        texts.push_back(line.text);
    return texts;
}
