#pragma once
// A fresh game state for every core test: no singletons, an empty store, an empty main-thread
// queue and the fake clock at a fixed moment.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"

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

// Collects the log lines written while it lives, from any thread.
class LogCapture {
public:
    LogCapture() {
        id_ = eng::Log::AddSink([this](eng::LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, line});
        });
    }
    ~LogCapture() { eng::Log::RemoveSink(id_); }

    int Count(eng::LogLevel level) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& l : lines_)
            n += l.level == level;
        return n;
    }
    bool Has(const std::string& text) const {
        std::lock_guard lock(mutex_);
        for (auto& l : lines_) {
            if (l.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> Lines(eng::LogLevel level) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (auto& l : lines_) {
            if (l.level == level) out.push_back(l.text);
        }
        return out;
    }

private:
    struct Line {
        eng::LogLevel level;
        std::string text;
    };
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};
