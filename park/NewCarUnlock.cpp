/*
 * Announces a newly owned car by opening a pop-up and then sending it the car's id, level and
 * origin as a message. Cars from a merge take a short delay behind an input mask; others, and the
 * Monster pop-up, appear at once.
 */
#include "park/NewCarUnlock.h"

#include <any>
#include <vector>

#include "core/MessageMgr.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kMergePopupDelay = 0.1f;

// Receivers must unpack the list in this order and with these types: string id, int level, bool
// from merge.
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
    // Blocks input during the delay; the callback's CancelMask is its counterpart.
    UIMaskManager::RequestMask();
    // Counted in real time: a paused game does not hold the pop-up back.
    eng::Tweens::DelayedCall(kMergePopupDelay, [cid, clv] {
        NewCarUnlock::Instance().ShowNewCarUnlockTip(cid, clv, true);
        UIMaskManager::CancelMask();
    });
}

void NewCarUnlock::ShowNewCarUnlockTip(const std::string& cid, int clv, bool isFromMerge) {
    // The panel is opened before the message goes out, so one that subscribes while opening is
    // already listening.
    UIManager::ShowUI("UINewCarUnlock");
    SendCarInfo("NewCarUnlock", cid, clv, isFromMerge);
}

void NewCarUnlock::ShowMonsterNewCarUnlock(const std::string& cid, int clv) {
    UIManager::ShowUI("UIMonsterNewCarUnlock");
    SendCarInfo("MonsterNewCarUnlock", cid, clv, false);
}
