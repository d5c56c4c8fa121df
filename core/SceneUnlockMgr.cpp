/*
 * Keeps the chosen theme in memory and saves it by name, next to a count of finished runs that
 * opens Farm. Init has to run before the saved choice shows in SelectedScene().
 */
#include "core/SceneUnlockMgr.h"

#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"

SceneUnlockMgr& SceneUnlockMgr::Instance() {
    return eng::Lazy<SceneUnlockMgr>::Get();
}

std::string SceneUnlockMgr::NameOf(::SelectedScene scene) {
    // These names are what gets saved; Init compares against "Farm", so changing that text would
    // turn saved Farm choices into City.
    return scene == ::SelectedScene::Farm ? "Farm" : "City";
}

void SceneUnlockMgr::Init() {
    selected_ = SelectedSceneStr() == "Farm" ? ::SelectedScene::Farm : ::SelectedScene::City;
}

std::string SceneUnlockMgr::SelectedSceneStr() const {
    return eng::PlayerPrefs::GetString("SelectedSceneStr", NameOf(::SelectedScene::City));
}
void SceneUnlockMgr::SetSelectedSceneStr(const std::string& value) {
    eng::PlayerPrefs::SetString("SelectedSceneStr", value);
}
int SceneUnlockMgr::PassedGameTimes() const {
    return eng::PlayerPrefs::GetInt("PassedGameTimes", 0);
}
void SceneUnlockMgr::SetPassedGameTimes(int value) {
    eng::PlayerPrefs::SetInt("PassedGameTimes", value);
}
int SceneUnlockMgr::UnlockedFarm() const {
    return eng::PlayerPrefs::GetInt("UnlockedFarm", 0);
}
void SceneUnlockMgr::SetUnlockedFarm(int value) {
    eng::PlayerPrefs::SetInt("UnlockedFarm", value);
}

void SceneUnlockMgr::OnPassedGame() {
    // Counting stops once Farm is open.
    if (UnlockedFarm() != 0) return;
    SetPassedGameTimes(PassedGameTimes() + 1);
    // The sixteenth run takes the count from 15 to 16 and unlocks Farm in the same call.
    if (PassedGameTimes() >= PassGameTimesForFarmSceneUnlock) SetUnlockedFarm(1);
}

void SceneUnlockMgr::ExchangeScene() {
    selected_ = selected_ == ::SelectedScene::City ? ::SelectedScene::Farm : ::SelectedScene::City;
    SetSelectedSceneStr(NameOf(selected_));
}
