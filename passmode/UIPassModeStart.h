#pragma once
// The home screen of the Pass scene: the merge tab shows the normal park on the Pass board with
// the add-car button, the delete bin, the automatic merge and the offer buttons; the road tab shows
// Play, the mode switch and the cross-promotion slots; the other tabs open the collection, the
// ranking and the gem shop. Coins, gems, market, missions and the slot machine are the normal
// mode's.
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "core/UIMergeInfoTip.h"
#include "engine/core/Math.h"
#include "park/UIGameTap.h"

class UIPassModeStart : public UIBase {
public:
    static constexpr float kBannerDrop = -168.75f;
    // The challenge list's lower edge above the banner, and without one.
    static constexpr float kListOverBanner = 260.0f;
    static constexpr float kListNoBanner = 120.0f;

    bool IsFirstEnter = true;
    // The mode switch to the normal mode was used: the next showing opens the road tab.
    bool BackFromTrelm = false;
    // The gem shop or the exit prompt was opened from the road tab.
    bool BackFromShop = false;
    // The back key is ignored for the rest of this frame.
    bool LockPanel = false;
    GameTapType PreTapType = GameTapType::None;

    // How often the merge tab was selected (saved "PassMode_PlayerEnterMergeTimes").
    static int PlayerEnterMergeTimes();
    static void SetPlayerEnterMergeTimes(int value);

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

    // Nothing to do: the screen sets itself up on every showing.
    void Init() {}
    // The old merge tutorial's start, which no screen calls.
    void InitGuide();
    void ShowLvUpTip(int lv, const eng::Vector3& uiPos);
    void UpdateParkCarLvTip(const std::vector<CarLvTipInfo>& tips);
    // The tab bar's selection.
    void OnTap(GameTapType tab);
    // Play: the pre-run panel starts a record run.
    void StartRecordRun();
    UIGameTap* TabBar() const;

protected:
    void ReceiveMessage() override;

private:
    void RoadControls(bool on);
    void ShowThemeWidgets();
    void ShowMergeLabels(bool shown);
    void PlaceByBanner();
    void OnClickChallenge();
    bool MergeTab() const;
    bool TabBarShown() const;
    void Shown(const char* name, bool shown) const;
};
