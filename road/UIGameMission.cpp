/*
 * Lists the current mission of each kind and handles claiming and going to it. MissionItem rows
 * are filled by ID from MissionMgr; a claim finishes the mission, loads the kind's next state into
 * the row, saves the coins and then sends FlyCoin to the panel, which updates the counter and
 * shows a tip. Go closes the panel and routes by mission type, mostly through messages to other
 * screens.
 */
#include "road/UIGameMission.h"

#include "core/AnimationExtend.h"
#include "core/AnimationUtility.h"
#include "core/GetedCoinTipMgr.h"
#include "core/LanguageMgr.h"
#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "core/UIScrollViewY.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "core/PlayerCoin.h"
#include "park/PopupKit.h"
#include "passmode/PMPlayMgr.h"
#include "road/MissionMgr.h"
#include "road/PlayManager.h"
#include "park/EconomyMath.h"

namespace {

constexpr const char* kRowTemplate = "UIPrefab\\MissionItem";
constexpr float kMaskAfterFlight = 0.2f;

// Gives an empty reference for a name the row does not have, so a layout without that object is
// handled by the null checks that follow.
eng::Ref<eng::GameObject> Named(const std::map<std::string, eng::Ref<eng::GameObject>>& objects,
                                const std::string& name) {
    auto it = objects.find(name);
    return it == objects.end() ? eng::Ref<eng::GameObject>() : it->second;
}

// Takes the text on the object itself first and falls back to one among its children, so a label
// may sit on either.
void SetLabel(eng::GameObject* go, const std::string& text) {
    if (!go) return;
    eng::Text* label = go->GetComponent<eng::Text>();
    if (!label) label = go->GetComponentInChildren<eng::Text>(true);
    if (label) label->SetText(text);
}

void ShowObject(eng::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void ShowCoins(::PlayerCoin* counter) {
    if (counter) counter->UpdateCoin(PlayerPrefsManager::Instance().PlayerCoin());
}

}  // namespace

void UIGameMission::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    // The pre-placed object joins the panels under the canvas, keeping its layout.
    if (eng::GameObject* canvas = UIManager::Canvas(); canvas && ThisPanel)
        ThisPanel->transform()->SetParent(canvas->transform(), false);
    Root = Child("Root");
    if (eng::GameObject* scroll = Child("MissionScroll"))
        MissionScroll = scroll->GetComponent<UIScrollViewY>();
    Content = Child("Content");
    Close = Child("Close");
    // The member PlayerCoin hides the class of the same name inside this class, so the type needs
    // its leading colons here and below.
    if (eng::GameObject* coin = Child("PlayerCoin")) PlayerCoin = coin->GetComponent<::PlayerCoin>();
    CoinAnimation = Child("CoinAnimation");
    if (Close) UIEventManager::Get(Close.get())->OnClick = [this](eng::GameObject*) { OnClose(); };
}

void UIGameMission::ReceiveMessage() {
    // The sender saves the coins before it sends, so the counter can read the new balance from the
    // prefs; the message's number serves only the tip and GetedCoinCount.
    ReceiveMsg(UITagType::UIGameMission, [this](const MessageKeyValue& kv) {
        if (kv.key != "FlyCoin") return;
        const int* coins = kv.Get<int>();
        if (!coins) return;
        GetedCoinCount = *coins;
        ShowCoins(::PlayerCoin::Instance());
        if (GetedCoinTipMgr* tips = GetedCoinTipMgr::Instance()) tips->ShowTip(*coins);
    });
}

void UIGameMission::OnFocused() {
    // The scroll gets the number of mission groups, as each row stands for one kind and not for
    // one mission.
    if (MissionScroll) MissionScroll->FixToFirstItem(MissionMgr::Instance().MissionGroupCount());
    if (Root) PanelEntry::SlideUp(Root->transform());
    ShowCoins(PlayerCoin.get());
    PopupKit::Sound("show");
}

void UIGameMission::OnClose() {
    UIManager::HideUI(UITagType::UIGameMission);
    PopupKit::ShowMainUI();
    PopupKit::Sound("click");
}

void UIGameMission::FlyCoinAni() {
    // The mask requested here is released only in the ended callback, so every way out of this
    // method has to reach it.
    UIMaskManager::RequestMask();
    ::PlayerCoin* counter = ::PlayerCoin::Instance();
    VTransform to;
    if (counter) to.position = counter->CoinBGPosition();
    // Copied so that a later claim cannot change the amount this flight reports.
    const int coins = GetedCoinCount;
    auto ended = [] {
        // The counter is looked up again in each callback, because the one found at the start may
        // no longer exist when the flight ends.
        if (::PlayerCoin* c = ::PlayerCoin::Instance())
            c->CoinCompletedAct(PlayerPrefsManager::Instance().PlayerCoin());
        eng::Tweens::DelayedCall(kMaskAfterFlight, [] { UIMaskManager::CancelMask(); });
    };
    AnimationBase* flight = AnimationExtend::PlayAni(CoinAnimation.get(), {}, to, ended, [coins] {
        if (::PlayerCoin* c = ::PlayerCoin::Instance()) c->GetCoinAct(coins);
    });
    // With no flight started, nothing would call the callback; calling it here still settles the
    // counter and releases the mask.
    if (!flight) ended();
}

