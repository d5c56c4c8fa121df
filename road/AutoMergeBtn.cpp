/*
 * Keeps two buttons in step with the player's state by polling it each frame. AutoMergeBtn reads
 * the running merge from AutoMergeMgr and saves its first tap, which retires the hand hint;
 * AutoMergeBtnInfo only switches between two images.
 */
#include "road/AutoMergeBtn.h"

#include "core/PlayerPrefsManager.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PlayerPrefs.h"
#include "park/AutoMergeMgr.h"
#include "park/EnergyDaysMgr.h"
#include "park/UIBuyAutoMerge.h"

void AutoMergeBtn::Awake() {
    if (MergeLeftTimeBar) BarObj = MergeLeftTimeBar->gameObject();
    UIEventManager::Get(gameObject())->OnClick = [](eng::GameObject*) {
        UIManager::ShowUI("UIBuyAutoMerge");
        // Set by the tap itself, whether or not anything is bought in the panel.
        eng::PlayerPrefs::SetInt(kClickedKey, 1);
    };
}

void AutoMergeBtn::Refresh() {
    AutoMergeMgr& merge = AutoMergeMgr::Instance();
    const bool running = merge.EnableAutoMerge();
    if (BarObj) BarObj->SetActive(running);
    if (running && MergeLeftTimeBar) MergeLeftTimeBar->SetFillAmount(merge.LeftRate());
    // All three conditions must hold: at level 1 the hint stays hidden, and at level 2 it shows
    // until the free merge or this button has been clicked.
    if (HandTip)
        HandTip->SetActive(PlayerPrefsManager::Instance().ChallengePlayCurrentLv() >= 2 &&
                           UIBuyAutoMerge::FreeAutoMergeClicked() == 0 &&
                           eng::PlayerPrefs::GetInt(kClickedKey, 0) == 0);
}

void AutoMergeBtnInfo::Update() {
    // Either is enough: with 0 energy but days left, the button still looks enabled.
    const bool live = PlayerPrefsManager::Instance().PlayerEnergy() > 0 || EnergyDaysMgr::Instance().HasLeftDays();
    if (EnableImg) EnableImg->SetActive(live);
    if (DisableImg) DisableImg->SetActive(!live);
}

CARLOT_REGISTER_COMPONENT(AutoMergeBtn, .Field("MergeLeftTimeBar", &AutoMergeBtn::MergeLeftTimeBar)
                                            .Field("HandTip", &AutoMergeBtn::HandTip))
CARLOT_REGISTER_COMPONENT(AutoMergeBtnInfo, .Field("EnableImg", &AutoMergeBtnInfo::EnableImg)
                                                .Field("DisableImg", &AutoMergeBtnInfo::DisableImg))
