#pragma once
// The level controller of the main scene, where the park board and the road share one scene: it
// prepares a numbered level, starts it on the first tap, follows the farthest car, ends the run
// (target reached or every car stopped), reports it, opens the result panel and restores the park
// without a scene change. It also forwards the home screen's calls to the park board. Absent while
// the main scene is not loaded.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "park/FinishRewardMgr.h"
#include "park/ParkInfo.h"
#include "park/ParkingCarCoinInfo.h"
#include "road/GameState.h"
#include "road/PlayerCarCreator.h"

class UIStart;
class UIGamePlay;

class PlayManager : public eng::Behaviour {
public:
    // The road objects the controller makes when the scene does not hold them.
    static constexpr const char* kRoadRoot = "Road/RoadRoot";
    // Past this, a newly won level number starts again at kReplayFromLv.
    static constexpr int kLastLoopLv = 28;
    static constexpr int kReplayFromLv = 5;
    static constexpr int kChestOpenEnergy = 15;

    static PlayManager* Instance() { return instance_.get(); }
    // The home screen and the driving screen, registered by those panels when they are created.
    static ::UIStart* UIStart() { return Panels().uiStart; }
    static void SetUIStart(::UIStart* panel) { Panels().uiStart = panel; }
    static ::UIGamePlay* UIGamePlay() { return Panels().uiGamePlay; }
    static void SetUIGamePlay(::UIGamePlay* panel) { Panels().uiGamePlay = panel; }

    eng::Ref<ParkManager> ParkMgr;
    eng::Ref<PlayerCarCreatorManager> CreatorMgr;
    ::GameState GameState = ::GameState::WaitingToStart;
    int TotalReward = 0;
    int StarAward = 0;
    int PlayingLv = 1;
    eng::Ref<eng::GameObject> EndFlag;
    std::vector<eng::Ref<eng::GameObject>> Effects;
    int ReachEndCarCount = 0;
    int TargetDistance = 0;
    bool ChallengeCompleted = false;
    float ChallengeFinishTimeClock = 0;
    ::PlayMode PlayMode = ::PlayMode::Normal;
    bool IsFirstPlay = false;
    float MovedDistance = 0;
    float RecordDistance = 0;
    FinishRewardInfo RewardInfo;
    int StarCount = 0;
    int PreGameStarCountForRoll = 0;

    int FinishReward() const;
    float MovedRateToTarget() const;
    bool EnableRoll() const;

    // Run control.
    void InitChallengePlay(int lv);
    void ResetToNormalPlay();
    void Play();
    void Init();
    void OnTapTrelmRoad();
    void OnStartBoost();
    void OnEndBoost();
    void ShowTapBoostTip() {}
    void HideTapBoostTip() {}
    void ShowPerfectTip() {}

    // Park pass-throughs.
    void RefleshPark();
    std::optional<std::string> GetReleaseParkId() const;
    void UpdateParkCarLvTips();
    void ShowLvUpTip(int clv, const eng::Vector3& uiPos);
    void ShowParkingCarCoinTip(const ParkingCarCoinInfo& cif);
    eng::Vector3 ExchangeParkCarUIPosition(const eng::Vector3& worldPos) const;
    eng::Vector3 GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset) const;
    void AutoMergeListener();
    bool HasCarToMerge() const;
    bool InAutoMerge() const;
    bool EnableAutoMerge() const;
    void SetEnableAutoMerge(bool enable);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnChallengePlayFinished();
    void OnGameFinished();
    void OnChallengeWindowClosed();
    void OnChallengeLost();
    void UpdateRecordRun();
    void LoadRoadRoot();
    void ShowEndFlag(bool show);

    // Panels live as long as the panel manager's tables, so their links are forgotten with them.
    struct PanelLinks {
        ::UIStart* uiStart = nullptr;
        ::UIGamePlay* uiGamePlay = nullptr;
    };
    static PanelLinks& Panels();

    static inline eng::Ref<PlayManager> instance_;
};
