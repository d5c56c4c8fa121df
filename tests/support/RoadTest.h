#pragma once
// A main scene for road tests, built as the launch would build it but without the park board: the
// park store and tables of a first run, the level controller (which lays out the road's own
// objects), an event system for taps, and helpers to start a level, move cars and find the road's
// objects. Remote settings carry the values the live game registers for the road.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "road/CameraFollow.h"
#include "road/PlayManager.h"
#include "road/PlayerCarMove.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/SceneComponents.h"
#include "tests/support/GameHost.h"
#include "tests/support/TempDir.h"

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Files laid over the game's assets for this test (path below the assets folder -> text);
    // call before OpenMainScene.
    void OverlayAssets(const std::map<std::string, std::string>& files);
    // The park's tables and first park, the main scene with its road, built.
    void OpenMainScene(bool waitForRoad = true);

    // Park slots: a car in a slot, or every slot emptied (the first park has six "Morva").
    void ParkCar(int slot, const std::string& carId, int carLv);
    void ClearPark();
    // No traffic on the road from now on (cars already made are taken away).
    void NoTraffic();
    // Targets of levels 1..n laid out for short runs.
    void ShortLevels(int firstTarget, int step = 10, int rows = 30);

    // The level button, the camera angle and the first tap, as the screens do them. The needle is
    // held in a zone first: by default one that grades as a miss.
    void StartLevel(int lv, CameraViewType view = CameraViewType::LookForward,
                    std::optional<int> needleZone = {});
    // The same with the needle held in the zone that gives a start grade (2 perfect, 1 good, 0 miss).
    void StartLevelGraded(int lv, CameraViewType view, int startGrade);
    int MissZone() const;

    std::vector<GameMove::PlayerCarMove*> Cars() const;
    GameMove::PlayerCarMove* Car(const std::string& carId) const;

    template <class T>
    static std::vector<T*> All() {
        return AllComponents<T>();
    }
    template <class T>
    static T* One() {
        auto all = All<T>();
        return all.empty() ? nullptr : all.front();
    }

    void Frames(int n) { host->RunFrames(n); }
    // Runs frames until the condition holds; false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames) {
        return host->RunUntil(condition, maxFrames);
    }
    // Seconds of play at 70 frames a second.
    void Seconds(float s) { Frames(static_cast<int>(s * 70.0f + 0.5f)); }

    void SetRemote(const std::string& key, const std::string& text) { remote->SetActiveValue(key, text); }

    PlayManager* play = nullptr;
    std::unique_ptr<GameHost> host;
    std::shared_ptr<FakeRemoteConfigService> remote;

private:
    void StartLevelAt(int lv, CameraViewType view, std::optional<int> needleZone, std::optional<int> startGrade);
    std::unique_ptr<TempDir> overlay_;
};
