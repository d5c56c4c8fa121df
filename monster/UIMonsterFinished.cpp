/*
 * Supplies the Monster parts of the shared result panel: the result is read from MonsterPlayMgr,
 * the star bar is filled from it, and AfterFlight leads back to the home panel.
 */
#include "monster/UIMonsterFinished.h"

#include "core/MonsterStarsRate.h"
#include "core/UIManager.h"
#include "monster/MonsterChestsMgr.h"
#include "monster/MonsterPlayMgr.h"
#include "park/PanelParts.h"

float UIMonsterFinished::StarsShare(int reachEndCarCount, int starCount) {
    // One truck gives 0, two give 0.5, three give 1, and a fourth is capped at 1. A zero share
    // with a star earned still shows a 0.02 sliver.
    const float rate = static_cast<float>(reachEndCarCount - 1) * 0.5f;
    if (rate > 1) return 1;
    if (rate <= 0) return starCount > 0 ? 0.02f : 0.0f;
    return rate;
}

RoadResult UIMonsterFinished::ReadResult() const {
    return RoadResult::From(MonsterPlayMgr::Instance());
}

void UIMonsterFinished::ReceiveMessage() {
    ReceiveMsg("MonsterChest", [this](const MessageKeyValue& kv) {
        if (kv.key == "Claimed" && UIManager::IsUIActiveByTag(tag_)) HideChestGuides();
    });
}

void UIMonsterFinished::InitBar() {
    eng::GameObject* go = Child("StarsRate");
    if (auto* bar = go ? go->GetComponent<MonsterStarsRate>() : nullptr) bar->Init(1, 2, 3);
    HideChestGuides();
}

void UIMonsterFinished::FillBar(const RoadResult& r, std::function<void()> done) {
    eng::GameObject* go = Child("StarsRate");
    // The callback must run either way: without a bar it is called at once, so whatever waits for
    // the filling can go on.
    if (auto* bar = go ? go->GetComponent<MonsterStarsRate>() : nullptr)
        bar->ShowStars(StarsShare(r.ReachEndCarCount, r.StarCount), std::move(done));
    else if (done)
        done();
}

void UIMonsterFinished::OnFocusedExtras(const RoadResult& r) {
    ShowChestGuideOnce(MonsterChestsMgr::Instance(), kShowedChestGuide, r);
    PanelParts::SetShown(Child("HandTip"), false);
    PanelParts::SetShown(Child("ClaimByVideo"), true);
}

void UIMonsterFinished::RequestAd(const RoadResult&) {
    RoadResultFlow::RequestInterstitial(RoadResultFlow::AdBreak::Ordinary);
}

void UIMonsterFinished::AfterFlight(int) {
    // The run manager is initialised first, so the home panel opens on the state that Init leaves.
    if (MonsterPlayMgr* play = MonsterPlayMgr::Instance()) play->Init();
    UIManager::ShowUI(UITagType::UIMonsterPlay);
}

CARLOT_REGISTER_PANEL(UIMonsterFinished)
