/*
 * Small stateless helpers that read the panel stack and game mode and pass requests to the ad and
 * tip layers, doing nothing when those are absent.
 */
#include "monetisation/ShopPanelKit.h"

#include "core/GameMode.h"
#include "core/GetedGemTipMgr.h"
#include "core/UIManager.h"
#include "engine/ui/Input.h"
#include "monetisation/AdsShowManager.h"

namespace ShopPanelKit {

bool BackPressed(const std::string& tag) {
    return eng::Input::GetKeyDown(eng::KeyCode::Escape) && UIManager::TopUI() == tag;
}

void HideBanner() {
    if (AdsShowManager* ads = AdsShowManager::adsMgr) {
        ads->HideSmartBanner();
        ads->HideBannerBG();
    }
}

void RestoreBanner() {
    if (AdsShowManager* ads = AdsShowManager::adsMgr) {
        ads->StartBanner(false);
        ads->ShowBannerBG();
    }
}

void GemTip(int gems) {
    if (GetedGemTipMgr* tips = GetedGemTipMgr::Instance()) tips->ShowTip(gems);
}

// The test for an empty name gives ShowHomePanel a panel to open even when no main panel is set.
std::string HomePanel() {
    if (GameMode::IsNormal() || UIManager::MainUI().empty()) return "UIStart";
    return UIManager::MainUI();
}

void ShowHomePanel() {
    UIManager::ShowUI(HomePanel());
}

}  // namespace ShopPanelKit
