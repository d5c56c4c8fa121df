#pragma once
// The run controller of the Pass scene "PassCarPlay": it puts the scene back to waiting, starts a
// run with the car of the first occupied park slot, follows it every frame, pays the result once
// the car has stopped and shows the result panels 2 s later. It also hands the normal park's
// questions through to the Pass board. Absent while the Pass scene is not loaded.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "road/GameState.h"

class PMParkManager;
class PMCarCreatorManager;
class PMSceneCarsMgr;
class UIPassModeStart;
class UIPassModePlay;
class StartQTE;

class PMPlayMgr : public eng::Behaviour {
public:
    static constexpr int kScoreRecordReward = 300;
    static constexpr int kChallengeReward = 150;
    static constexpr int kChallengeStarReward = 50;
    static constexpr float kResultDelay = 2.0f;

    static PMPlayMgr* Instance() { return instance_.get(); }
    // The home screen and the driving screen, registered by those panels when they are created.
    static ::UIPassModeStart* UIStart() { return Panels().uiStart; }
    static void SetUIStart(::UIPassModeStart* panel) { Panels().uiStart = panel; }
    static ::UIPassModePlay* UIPlay() { return Panels().uiPlay; }
    static void SetUIPlay(::UIPassModePlay* panel) { Panels().uiPlay = panel; }

    eng::Ref<PMParkManager> ParkMgr;
    eng::Ref<PMCarCreatorManager> CreatorMgr;
    std::vector<eng::Ref<PMSceneCarsMgr>> SceneCarsMgr;
    eng::Ref<eng::GameObject> EndFlag;
    std::vector<eng::Ref<eng::GameObject>> Effects;

    ::GameState GameState = ::GameState::WaitingToStart;
    ::PlayMode PlayMode = ::PlayMode::Normal;
    int PlayingLv = 1;
    int TargetDistance = 0;
    float MovedDistance = 0;
    float TotalTime = 0;
    float PassedTime = 0;
    bool ReachEnd = false;
    int PlayerScore = 0;
    int PrePlayerScore = 0;
    int StarCount = 0;
    int PreGameStarCountForRoll = 0;
    int TotalReward = 0;
    int DistanceReward = 0;
    int ScoreReward = 0;
    bool BreakScoreRecord = false;
    bool InSlowDownGuide = false;

    float ChallengeLeftTime() const { return TotalTime - PassedTime; }
    float PlayerCarLeftOil() const;
    int FinishReward() const;
    bool EnablePlay() const { return true; }
    bool InAutoMerge() const;

    // Stars of a record run that ended `moved` far against the target.
    static int RecordStars(float moved, int target);
    // Stars of a challenge level with `left` of `total` seconds to spare.
    static int ChallengeStars(bool reachEnd, float left, float total);

    void Init();
    void InitChallengePlay(int lv);
    void Play();
    void OnCarStoped();
    void OnNearlyCollide(float);
    void OnPerfectNoCollide(float);
    void OnTimeOver();
    void OnGetTime();
    void ShowSlowDownGuide();
    void CloseSlowDownGuide();
    void SetSceneCarsCreateActive(bool active);
    void ResetToNormalPlay();
    void AutoPlay();

    // Park pass-throughs.
    std::optional<std::string> GetReleaseParkId();
    void RefleshPark();
    eng::Vector3 GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset);
    eng::Vector3 ExchangeParkCarUIPosition(const eng::Vector3& worldPos) const;
    void ShowLvUpTip(int lv, const eng::Vector3& uiPos);
    void UpdateParkCarLvTips();
    void AutoMergeListener();
    void OnTapMain();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // A lost pointer-up (the game losing focus mid-boost) never leaves the game paused.
    void OnApplicationFocus(bool focused) override;

private:
    void AddScore(bool nearMiss);
    void RecordFinish();
    void ChallengeFinish();
    void ShowEffects(bool show);

    struct PanelLinks {
        ::UIPassModeStart* uiStart = nullptr;
        ::UIPassModePlay* uiPlay = nullptr;
    };
    static PanelLinks& Panels();
    static inline eng::Ref<PMPlayMgr> instance_;
};

// A start-tap listener over the start gauge: a tap while waiting starts the run and grades it.
// The Pass mode's own start is the pre-run panel; this acts only where a scene holds it active.
class PMQTEListener : public eng::Behaviour, public eng::IPointerDownHandler {
public:
    eng::Ref<::StartQTE> StartQTE;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
};
