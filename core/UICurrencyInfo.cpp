/*
 * Keeps the currency bar in step with the stored balances. OnEnable writes all values, then Update
 * polls: gems and coins are rewritten when the stored number differs from the shown one, while
 * energy and its countdown go through SetKeptText each frame. The Current*Count fields hold what
 * is on display, not the balance. Show, Hide and SetState change only which parts are visible.
 */
#include "core/UICurrencyInfo.h"

#include <string>

#include "core/GameTimeMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "park/PlayerEnergyMgr.h"

namespace {
// Function-local, so the reference is constructed on first use, whatever the order of static
// initialisation.
eng::Ref<UICurrencyInfo>& Current() {
    static eng::Ref<UICurrencyInfo> bar;
    return bar;
}

// Layout references may be unset; this and SetText skip those parts.
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}
}  // namespace

UICurrencyInfo* UICurrencyInfo::Instance() {
    return Current().get();
}

int UICurrencyInfo::MaxEnergy() {
    return RemoteConfigMgr::Instance().Cfg_Energy_Max();
}

void UICurrencyInfo::Awake() {
    Current() = this;
}

void UICurrencyInfo::OnDestroy() {
    // If a newer bar has registered itself meanwhile, it stays the current one.
    if (Current().get() == this) Current().reset();
}

void UICurrencyInfo::Start() {
    if (UIGemInfo)
        UIEventManager::Get(UIGemInfo.get())->OnClick = [](eng::GameObject*) {
            UIManager::ShowUI("UIGemShop");
        };
    if (UIEnergyInfo)
        UIEventManager::Get(UIEnergyInfo.get())->OnClick = [](eng::GameObject*) {
            UIManager::ShowUI("UIEnergyShop");
        };
}

void UICurrencyInfo::OnEnable() {
    // Written regardless of the auto-refresh flags, so a bar that is enabled again starts from the
    // stored balances.
    SetGem(Prefs().PlayerDiamond());
    ShowEnergy(Prefs().PlayerEnergy());
    SetCoin(Prefs().PlayerCoin());
    ShowRecovery();
}

void UICurrencyInfo::Update() {
    // With the flag off, a caller can step the number through SetGem without Update overwriting
    // it. Once it is on again, the next Update jumps to the stored balance if the two differ.
    if (GemAutoRefleshEnable && CurrentGemCount != Prefs().PlayerDiamond()) SetGem(Prefs().PlayerDiamond());
    if (CoinAutoRefleshEnable && CurrentCoinCount != Prefs().PlayerCoin()) SetCoin(Prefs().PlayerCoin());
    ShowEnergy(Prefs().PlayerEnergy());
    ShowRecovery();
}

// Writes a label only when needed. With energy 5 and cap 30 the first call builds "5/30"; the next
// call with the same pair returns before make runs. The label pointer is compared too, so a
// replaced label is filled even when the numbers match.
template <class Make>
void UICurrencyInfo::SetKeptText(KeptText& kept, const eng::Ref<eng::Text>& text, int a, int b, Make make) {
    if (!text) return;
    // The bar is redrawn every frame; its numbers change a few times a minute.
    if (kept.to == text.get() && kept.a == a && kept.b == b && text->text() == kept.text) return;
    // Store the key and the text together; the next call compares against both.
    kept = {text.get(), a, b, make()};
    text->SetText(kept.text);
}

void UICurrencyInfo::ShowEnergy(int energy) {
    CurrentEnergyCount = energy;
    const int max = MaxEnergy();
    // The cap is part of the key, so a changed cap redraws the label even while the energy stays
    // the same.
    SetKeptText(energyText_, EnergyText, energy, max,
                [&] { return std::to_string(energy) + "/" + std::to_string(max); });
}

void UICurrencyInfo::ShowRecovery() {
    PlayerEnergyMgr& energy = PlayerEnergyMgr::Instance();
    SetShown(EnergyRecover, !energy.EnergyFull());
    const int left = energy.EnergyRecoverLeftSeconds();
    // The countdown depends on one number, so the second key is a constant 0.
    SetKeptText(recoverText_, EnergyRecoverTimeTip, left, 0, [&] { return GameTimeMgr::SecondToMinute(left); });
}

void UICurrencyInfo::Show() {
    SetShown(Root, true);
    SetShown(UIGemInfo, true);
    SetShown(UICoinInfo, true);
    // The energy part stays hidden while this panel is active; the check is made at the time of
    // the call, not kept up afterwards.
    SetShown(UIEnergyInfo, !UIManager::IsUIActiveByTag("UISixRandomChest"));
    transform()->SetAsLastSibling();
}

void UICurrencyInfo::Hide() {
    SetShown(Root, false);
}

// Root is left alone, so after Hide the parts stay invisible until Show. Show turns gems and coins
// back on, so call SetState after it.
void UICurrencyInfo::SetState(int gem, int coin, int energy) {
    SetShown(UIGemInfo, gem == 1);
    SetShown(UICoinInfo, coin == 1);
    SetShown(UIEnergyInfo, energy == 1);
}

void UICurrencyInfo::SetCoin(int coin) {
    // Update compares this field with the balance, so it has to change together with the text.
    CurrentCoinCount = coin;
    SetText(CoinText, std::to_string(coin));
}

void UICurrencyInfo::SetGem(int gem) {
    CurrentGemCount = gem;
    SetText(GemText, std::to_string(gem));
}

// Works with the auto-refresh off as well, as it does not look at the flag.
void UICurrencyInfo::UpdateGem() {
    SetGem(Prefs().PlayerDiamond());
}

void UICurrencyInfo::UpdateCoin() {
    SetCoin(Prefs().PlayerCoin());
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<UICurrencyInfo>("UICurrencyInfo")
        .Field("Root", &UICurrencyInfo::Root)
        .Field("UIGemInfo", &UICurrencyInfo::UIGemInfo)
        .Field("GemText", &UICurrencyInfo::GemText)
        .Field("UICoinInfo", &UICurrencyInfo::UICoinInfo)
        .Field("CoinText", &UICurrencyInfo::CoinText)
        .Field("UIEnergyInfo", &UICurrencyInfo::UIEnergyInfo)
        .Field("EnergyText", &UICurrencyInfo::EnergyText)
        .Field("EnergyRecover", &UICurrencyInfo::EnergyRecover)
        .Field("EnergyRecoverTimeTip", &UICurrencyInfo::EnergyRecoverTimeTip);
}
