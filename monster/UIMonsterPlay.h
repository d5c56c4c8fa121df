#pragma once
// The main panel of "MonsterPlayScene" for three moments: the home screen over the Monster park
// board with its tab bar (merge, road, collection, ranking, shop), the short pre-run after Play
// (camera choice, then the start gauge), and the driving screen with the distance and the fuel
// bar. "BackToMain" leads back to the normal mode; "HomeBtn" ends a drive by emptying the fuel.
// UIMonsterSelectView is its camera choice; MonsterLvShow and MonsterLvDistanceTarget are the
// level and target labels of the scene.
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "core/UIMergeInfoTip.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "park/UIGameTap.h"
#include "road/UISelectView.h"

class UIMonsterPlay : public UIBase {
public:
    static constexpr float kBannerDrop = -168.75f;

    bool IsFirstInit = true;
    bool LockPanel = false;
    int GetedCoinCount = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    void Update() override;

    // The home look: tab bar on the merge tab, play button, no driving content.
    void Init();
    // The driving look.
    void OnPlay();
    void OnStartBoost();
    void OnEndBoost();
    void UpdateParkCarLvTip(const std::vector<CarLvTipInfo>& tips);
    void ShowLvUpTip(int lv, const eng::Vector3& uiPos);
    void ShowTapBoostTip();
    void HideTapBoostTip();
    void ShowPerfectTip();

    bool InPreRun() const { return preRun_; }

protected:
    void ReceiveMessage() override;

private:
    void OnTap(GameTapType tab);
    void PreRun();
    void OnPlayBtn();
    void FlyCoinAni();
    void PlaceByBanner(const char* name);
    void ShowTabBarParts(bool shown);
    bool MarketOpen() const;
    UIGameTap* TabBar() const;
    void Shown(const char* name, bool shown) const;

    bool preRun_ = false;
    eng::Vector3 perfectPlace_;
};

class UIMonsterSelectView : public UISelectView {
public:
    void OnFocused() override;

protected:
    const char* StartEvent() const override { return "MonsterQTEEvent"; }
    void Home() override;
};

// "Level" and the Monster level counter, in the player's language.
class MonsterLvShow : public eng::Behaviour {
public:
    eng::Ref<eng::Text> LvText;
    int CurrentLanguage = -1;

    void OnEnable() override;
    void Update() override;

private:
    void Draw();
};

// The level's target distance, shown while the run waits for its start.
class MonsterLvDistanceTarget : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Text> DistanceText;

    void OnEnable() override;
    void Update() override;
};
