#pragma once
// The start gauge of a level: a needle swings over nine zones, one of them (random) perfect with
// its two neighbours good; the first tap starts the run, stops the needle and grades it (2 s of
// free boost for perfect, 1 s for good). GameEventMgr shows one named input set of the scene at a
// time: the park drag area, the start-tap area or the boost button.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/media/MeshRenderer.h"
#include "engine/ui/EventHandlers.h"
#include "park/CameraDrag.h"

class QTEArea : public eng::Behaviour {
public:
    static constexpr int AreaCount = 9;

    eng::Color QTEPerfectMat = {0.2f, 0.85f, 0.25f, 1};
    eng::Color QTEMidMat = {1.0f, 0.8f, 0.1f, 1};
    eng::Color QTENormalMat = {0.85f, 0.25f, 0.2f, 1};
    std::vector<eng::Ref<eng::MeshRenderer>> Renders;  // the nine zones, in zone order

    // Picks the perfect zone (1..7), paints the zones and returns it.
    int RandomPerfectArea();
};

class StartQTE : public eng::Behaviour {
public:
    static inline bool InShowing = false;

    eng::Ref<eng::Transform> ZhiZhen;  // the needle
    eng::Ref<::QTEArea> QTEArea;
    float MinAngle = -90;
    float MaxAngle = 0;
    float MoveStep = 2.5f;  // degrees per physics step
    int MoveDir = -1;
    bool EnableMove = false;
    float CurrentYAngle = 0;
    int RandomAreaIndex = 1;
    bool PerfectQTE = false;

    void StartQte();
    void Stop();
    void Hide();
    // 2 perfect, 1 good, 0 miss.
    int GetQTEResult() const;

    void Awake() override { ResetNeedle(); }
    void FixedUpdate() override;

private:
    void ResetNeedle();
    static void AskTapBoostTip();
};

class QTEListener : public eng::Behaviour, public eng::IPointerDownHandler {
public:
    eng::Ref<::StartQTE> StartQTE;

    void ShowQTE();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;

protected:
    // Starts the scene's run when it waits for its start tap; false otherwise (the tap is ignored).
    virtual bool StartRun();
};

class PlayEventHelper : public eng::Behaviour {
public:
    static PlayEventHelper* Instance() { return instance_.get(); }

    eng::Ref<::StartQTE> StartQTE;
    eng::Ref<::CameraDrag> CameraDrag;

    ::StartQTE* GetStartQte() const { return StartQTE.get(); }
    ::CameraDrag* GetCameraDrag() const { return CameraDrag.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<PlayEventHelper> instance_;
};

class GameEventMgr : public eng::Behaviour {
public:
    static GameEventMgr* Instance() { return instance_.get(); }

    std::vector<eng::Ref<eng::GameObject>> EventObjs;  // each named after its set

    void ShowEvent(const std::string& eventStr);
    void HideAll();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<GameEventMgr> instance_;
};
