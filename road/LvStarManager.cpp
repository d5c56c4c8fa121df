/*
 * Answers how far a level asks the player to drive and how many stars a run earns, and runs
 * several widgets of the driving screen. Target distances come from a table that Init must load
 * before the lookups, while the star count is judged by the margin over a record passed in. The
 * language and coin widgets remember the value they last drew and redraw when the current one
 * differs.
 */
#include "road/LvStarManager.h"

#include <string>

#include "core/LanguageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/data/ComponentRegistry.h"
#include "monetisation/AdsShowManager.h"
#include "park/CarFuelUpgradeMgr.h"
#include "park/LevelRows.h"
#include "core/PlayerCoin.h"
#include "park/SavedText.h"
#include "road/PlayManager.h"
#include "park/EconomyMath.h"

namespace {
constexpr const char* kTable = "Data/LvsStarDistance";
int LevelOf(const StarsDistacne& row) {
    return row.Level;
}
}  // namespace

LvStarManager& LvStarManager::Instance() {
    return eng::Lazy<LvStarManager>::Get();
}

void LvStarManager::Init() {
    SavedText::LoadTable(kTable, LvsStarsDistance);
    // An empty table is logged and play goes on, since GetLvTarget can work out a target without
    // rows.
    if (LvsStarsDistance.DistanceInfo.empty()) eng::Log::Error(std::string(kTable) + " holds no level");
}

const StarsDistacne* LvStarManager::RowOf(int lv) const {
    for (const StarsDistacne& row : LvsStarsDistance.DistanceInfo)
        if (row.Level == lv) return &row;
    return nullptr;
}

int LvStarManager::GetLvTarget(int lv) const {
    const auto& rows = LvsStarsDistance.DistanceInfo;
    if (const StarsDistacne* own = RowOf(lv)) return own->Star_1;
    const StarsDistacne* from = RowForLevel(rows, lv, LevelOf);
    if (!from) return lv * kDistancePerLevel;  // no table at all (logged at start)
    // Levels past the table are expected and stay quiet, while a gap inside it or a level below it
    // is logged. Taking the last row as the highest relies on the rows being in ascending level
    // order.
    const bool beyond = !rows.empty() && lv > rows.back().Level;
    if (!beyond)
        eng::Log::Warning(std::string(kTable) + " has no row for level " + std::to_string(lv) +
                          "; counting on from level " + std::to_string(from->Level));
    // Below every row (level 0 and below) the lowest row's target stands as it is.
    if (from->Level > lv) return from->Star_1;
    // Each level past the base row adds one step: from a row for level 10, level 13 asks for its
    // Star_1 plus 3 * kDistancePerLevel.
    return from->Star_1 + (lv - from->Level) * kDistancePerLevel;
}

std::optional<std::array<int, 3>> LvStarManager::GetStarsCondition(int lv) const {
    // Needs an exact row and does not count on from a lower one as GetLvTarget does, so callers
    // must handle an empty result.
    const StarsDistacne* row = RowOf(lv);
    if (!row) return std::nullopt;
    return std::array<int, 3>{row->Star_1, row->Star_2, row->Star_3};
}

int LvStarManager::GetStarCount(int /*lv*/, float dis, float record) const {
    // Tested from the widest margin down, so the first match is the best one. With a record of
    // 100, a distance of 99 earns 0 stars, 100 earns 1, 119 earns 2 and 120 earns 3.
    if (dis >= record + 20) return 3;
    if (dis >= record + 10) return 2;
    if (dis >= record) return 1;
    return 0;
}

// ---- record-distance label

void LvDistanceTarget::OnEnable() {
    // The text is set on enabling and not refreshed by Update. The cast drops the fraction, so
    // 99.9 reads "99M".
    PlayManager* play = PlayManager::Instance();
    if (DistanceText && play)
        DistanceText->SetText(std::to_string(static_cast<int>(play->RecordDistance)) + "M");
}

void LvDistanceTarget::Update() {
    if (!Root) return;
    PlayManager* play = PlayManager::Instance();
    bool shown = play && play->GameState == ::GameState::WaitingToStart &&
                 PlayerPrefsManager::Instance().CurrentLevel() > 1;
    Root->SetActive(shown);
    // Checked in every Update, so the label changes height as soon as the banner's state does.
    AdsShowManager* ads = AdsShowManager::adsMgr;
    Root->transform()->SetLocalPosition(ads && ads->EnableShowBanner() ? eng::Vector3::zero()
                                                                      : eng::Vector3(0, -168.75f, 0));
}

