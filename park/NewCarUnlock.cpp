#include "park/NewCarUnlock.h"

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "core/MessageMgr.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "engine/core/Player.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

namespace {

constexpr double kMergePopupDelay = 0.1;

// Runs fn once the real time since start has passed the given delay; a frame hook, so it runs
// in the tween phase of a later frame and goes away with the game.
void AfterRealSeconds(double seconds, std::function<void()> fn) {
    const double due = eng::Time::realtimeSinceStartup() + seconds;
    auto hookId = std::make_shared<int>(0);
    *hookId = eng::Player::Get().AddHook(eng::FramePhase::Tweens, [hookId, due, fn = std::move(fn)] {
        if (eng::Time::realtimeSinceStartup() + 1e-9 < due) return;
        eng::Player::Get().RemoveHook(*hookId);
        fn();
    });
}

void SendCarInfo(const std::string& channel, const std::string& cid, int clv, bool isFromMerge) {
    MessageMgr::SendMessage(channel,
                            MessageKeyValue("CarInfo", std::vector<std::any>{cid, clv, isFromMerge}));
}

}  // namespace

NewCarUnlock& NewCarUnlock::Instance() {
    return eng::Lazy<NewCarUnlock>::Get();
}

void NewCarUnlock::ShowNewCarUnlock(const std::string& cid, int clv, bool isFromMerge) {
    if (!isFromMerge) {
        ShowNewCarUnlockTip(cid, clv, false);
        return;
    }
    UIMaskManager::RequestMask();
    AfterRealSeconds(kMergePopupDelay, [cid, clv] {
        NewCarUnlock::Instance().ShowNewCarUnlockTip(cid, clv, true);
        UIMaskManager::CancelMask();
    });
}

void NewCarUnlock::ShowNewCarUnlockTip(const std::string& cid, int clv, bool isFromMerge) {
    UIManager::ShowUI("UINewCarUnlock");
    SendCarInfo("NewCarUnlock", cid, clv, isFromMerge);
}

void NewCarUnlock::ShowMonsterNewCarUnlock(const std::string& cid, int clv) {
    UIManager::ShowUI("UIMonsterNewCarUnlock");
    SendCarInfo("MonsterNewCarUnlock", cid, clv, false);
}
