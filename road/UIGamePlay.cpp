/*
 * Draws the progress of a run and handles its start and early end. Update reads the moved rate
 * from PlayManager every frame for both the bar and the marker. OnCreate registers the panel with
 * PlayManager, and OnPlay, called when the run starts, shows the boost event and moves the
 * tutorial on.
 */
#include "road/UIGamePlay.h"

#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/ui/Image.h"
#include "park/GameGuideMgr.h"
#include "park/PanelParts.h"
#include "road/CarBoostMgr.h"
#include "road/PlayManager.h"
#include "road/StartQTE.h"

namespace {
// Local x at a rate of 1: a rate of 0.5 puts the marker at 500, and 1.2 puts it at 1200.
constexpr float kMarkerTravel = 1000;
}

void UIGamePlay::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("HomeBtn"), [this] { OnClickHome(); });
    PlayManager::SetUIGamePlay(this);
}

void UIGamePlay::OnFocused() {
    if (GameGuideMgr::Instance().GuideStep() == 14) GameGuideMgr::Instance().ShowGuide();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    PanelParts::SetShown(Child("PlayMask"), false);
    // Until a first run has been finished there is neither a chest nor a Home button.
    const bool finishedOnce = prefs.PlayerFinishedTimes() > 0;
    PanelParts::SetShown(Child("RandomChest"), finishedOnce);
    PanelParts::SetShown(Child("HomeBtn"), finishedOnce);
    PlayManager* play = PlayManager::Instance();
    ShowRate(play ? play->MovedRateToTarget() : 0);
    if (eng::GameObject* tip = Child("ProgressTip")) tip->transform()->SetLocalPosition(eng::Vector3::zero());
    PanelParts::SetText(Child("CurLvText"), "Lv " + std::to_string(prefs.CurrentLevel()));
    PanelParts::SetText(Child("NextLvText"), "Lv " + std::to_string(prefs.CurrentLevel() + 1));
}

void UIGamePlay::Update() {
    PlayManager* play = PlayManager::Instance();
    const float rate = play ? play->MovedRateToTarget() : 0;
    ShowRate(rate);
    // Not clamped: the marker runs past the bar's end while the finish window counts cars.
    if (eng::GameObject* tip = Child("ProgressTip"))
        tip->transform()->SetLocalPosition({rate * kMarkerTravel, 0, 0});
}

void UIGamePlay::ShowRate(float rate) {
    if (eng::Image* bar = PanelParts::ImageOf(Child("GameProgressImg"))) bar->SetFillAmount(rate);
}

void UIGamePlay::OnPlay() {
    if (GameEventMgr* events = GameEventMgr::Instance()) events->ShowEvent("BoostEvent");
    GameGuideMgr& guide = GameGuideMgr::Instance();
    if (guide.GuideStep() != 14) return;
    UIManager::HideUI("UIGameGuide");
    // Moving past step 14 keeps the next focus from showing the same guide again.
    guide.SetGuideStep(15);
}

void UIGamePlay::OnClickHome() {
    PlayManager* play = PlayManager::Instance();
    // During a run, Home only forces the fuel out and leaves this panel open; in any other state
    // it closes the panel and returns to the start screen.
    if (play && play->GameState == GameState::Playing) {
        if (CarBoostMgr* boost = CarBoostMgr::Instance()) boost->ForceOutOfOil();
    } else {
        if (GameEventMgr* events = GameEventMgr::Instance()) events->HideAll();
        UIManager::HideUI(tag_);
        UIManager::ShowUI("UIStart");
    }
    // Shown on both paths and taken away again by the next OnFocused.
    PanelParts::SetShown(Child("PlayMask"), true);
    MusicManager::Instance().PlayShotMusic("Open");
}

CARLOT_REGISTER_PANEL(UIGamePlay)
