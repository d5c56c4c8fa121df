#pragma once
// A fresh game with the four analytics services recorded on one timeline, analytics switched on by
// the service start-up (a scripted remote-configuration service reporting itself available) and the
// buffered service's component in the scene. Design events carry 725 recorded seconds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AnalyticsManager.h"
#include "core/AppMetricaEventMgr.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAnalytics.h"

using Lines = std::vector<std::string>;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};
// Saved integers to set before a case runs.
using SavedInts = std::map<std::string, int>;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartAnalytics();
        buffered = eng::GameObject::Create("AppMetrica")->AddComponent<AppMetricaEventMgr>();
        PlayerPrefsManager::Instance().SetRecordedSeconds(725);
        analytics.Clear();
    }

    // The service start-up as a launch runs it, up to analytics being switched on.
    void StartAnalytics() {
        RemoteConfigService::Install(remote);
        manager.Start();
        ASSERT_TRUE(remote->CompleteDependencyCheck(DependencyStatus::Available));
        ASSERT_TRUE(AnalyticsManager::FirebaseInitialized());
    }

    Lines LoggedErrors() const {
        Lines texts;
        for (const auto& line : log.Lines(eng::LogLevel::Error))
            texts.push_back(line.text);
        return texts;
    }

    static void Save(const SavedInts& values) {
        for (const auto& [key, value] : values)
            eng::PlayerPrefs::SetInt(key, value);
    }

    GameHost host;
    RecordingAnalytics analytics;
    std::shared_ptr<FakeRemoteConfigService> remote = std::make_shared<FakeRemoteConfigService>();
    AnalyticsManager manager;
    AppMetricaEventMgr* buffered = nullptr;
    LogCapture log;
};
