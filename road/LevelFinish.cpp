/*
 * Detects how a run ends, pays its coins and brings up the result. A controller calls
 * TrackDistance and then Step in each frame; Step moves the state from Playing to Finished and
 * reports a win or a loss through the callbacks in Rules. No run state is kept here: Run refers to
 * the controller's own fields, so changes land there directly.
 */
#include "road/LevelFinish.h"

#include <cmath>

#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Templates.h"
#include "engine/tween/Tweens.h"
#include "park/CarFuelMgr.h"
#include "park/EconomyMath.h"
#include "road/CarBoostMgr.h"
#include "road/PlayerCarsManager.h"

int LevelFinish::StarAward(int stars) {
    return EconomyMath::Mul(stars, RemoteConfigMgr::Instance().OneStarAwardConfig());
}

int LevelFinish::Bonus(float offlineRate, int total) {
    // Rounded up, so a rate of 0.25 on a total of 101 gives 25.25 and pays 26.
    return EconomyMath::TruncToInt(std::ceil(static_cast<double>(offlineRate) * total));
}

int LevelFinish::PayFinishReward(int& total) {
    const int finish = RemoteConfigMgr::Instance().FinishRewardConfig();
    total = EconomyMath::Add(total, finish);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), finish));
    return finish;
}

LevelFinish::StarPay LevelFinish::PayStarsAndBonus(int stars, int& total) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    StarPay pay;
    pay.starCoins = StarAward(stars);
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), pay.starCoins));
    total = EconomyMath::Add(total, pay.starCoins);
    // The star coins must be in the total before this line, as the bonus is a share of it. With a
    // total of 100, 60 star coins and a rate of 0.5, the bonus is 80 and the total ends at 240.
    pay.bonus = Bonus(CarFuelMgr::Instance().GameOfflineRate(), total);
    total = EconomyMath::Add(total, pay.bonus);
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), pay.bonus));
    return pay;
}

bool LevelFinish::TrackDistance(float& movedDistance) {
    float far = PlayerCarsManager::Instance().GetFarestZPosition();
    // The negated comparison also turns away a NaN distance, which a plain "far <= movedDistance"
    // test would let through.
    if (!(far > movedDistance)) return false;
    movedDistance = far;
    return true;
}

void LevelFinish::ShowEffects(const std::vector<eng::Ref<eng::GameObject>>& effects, bool show) {
    for (const auto& effect : effects) {
        if (!effect) continue;
        effect->SetActive(show);
        if (!show) continue;
        if (auto* particles = effect->GetComponent<eng::ParticleSystem>()) particles->Play();
    }
}

void LevelFinish::Step(const Run& run, const Rules& rules) {
    const float target = static_cast<float>(run.targetDistance);
    // Leaving Playing here makes this block run once per run and keeps the loss check below from
    // firing in the same frame.
    if (run.state == ::GameState::Playing && run.movedDistance >= target) {
        run.state = ::GameState::Finished;
        run.finishTimeClock = rules.windowSeconds;
        // The tween writes through this reference long after Step has returned, so the field must
        // live as long as rules.owner, to which the tween is tied.
        float& clock = run.finishTimeClock;
        eng::Tweens::Value(
            rules.windowSeconds, 0.0f, rules.windowSeconds, [&clock](float v) { clock = v; }, rules.owner)
            .SetEase(eng::Ease::Linear)
            .SetUpdate(true)
            .OnComplete(rules.onWindowClosed);
        MusicManager::Instance().PlayShotMusic("monsterplaysuccess");
        if (rules.effects) ShowEffects(*rules.effects, true);
    }
    if (run.state == ::GameState::Finished) {
        // Called even after the window has closed, so late cars still stop at the line; the test
        // below leaves them out of the count.
        int reached = PlayerCarsManager::Instance().ListenerStopOnReachEndPoint(target);
        if (!run.completed) run.reachEndCarCount += reached;
    }
    if (run.state == ::GameState::Playing && PlayerCarsManager::Instance().AllCarsStoped() &&
        run.movedDistance < target) {
        run.state = ::GameState::Finished;
        if (rules.onLost) rules.onLost();
    }
}

void LevelFinish::ShowResultLater(float seconds, const std::string& hide, const std::string& show,
                                  eng::Object* owner) {
    MusicManager::Instance().PlayShotMusic("finish");
    // The panel names are captured by value because the caller's strings may be gone when the
    // delay ends.
    eng::Tweens::DelayedCall(
        seconds,
        [hide, show] {
            UIManager::HideUI(hide);
            UIManager::ShowUI(show);
        },
        true)
        .SetTarget(owner);
}

eng::GameObject* LevelFinish::LayOutRoad(const char* path, eng::Ref<eng::GameObject>& endFlag,
                                         std::vector<eng::Ref<eng::GameObject>>& effects) {
    eng::GameObject* root = eng::Templates::Instantiate(path);
    if (!root) return nullptr;  // the template's fault was logged
    if (!endFlag)
        if (eng::Transform* flag = root->transform()->Find("EndFlag")) endFlag = flag->gameObject();
    if (effects.empty())
        if (eng::Transform* list = root->transform()->Find("EndFlag/Effects"))
            for (eng::Transform* effect : list->children())
                effects.emplace_back(effect->gameObject());
    // The flag and effects may already be filled at this point, so a null result does not mean
    // they were left untouched.
    eng::Transform* creators = root->transform()->Find("PlayerCarCreators");
    if (!creators) eng::Log::Error(std::string(path) + " has no PlayerCarCreators");
    return creators ? creators->gameObject() : nullptr;
}

void LevelFinish::SetBoostActions(std::function<void()> start, std::function<void()> end) {
    CarBoostMgr* gauge = CarBoostMgr::Instance();
    // Without a gauge the actions are dropped, not kept for later, so the gauge must exist before
    // this is called.
    if (!gauge) return;
    gauge->OnUseBoost = std::move(start);
    gauge->OnEndBoost = std::move(end);
}
