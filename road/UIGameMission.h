#pragma once
// The missions panel: one row per mission kind, each showing the kind's current mission with its
// progress, a Go button that takes the player to where it is done, and a Claim button that pays
// its coins. Its object is placed in the first scene in advance.
#include <string>

#include "core/UIBase.h"
#include "core/UIScrollComponent.h"
#include "core/UIScrollViewY.h"
#include "park/PlayerCoin.h"

struct MissionUnit;

class UIGameMission : public UIBase {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<UIScrollViewY> MissionScroll;
    eng::Ref<eng::GameObject> Content;
    eng::Ref<eng::GameObject> Close;
    eng::Ref<::PlayerCoin> PlayerCoin;
    eng::Ref<eng::GameObject> CoinAnimation;
    // The last reward claimed.
    int GetedCoinCount = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

    void OnClose();
    // The flying coins to the counter (kept for the layout; nothing starts it).
    void FlyCoinAni();

protected:
    void ReceiveMessage() override;
};

// One row of the missions list: the current mission of one kind.
class MissionItem : public UIScrollComponent {
public:
    eng::Ref<eng::GameObject> BarImg;
    eng::Ref<eng::GameObject> ProgressText;
    eng::Ref<eng::GameObject> FinishedText;
    eng::Ref<eng::GameObject> MissionText;
    eng::Ref<eng::GameObject> GoBtn;
    eng::Ref<eng::GameObject> Claim;
    MissionUnit* Mission = nullptr;

    void Load(eng::RectTransform* Content) override;
    void RefleshItem(int ID, eng::Vector3 Position, bool refleshItem) override;
    void RefleshSelf() override;

    void OnClickClaim();
    void OnClickGo();
};
