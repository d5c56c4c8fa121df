#pragma once
// The road's look (City or Farm): the chosen theme, the finished runs counted toward unlocking
// the Farm theme, and the switch between the two.
#include <string>

enum class SelectedScene { City = 0, Farm = 1 };

class SceneUnlockMgr {
public:
    static SceneUnlockMgr& Instance();

    // The runs a player finishes before the Farm theme opens (the unlock rule uses the same number).
    static constexpr int PassGameTimesForFarmSceneUnlock = 16;

    // Reads the saved theme; a name that names no theme gives City.
    void Init();

    ::SelectedScene SelectedScene() const { return selected_; }
    void SetSelectedScene(::SelectedScene scene) { selected_ = scene; }

    // Saved keys.
    std::string SelectedSceneStr() const;
    void SetSelectedSceneStr(const std::string& value);
    int PassedGameTimes() const;
    void SetPassedGameTimes(int value);
    int PassedTimes() const { return PassedGameTimes(); }
    int UnlockedFarm() const;
    void SetUnlockedFarm(int value);

    bool UnlockedFarmScene() const { return UnlockedFarm() == 1; }
    // After every finished run of any mode.
    void OnPassedGame();
    // City becomes Farm and Farm becomes City; the new name is saved.
    void ExchangeScene();

    static std::string NameOf(::SelectedScene scene);

private:
    ::SelectedScene selected_ = ::SelectedScene::City;
};