void MissionItem::Load(eng::RectTransform* Content) {
    LoadItem(kRowTemplate, Content);
    BarImg = Named(UIObjects, "BarImg");
    ProgressText = Named(UIObjects, "ProgressText");
    FinishedText = Named(UIObjects, "FinishedText");
    MissionText = Named(UIObjects, "MissionText");
    GoBtn = Named(UIObjects, "GoBtn");
    Claim = Named(UIObjects, "Claim");
    // Both buttons share one handler, which tells them apart by the clicked object; a missing
    // button is skipped.
    for (eng::GameObject* button : {GoBtn.get(), Claim.get()}) {
        if (!button) continue;
        UIEventManager::Get(button)->OnClick = [this](eng::GameObject* go) {
            if (go == Claim.get())
                OnClickClaim();
            else
                OnClickGo();
        };
    }
}

// Binds the row to a kind by its ID. With refleshItem false the mission changes but the visible
// texts and buttons stay as they were until RefleshSelf runs.
void MissionItem::RefleshItem(int ID, eng::Vector3 Position, bool refleshItem) {
    InitPosition(Position);
    ItemID = ID;
    Mission = MissionMgr::Instance().GetMissionFromSameType(ID);
    if (refleshItem) RefleshSelf();
}

void MissionItem::RefleshSelf() {
    if (!Mission) return;
    const MissionUnit& m = *Mission;
    SetLabel(MissionText.get(), LanguageMgr::Instance().GetLanguageStrByEnglishStr(m.Text));
    // Progress 20 of 50 fills 0.4 of the bar. A target of zero or less shows a full bar and avoids
    // the division.
    if (auto* bar = BarImg ? BarImg->GetComponent<eng::Image>() : nullptr)
        bar->SetFillAmount(m.Value > 0 ? static_cast<float>(m.Progress) / static_cast<float>(m.Value) : 1.0f);
    SetLabel(ProgressText.get(), std::to_string(m.Progress) + "/" + std::to_string(m.Value));
    ShowObject(ProgressText.get(), !m.Finished);
    ShowObject(FinishedText.get(), m.Finished);
    // At most one button is visible: Claim when completed but not yet finished, Go when neither. A
    // finished mission shows only its finished text.
    ShowObject(Claim.get(), m.Completed() && !m.Finished);
    ShowObject(GoBtn.get(), !m.Completed() && !m.Finished);
}

void MissionItem::OnClickClaim() {
    PopupKit::Sound("click");
    // Checked again at the click, since the state may have changed after the buttons were last
    // drawn.
    if (!Mission || !Mission->Completed() || Mission->Finished) return;
    // Read before the mission is finished and the pointer replaced; afterwards Mission may
    // describe the next one with another reward.
    const int reward = Mission->Reward;
    MissionMgr& missions = MissionMgr::Instance();
    missions.FinishMission(Mission);
    Mission = missions.GetMissionFromSameType(ItemID);
    RefleshSelf();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Has to come before the message, whose receiver shows the saved balance.
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), reward));
    MessageMgr::SendMessage(UITagType::UIGameMission, MessageKeyValue("FlyCoin", reward));
}

void MissionItem::OnClickGo() {
    // A row without a mission is treated as type None, which just closes the panel and shows the
    // main screen.
    const MissionType kind = Mission ? Mission->MissionType() : MissionType::None;
    auto goToMerge = [](int tab) {
        PopupKit::ShowMainUI();
        // The number tells the receiver which tab to open: 0 for merging cars and unlocking
        // places, 1 for auto merge.
        MessageMgr::SendMessage("GoToMerge", MessageKeyValue("Merge", tab));
        UIManager::HideUI(UITagType::UIGameMission);
    };
    switch (kind) {
        case MissionType::mergeCar:
        case MissionType::mergeCarLv:
        case MissionType::unlockPlace:
            goToMerge(0);
            break;
        case MissionType::tryAutoMerge:
            goToMerge(1);
            break;
        case MissionType::breakRecord:
        case MissionType::touchFuel:
            PopupKit::ShowMainUI();
            // Whichever play manager exists decides the route. The level game gets two messages in
            // order, Play with an empty value and then Level with the current challenge level;
            // pass mode gets a single Play message.
            if (PlayManager::Instance()) {
                MessageMgr::SendMessage("ChallengePlay", MessageKeyValue("Play", std::any()));
                MessageMgr::SendMessage(
                    "ChallengePlay",
                    MessageKeyValue("Level", PlayerPrefsManager::Instance().ChallengePlayCurrentLv()));
            } else if (PMPlayMgr::Instance()) {
                MessageMgr::SendMessage("PMGoToPlay", MessageKeyValue("Play", std::any()));
            }
            UIManager::HideUI(UITagType::UIGameMission);
            break;
        case MissionType::setNickName:
            UIManager::HideUI(UITagType::UIGameMission);
            UIManager::ShowUI(UITagType::UIRank);
            break;
        case MissionType::buyNewSkin:
            UIManager::HideUI(UITagType::UIGameMission);
            UIManager::ShowUI(UITagType::UICollection);
            break;
        case MissionType::watchAds:
        case MissionType::None:
            UIManager::HideUI(UITagType::UIGameMission);
            PopupKit::ShowMainUI();
            break;
    }
    PopupKit::Sound("click");
}

CARLOT_REGISTER_PANEL(UIGameMission)
CARLOT_REGISTER_SCROLL_ITEM(MissionItem)
