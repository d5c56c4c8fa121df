// Pass result screens whose panels are not built yet: each is a placeholder card that, once it is
// closed (its Close button or the back key), does what the result panels' next step does: back
// to a waiting Pass scene and its home screen, so a finished run never leaves the player stuck.
#include "core/PendingPanel.h"
#include "passmode/PMPlayMgr.h"

namespace {

class PendingPassResult : public PendingPanel {
public:
    void OnHide() override {
        PendingPanel::OnHide();
        UIManager::HideUI("UIFinishTop");
        if (PMPlayMgr* play = PMPlayMgr::Instance()) play->Init();
        UIManager::ShowUI("UIPassModeStart");
    }
};

void RegisterPendingResult(const char* tag) {
    UIManager::RegisterPendingPanelClass(tag, [] { return std::unique_ptr<UIBase>(std::make_unique<PendingPassResult>()); });
}

// PENDING: the Pass record run's result panel (distance, stars, coins, claim and the video)
const bool kRecord = (RegisterPendingResult("UIPMDistanceRecord"), true);
// PENDING: the Pass challenge level's result panel
const bool kChallenge = (RegisterPendingResult("UIPMChallengePlayFinish"), true);

}  // namespace
