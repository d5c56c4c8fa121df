#pragma once
// The level controller of "MonsterPlayScene", a scene component; absent while that scene is not
// loaded. It prepares the next Monster level, sends every parked truck down the shared road on
// the start tap, counts the trucks that cross the line in the 3 s finish window (the stars), pays
// the whole reward the moment the run ends (win or loss) and opens the result panel. It also hands
// the Monster economy's questions on to the scene's board (ParkMgr). Nothing of a run is recorded,
// uploaded, counted for missions or reported.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "road/GameState.h"

class MonsterParkManager;
class MonsterCarCreatorManager;
class UIMonsterPlay;

class MonsterPlayMgr : public eng::Behaviour {
public:
    static constexpr float kFinishWindowSeconds = 3.0f;
    static constexpr float kWinPanelDelay = 1.0f;
    static constexpr float kLosePanelDelay = 2.0f;
    static constexpr int kChestOpenEnergy = 15;
    // The road's own objects, laid out by the controller when the scene does not hold them.
    static constexpr const char* kRoadRoot = "Road/MonsterRoadRoot";

    // The controller of the loaded Monster scene, or null.
    static MonsterPlayMgr* Instance();
    // The Monster home panel, registered by that panel when it is created.
    static ::UIMonsterPlay* UIPlay();
    static void SetUIPlay(::UIMonsterPlay* panel);

    eng::Ref<MonsterParkManager> ParkMgr;
    eng::Ref<MonsterCarCreatorManager> CreatorMgr;
    eng::Ref<eng::GameObject> EndFlag;
    std::vector<eng::Ref<eng::GameObject>> Effects;

    ::GameState GameState = ::GameState::WaitingToStart;
    int PlayingLv = 1;
    int TargetDistance = 0;
    float MovedDistance = 0;
    float RecordDistance = 0;
    int ReachEndCarCount = 0;
    bool GameCompleted = false;
    float GameFinishTimeClock = 0;
    int StarCount = 0;
    int StarAward = 0;
    int TotalReward = 0;

    int FinishReward() const;
    int NewRecordReward() const;

    void Init();
    void Play();
    void OnGameFinished();
    void OnStartBoost();
    void OnEndBoost();
    void OnTapTrelmRoad();

    // The home panel's hints, asked for by the shared start gauge.
    void ShowTapBoostTip();
    void HideTapBoostTip();
    void ShowPerfectTip();
    void UpdateParkCarLvTips();
    void ShowLvUpTip(int clv, const eng::Vector3& uiPos);
    eng::Vector3 ExchangeParkCarUIPosition(const eng::Vector3& worldPosition) const;

    // The board's answers; nothing (or none) without a board.
    bool HasCarToMerge() const;
    bool InAutoMerge() const;
    void AutoMergeListener();
    void RefleshPark();
    std::optional<std::string> GetReleaseParkId() const;
    eng::Vector3 GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadRoadRoot();
    void OnWindowClosed();
    void OnLost();
};
