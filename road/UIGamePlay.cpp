#include "road/UIGamePlay.h"

#include "road/PlayManager.h"
#include "road/StartQTE.h"

void UIGamePlay::OnCreate(const std::string& UITag) {
    // PENDING: the driving screen's template (progress bar, level texts, home button, boost hint)
    PendingPanel::OnCreate(UITag);
    PlayManager::SetUIGamePlay(this);
}

void UIGamePlay::OnPlay() {
    if (GameEventMgr* events = GameEventMgr::Instance()) events->ShowEvent("BoostEvent");
    // PENDING: the tutorial's step 14 closes its panel and moves on to step 15 when a run starts
}

CARLOT_REGISTER_PANEL(UIGamePlay)
