#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

enum class SelectedScene { City = 0, Farm = 1 };

class SceneUnlockMgr {
public:
    static SceneUnlockMgr& Instance() { return eng::Lazy<SceneUnlockMgr>::Get(); }
    // PENDING: the road theme (City or Farm) and its saved unlock
    void Init() {}
    // PENDING: the saved road theme; the City road until the theme switch exists
    ::SelectedScene SelectedScene() const { return ::SelectedScene::City; }
    // PENDING: finished runs counted toward unlocking the Farm road
    void OnPassedGame() {}
};
