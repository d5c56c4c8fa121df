#include "park/BuyCarMgr.h"

#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/CarsEquipMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

BuyCarMgr& BuyCarMgr::Instance() {
    return eng::Lazy<BuyCarMgr>::Get();
}

BuyCarMgr::BuyCarMgr() : CarMarketStore(NormalConfig(), NormalHooks()) {}

CarMarketConfig BuyCarMgr::NormalConfig() {
    CarMarketConfig config;
    config.developInfoKey = "BuyCar_DevelopInfoStr";
    return config;
}

CarMarketHooks BuyCarMgr::NormalHooks() {
    CarMarketHooks hooks;
    hooks.store = []() -> ParkStore& { return MergeInfoMgr::Instance(); };
    hooks.mergedOutCarMaxLv = [] { return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); };
    // The main scene's board, else the Pass home screen's; in the Monster scene there is no slot.
    hooks.releaseParkId = []() -> std::optional<std::string> {
        if (PlayManager* play = PlayManager::Instance()) return play->GetReleaseParkId();
        if (PMPlayMgr* pass = PMPlayMgr::Instance()) return pass->GetReleaseParkId();
        return std::nullopt;
    };
    hooks.equippedIdByLv = [](int lv) { return CarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    hooks.refreshBoard = [] {
        if (PlayManager* play = PlayManager::Instance()) {
            play->RefleshPark();
        } else if (PMPlayMgr* pass = PMPlayMgr::Instance()) {
            pass->RefleshPark();
        }
    };
    return hooks;
}

namespace {
int Get(const char* key, int fallback) {
    return eng::PlayerPrefs::GetInt(key, fallback);
}
void Set(const char* key, int value) {
    eng::PlayerPrefs::SetInt(key, value);
}
}  // namespace

int BuyCarMgr::FSkipCarLv() const {
    return Get("BuyCar_FSkipCarLv", -1);
}
void BuyCarMgr::SetFSkipCarLv(int value) {
    Set("BuyCar_FSkipCarLv", value);
}
int BuyCarMgr::ClickedSkipGuide() const {
    return Get("BuyCar_ClickedSkipGuide", 0);
}
void BuyCarMgr::SetClickedSkipGuide(int value) {
    Set("BuyCar_ClickedSkipGuide", value);
}
int BuyCarMgr::FReadyCarLv() const {
    return Get("BuyCar_FReadyCarLv", -1);
}
void BuyCarMgr::SetFReadyCarLv(int value) {
    Set("BuyCar_FReadyCarLv", value);
}
int BuyCarMgr::ClickReadyTip() const {
    return Get("BuyCar_ClickReadyTip", 0);
}
void BuyCarMgr::SetClickReadyTip(int value) {
    Set("BuyCar_ClickReadyTip", value);
}
int BuyCarMgr::CloseBuyCarGuide() const {
    return Get("BuyCar_CloseBuyCarGuide", -1);
}
void BuyCarMgr::SetCloseBuyCarGuide(int value) {
    Set("BuyCar_CloseBuyCarGuide", value);
}
int BuyCarMgr::ClickedFinishNowGuide() const {
    return Get("BuyCar_ClickedFinishNowGuide", 0);
}
void BuyCarMgr::SetClickedFinishNowGuide(int value) {
    Set("BuyCar_ClickedFinishNowGuide", value);
}
int BuyCarMgr::BuyCarLvReachedGuide() const {
    return Get("BuyCar_BuyCarLvReachedGuideShowed", 0);
}
void BuyCarMgr::SetBuyCarLvReachedGuide(int value) {
    Set("BuyCar_BuyCarLvReachedGuideShowed", value);
}
