/*
 * Runs the ranking panel: picking a tab starts a fetch, and Update later collects the answer and
 * swaps the loading view for the list. Database callbacks do not touch the UI; results and
 * failures wait in DatabaseMgr fields under its Lock until Update takes them. Both tabs load into
 * the same WorldDataFetchInfo, so a new list replaces the other tab's. The same request is also
 * handed to the loading view, which repeats it while no answer comes.
 */
#include "ranking/UIRank.h"

#include "core/GameMode.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/ui/Input.h"
#include "park/PopupKit.h"
#include "ranking/DatabaseMgr.h"
#include "ranking/RankItem.h"

namespace {

constexpr int kTopCount = 200;

void Show(eng::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// A missing child or component gives an empty reference, which the rest of the panel checks before
// use.
template <class T>
eng::Ref<T> ComponentOf(eng::GameObject* go) {
    return go ? eng::Ref<T>(go->GetComponent<T>()) : eng::Ref<T>();
}

}  // namespace

void UIRank::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelLayer = UILayer::Low;
    Root = Child("Root");
    Loading = ComponentOf<RankLoading>(Child("Loading"));
    NoNetwork = Child("NoNetwork");
    ScrollContent = Child("ScrollContent");
    RankScroll = ComponentOf<UIScrollViewY>(Child("RankScroll"));
    RankMask = Child("RankMask");
    Close = Child("Close");
    RankTapBtn = Child("RankTapBtn");
    LevelTap = Child("LevelTap");
    ScoreTap = Child("ScoreTap");
    NickNameInput = ComponentOf<eng::InputField>(Child("NickNameInput"));
    PlayerSelfInfo = ComponentOf<::PlayerRankInfo>(Child("PlayerSelfInfo"));
    for (eng::GameObject* button : {Close.get(), RankTapBtn.get()})
        if (button) UIEventManager::Get(button)->OnClick = [this](eng::GameObject* go) { OnClick(go); };
    if (NickNameInput)
        NickNameInput->onEndEdit.AddListener([this](const std::string& text) { OnNicknameSubmit(text); });
}

// Each focus goes back to the Level tab and starts a new fetch, whichever tab was shown last.
void UIRank::OnFocused() {
    SelectTap(GroupTap::Level);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    if (prefs.SetedNickname() == 1 && NickNameInput) NickNameInput->SetTextWithoutNotify(prefs.PlayerNickname());
    PopupKit::Sound("Open");
}

void UIRank::OnHide() {
    UIBase::OnHide();
    UIManager::HideUI("UINickname");
}

void UIRank::SelectTap(GroupTap tap) {
    // Set before the fetch starts, since Update uses it to choose which waiting list to take.
    SelectedGroupTap = tap;
    Show(LevelTap.get(), tap == GroupTap::Level);
    Show(ScoreTap.get(), tap == GroupTap::Score);
    if (tap == GroupTap::Level)
        LoadLevelData(WorldDataFetchInfo, false);
    else
        LoadScoreData(WorldDataFetchInfo, false);
}

// The unnamed flag is ignored here and in LoadScoreData; both always fetch.
void UIRank::LoadLevelData(RankDataFetchInfo& fetchInfo, bool) { StartFetch(fetchInfo, true); }

void UIRank::LoadScoreData(RankDataFetchInfo& fetchInfo, bool) { StartFetch(fetchInfo, false); }

// Puts the whole panel into its loading state before the request is sent, so that a failure
// reported at once already finds everything in place.
void UIRank::StartFetch(RankDataFetchInfo& fetchInfo, bool byLevel) {
    if (PlayerSelfInfo) PlayerSelfInfo->SetLoading();
    Show(ScrollContent.get(), false);
    if (Loading) {
        Loading->gameObject()->SetActive(true);
        Loading->ResetLoading();
    }
    RankItem::RankType = byLevel ? RankType::Level : RankType::Distance;
    CurrentRankDataInfo = &fetchInfo;
    RankData::SetInstance(fetchInfo.RankData);
    // Clears the flag of the previous fetch, as this object is reused and Update would otherwise
    // take the old list for a finished new one.
    fetchInfo.InitToUnfetched();
    Show(RankMask.get(), true);
    // Captures byLevel by value because the loading view keeps this function and may call it long
    // after StartFetch has returned.
    auto request = [byLevel] {
        DatabaseMgr& front = DatabaseMgr::Instance();
        // This can run on a worker thread, so it just raises a flag under the lock and leaves the
        // UI to Update.
        auto failed = [] {
            DatabaseMgr& f = DatabaseMgr::Instance();
            std::lock_guard lock(f.Lock);
            f.GetRankDataFailed = true;
        };
        if (byLevel)
            front.GetTopLevelDataAndUserRank(kTopCount, failed);
        else
            front.GetTopScoreDataAndUserRank(kTopCount, failed);
    };
    // Must come after ResetLoading, which clears ReDoAct; stored earlier, the request would be
    // lost and the countdown would have nothing to repeat.
    if (Loading) Loading->ReDoAct = request;
    request();
}