// ---- level label

void LvShow::Draw() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    CurrentLanguage = prefs.GameLanguage();
    if (LvText)
        LvText->SetText(LanguageMgr::Instance().GetLanguageStrByEnglishStr("Level") + " " +
                        std::to_string(prefs.CurrentLevel()));
}

void LvShow::Update() {
    if (PlayerPrefsManager::Instance().GameLanguage() != CurrentLanguage) Draw();
}

// ---- hide button

void PlayPanelHideTool::OnPointerClick(eng::PointerEventData&) {
    InHiding = !InHiding;
    for (const auto& obj : HideObjects)
        if (obj) obj->SetActive(!InHiding);
}

// Other code may switch a listed object on while the panel is hidden. LateUpdate comes after the
// frame's Update calls, so such an object is switched off again in the same frame.
void PlayPanelHideTool::LateUpdate() {
    if (!InHiding) return;
    for (const auto& obj : HideObjects)
        if (obj && obj->activeSelf()) obj->SetActive(false);
}

// ---- fuel upgrade button

void FuelUpgrade::Draw() {
    CarFuelUpgradeMgr& fuel = CarFuelUpgradeMgr::Instance();
    const int coins = PlayerPrefsManager::Instance().PlayerCoin();
    // levelOk_ and enabled_ are kept for OnPointerClick, which uses them to tell missing coins
    // from a missing car level.
    levelOk_ = fuel.MergeLvEnable();
    enabled_ = levelOk_ && coins >= fuel.GetUpgradeCost();
    if (EnableBG) EnableBG->SetActive(enabled_);
    if (DisableBG) DisableBG->SetActive(!enabled_);
    if (LvText) LvText->SetText("Lv " + std::to_string(fuel.PlayerFuelLv()));
    if (CostText) CostText->SetText(std::to_string(fuel.GetUpgradeCost()));
    if (CoinObj) CoinObj->SetActive(levelOk_);
    if (MergeLvTip) {
        MergeLvTip->gameObject()->SetActive(!levelOk_);
        MergeLvTip->SetText("NEED\nLV" + std::to_string(fuel.GetMergeLv()) + " CARS");
    }
    CurCoin = coins;
}

void FuelUpgrade::Update() {
    if (PlayerPrefsManager::Instance().PlayerCoin() != CurCoin) Draw();
}

void FuelUpgrade::OnPointerClick(eng::PointerEventData&) {
    MusicManager& music = MusicManager::Instance();
    if (!enabled_) {
        music.PlayShotMusic("NoMoney");
        // The coin panel opens just for a lack of coins; when the car level is too low, more coins
        // would not help.
        if (levelOk_) UIManager::ShowUI("UILackCoins");
        return;
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    CarFuelUpgradeMgr& fuel = CarFuelUpgradeMgr::Instance();
    // The cost is read and charged before Upgrade, so the player pays the price of the level being
    // left. Widening to int64_t before the minus keeps the negation from overflowing.
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), -int64_t{fuel.GetUpgradeCost()}));
    if (PlayerCoin* counter = PlayerCoin::Instance()) counter->UpdateCoin(prefs.PlayerCoin());
    fuel.Upgrade();
    // Refreshes the price and enabled_, so the next click is judged by the new balance.
    Draw();
    music.PlayShotMusic("fuel");
}

// The quoted names are the keys the fields are registered under, so renaming a member should leave
// its string alone.
CARLOT_REGISTER_COMPONENT(LvDistanceTarget, .Field("Root", &LvDistanceTarget::Root)
                                                .Field("DistanceText", &LvDistanceTarget::DistanceText))
CARLOT_REGISTER_COMPONENT(LvShow, .Field("LvText", &LvShow::LvText))
CARLOT_REGISTER_COMPONENT(PlayPanelHideTool, .Field("HideObjects", &PlayPanelHideTool::HideObjects)
                                                 .Field("InHiding", &PlayPanelHideTool::InHiding))
CARLOT_REGISTER_COMPONENT(FuelUpgrade, .Field("EnableBG", &FuelUpgrade::EnableBG)
                                           .Field("DisableBG", &FuelUpgrade::DisableBG)
                                           .Field("LvText", &FuelUpgrade::LvText)
                                           .Field("WatchAdObj", &FuelUpgrade::WatchAdObj)
                                           .Field("CoinObj", &FuelUpgrade::CoinObj)
                                           .Field("CostText", &FuelUpgrade::CostText)
                                           .Field("MergeLvTip", &FuelUpgrade::MergeLvTip))
