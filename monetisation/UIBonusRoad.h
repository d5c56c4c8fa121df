/*
 * Declares the ladder in three layers: the panel runs the countdown, the content creates and
 * chains the steps, and each step draws its own state and takes its own claim.
 */
#pragma once
// The gem bonus road's panel: the ladder of steps with the window's countdown and time bar. It
// hides itself while the window is closed.
#include <string>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "monetisation/GemBonusMgr.h"
#include "monetisation/PurchaseItem.h"
#include "monetisation/RewardGridContent.h"

// One step in either of two forms: paid with stars through ClaimByFree, or bought through
// PurchaseBtn when Info.Stars is 0 or less.
class GemBonusItem : public eng::Behaviour {
public:
    eng::Ref<eng::Text> GemCount;
    eng::Ref<eng::GameObject> BuyByStarContent;
    eng::Ref<eng::GameObject> StarInfo;
    eng::Ref<eng::Text> StarInfoText;
    eng::Ref<eng::GameObject> ClaimByFree;
    eng::Ref<eng::GameObject> BuyByCashContent;
    eng::Ref<PurchaseButton> PurchaseBtn;
    eng::Ref<eng::GameObject> PurchaseOffObj;
    eng::Ref<eng::GameObject> PurchaseOnObj;
    eng::Ref<eng::GameObject> LastOneObj;
    eng::Ref<eng::Text> PurchasePrice;
    eng::Ref<eng::GameObject> Geted;
    eng::Ref<eng::GameObject> RightArrow;
    eng::Ref<eng::GameObject> LeftArrow;
    eng::Ref<eng::GameObject> UpDownArrow;
    eng::Ref<eng::GameObject> ClickHandTip;
    int ItemIndex = 0;
    GemBonusInfo Info;
    // Redrawn after this step is paid, because it may have become the current one; unset on the
    // last step.
    eng::Ref<GemBonusItem> NextItem;

    void Init(int index, const GemBonusInfo& info);
    void Reflesh();
    void OnClaimByFree();

    void Awake() override;
    // Needs Init to have run first, since Reflesh works from ItemIndex and Info.
    void OnEnable() override { Reflesh(); }
    void OnDestroy() override;

private:
    // Kept so that OnDestroy can remove the same handler that Awake added.
    MsgHandler purchased_;
};

class GemBonusContent : public RewardGridContent {
protected:
    int Count() const override;
    void InitItem(int index, eng::GameObject* item) override;

private:
    // The step made just before, waiting for its NextItem.
    eng::Ref<GemBonusItem> last_;
};

class UIBonusRoad : public UIBase {
public:
    static constexpr int OneDay = 86400;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnClose();
};