// Works in three steps: take the waiting results under the lock, build the shown list from them,
// then switch the views once the fetch counts as completed.
void UIRank::Update() {
    DatabaseMgr& front = DatabaseMgr::Instance();
    std::optional<DatabaseMgr::Rows> list;
    int rank = 0;
    bool failed = false;
    {
        // The lock covers only moving the data out, so a worker storing results does not wait for
        // the UI work below.
        std::lock_guard lock(front.Lock);
        std::optional<DatabaseMgr::Rows>& waiting =
            SelectedGroupTap == GroupTap::Level ? front.GetedLevelRankData : front.GetedScoreRankData;
        if (waiting) {
            list = std::move(waiting);
            rank = front.PlayerRank;
            // Taking one list empties both slots, so a list already waiting for the other tab does
            // not turn up after a later switch.
            front.GetedLevelRankData.reset();
            front.GetedScoreRankData.reset();
        }
        failed = front.GetRankDataFailed;
        // Read and cleared under one lock, so each raised failure is handled once and none set in
        // between is lost.
        front.GetRankDataFailed = false;
    }
    if (list && CurrentRankDataInfo) {
        // Fills the list before the scroll view below is told its row count, because the rows draw
        // from this same RankData. The server's rank stays in use when the player is not among the
        // rows.
        CurrentRankDataInfo->RankData->GetRankScores(std::move(*list), rank);
        CurrentRankDataInfo->Completed = true;
        Show(RankMask.get(), false);
    }
    // A failure only lifts the mask: the loading view stays and retries.
    if (failed) Show(RankMask.get(), false);
    if (CurrentRankDataInfo && CurrentRankDataInfo->FetchCompleted()) {
        // Lowered at once so the switch to the list happens one time per fetch and not on every
        // frame.
        CurrentRankDataInfo->InitToUnfetched();
        Show(ScrollContent.get(), true);
        if (Loading) Loading->gameObject()->SetActive(false);
        Show(NoNetwork.get(), false);
        RankData* shown = RankData::Instance();
        if (RankScroll) RankScroll->FixToFirstItem(shown ? shown->RankCount() : 0);
        if (PlayerSelfInfo)
            PlayerSelfInfo->Reflesh(static_cast<int>(SelectedGroupTap), shown ? shown->PlayerRank : 0);
    }
    // The back key closes the ranking as its Close button does, unless a panel lies over it.
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && UIManager::TopUI() == tag_) CloseRank();
}

void UIRank::OnClick(eng::GameObject* Go) {
    if (!Go) return;
    if (Go == Close.get()) {
        CloseRank();
    } else if (Go == RankTapBtn.get()) {
        SelectTap(SelectedGroupTap == GroupTap::Level ? GroupTap::Score : GroupTap::Level);
        PopupKit::Sound("click");
    }
}

// The normal mode returns to its home screen and offers an interstitial at this break; the other
// modes have their own home screens, so the ranking returns there.
void UIRank::CloseRank() {
    UIManager::HideUI(tag_);
    if (GameMode::IsMonster() || GameMode::IsPass()) {
        PopupKit::ShowMainUI();
        PopupKit::Sound("click");
        return;
    }
    UIManager::ShowUI("UIStart");
    PopupKit::Sound("click");
    PopupKit::RequestInterstitial();
}

void UIRank::OnNicknameSubmit(const std::string& text) {
    // Ending the edit with an empty field keeps the saved name and sends nothing.
    if (text.empty()) return;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // UpdateNickname is given no name, so the save is written before it is called. The flag value
    // 1 is what the player's rows test before showing the saved name.
    prefs.SetPlayerNickname(text);
    prefs.SetSetedNickname(1);
    DatabaseMgr::Instance().UpdateNickname();
}

void UIRank::SetTapState(eng::GameObject* tapObj, bool selected, bool changeSibling, bool show) {
    if (!tapObj) return;
    // Hiding leaves the tab's look and order untouched. A shown object without a RankTapState is
    // merely activated.
    if (!show) {
        tapObj->SetActive(false);
        return;
    }
    tapObj->SetActive(true);
    if (RankTapState* state = tapObj->GetComponent<RankTapState>()) state->SetTapState(selected, changeSibling);
}

CARLOT_REGISTER_PANEL(UIRank)
