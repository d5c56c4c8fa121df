/*
 * Shows the coin and energy amounts and keeps them in step with the stored values. PlayerCoin and
 * PlayerEnergy make themselves the current instance when enabled; with UpdateSelf set, they
 * compare the shown number with the stored one every frame. GetCoinAct and CoinCompletedAct change
 * the coin number from outside instead. The two Refresh methods deal with unlimited energy, one
 * choosing the display and the other writing the time left.
 */
#include "core/PlayerCoin.h"

#include <algorithm>
#include <string>

#include "core/GameTimeMgr.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "park/EnergyDaysMgr.h"
#include "park/PlayerEnergyMgr.h"

namespace {
// The function-local static is built on first use, so it does not depend on the initialization
// order between source files.
eng::Ref<PlayerCoin>& CoinCounter() {
    static eng::Ref<PlayerCoin> counter;
    return counter;
}
eng::Ref<PlayerEnergy>& EnergyCounter() {
    static eng::Ref<PlayerEnergy> counter;
    return counter;
}

// Flights of up to 24 coins count one by one; longer ones in 25 steps.
constexpr int kCoinSteps = 25;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseTime = 0.05f;
constexpr int kOneHour = 3600;

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

int StoredCoins() {
    return PlayerPrefsManager::Instance().PlayerCoin();
}
int StoredEnergy() {
    return PlayerPrefsManager::Instance().PlayerEnergy();
}
}  // namespace

// ---------------------------------------------------------------- coins

PlayerCoin* PlayerCoin::Instance() {
    return CoinCounter().get();
}

void PlayerCoin::OnEnable() {
    CoinCounter() = this;
    if (UpdateSelf) UpdateCoin(StoredCoins());
}

void PlayerCoin::OnDestroy() {
    // Another counter may have been enabled since and taken the place; it must stay registered.
    if (CoinCounter().get() == this) CoinCounter().reset();
}

void PlayerCoin::Update() {
    // Compared first, so the text is rebuilt only when the amount has changed.
    if (UpdateSelf && CurShowCoin != StoredCoins()) UpdateCoin(StoredCoins());
}

void PlayerCoin::UpdateCoin(int coin) {
    CurShowCoin = coin;
    SetText(CoinText, std::to_string(coin));
}

eng::Vector3 PlayerCoin::CoinBGPosition() const {
    return CoinBG ? CoinBG->transform()->position() : transform()->position();
}

void PlayerCoin::GetCoinAct(int n) {
    if (CoinBG) {
        eng::Transform* icon = CoinBG->transform();
        // A pulse takes 0.1 seconds, and the next call may come sooner. The old one is killed so
        // that two do not drive the same scale; the new one ends at 1 from wherever it began.
        eng::Tweens::Kill(icon);
        eng::Sequence pulse = eng::Tweens::NewSequence();
        pulse.Append(eng::Tweens::DOScale(icon, kPulseScale, kPulseTime));
        pulse.Append(eng::Tweens::DOScale(icon, 1.0f, kPulseTime));
    }
    // Integer division rounds down: n = 60 gives steps of 2, so 25 of them add only 50.
    // CoinCompletedAct can then set the exact amount.
    int step = n < kCoinSteps ? 1 : n / kCoinSteps;
    // The cap keeps the counter from running past the stored coins, so the stored amount has to be
    // raised before this call for the number to climb.
    UpdateCoin(std::min(CurShowCoin + step, StoredCoins()));
}

void PlayerCoin::CoinCompletedAct(int coin) {
    UpdateCoin(coin);
}

// ---------------------------------------------------------------- energy

PlayerEnergy* PlayerEnergy::Instance() {
    return EnergyCounter().get();
}

void PlayerEnergy::OnEnable() {
    EnergyCounter() = this;
    if (UpdateSelf) UpdateEnergy(StoredEnergy());
    UpdateTimeInfo();
}

void PlayerEnergy::OnDestroy() {
    if (EnergyCounter().get() == this) EnergyCounter().reset();
}

void PlayerEnergy::Update() {
    if (UpdateSelf && CurShowEnergy != StoredEnergy()) UpdateEnergy(StoredEnergy());
}

void PlayerEnergy::LateUpdate() {
    // Does not depend on UpdateSelf, so the countdown keeps moving even when the energy number is
    // not refreshed here.
    UpdateTimeInfo();
}

void PlayerEnergy::UpdateEnergy(int energy) {
    CurShowEnergy = energy;
    SetText(EnergyText,
            std::to_string(energy) + "/" + std::to_string(PlayerEnergyMgr::Instance().MaxEnergy()));
}

void PlayerEnergy::UpdateTimeInfo() {
    PlayerEnergyMgr& energy = PlayerEnergyMgr::Instance();
    // The tip disappears at full energy, while the time text is still written.
    if (TimeTip) TimeTip->SetActive(!energy.EnergyFull());
    SetText(TimeText, GameTimeMgr::SecondToMinute(energy.EnergyRecoverLeftSeconds()));
}

// ---------------------------------------------------------------- unlimited energy

void PlayerEnergyUI::Refresh() {
    // The two displays get opposite states, so they are not both on after a refresh.
    bool unlimited = EnergyDaysMgr::Instance().HasLeftDays();
    if (NorEnergy) NorEnergy->SetActive(!unlimited);
    if (InfEnergy) InfEnergy->SetActive(unlimited);
}

void PlayerInfEnergy::Refresh() {
    int left = EnergyDaysMgr::Instance().LeftSeconds();
    // Exactly 3600 seconds still takes the minute form; 3601 is the first value in the day form.
    SetText(InfTimeText, left > kOneHour ? GameTimeMgr::SecondToDayWithDot(left)
                                         : GameTimeMgr::SecondToMinuteWithDot(left));
}

// CurShowCoin and CurShowEnergy are not listed as fields: the code sets them itself whenever it
// shows a number.
CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<PlayerCoin>("PlayerCoin")
        .Field("CoinText", &PlayerCoin::CoinText)
        .Field("CoinBG", &PlayerCoin::CoinBG)
        .Field("UpdateSelf", &PlayerCoin::UpdateSelf);
    eng::ComponentRegistry::Type<PlayerEnergy>("PlayerEnergy")
        .Field("EnergyText", &PlayerEnergy::EnergyText)
        .Field("TimeTip", &PlayerEnergy::TimeTip)
        .Field("TimeText", &PlayerEnergy::TimeText)
        .Field("UpdateSelf", &PlayerEnergy::UpdateSelf);
    eng::ComponentRegistry::Type<PlayerEnergyUI>("PlayerEnergyUI")
        .Field("NorEnergy", &PlayerEnergyUI::NorEnergy)
        .Field("InfEnergy", &PlayerEnergyUI::InfEnergy);
    eng::ComponentRegistry::Type<PlayerInfEnergy>("PlayerInfEnergy")
        .Field("InfTimeText", &PlayerInfEnergy::InfTimeText);
}
