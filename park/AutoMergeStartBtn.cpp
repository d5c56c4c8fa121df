/*
 * Turns a tap into a shared merge request and takes it back later. OnEnable and Update copy the
 * board's HasCarToMerge into the button's look and into EnableMerge, which OnClick relies on;
 * LateUpdate clears the request by the board's state. Where a PlayManager exists, the Monster
 * board is not consulted.
 */
#include "park/AutoMergeStartBtn.h"

#include "core/PlayBtnGuideTip.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/core/Singleton.h"
#include "monster/MonsterPlayMgr.h"
#include "road/PlayManager.h"

namespace {
// A type of its own gives the flag a separate eng::Lazy instance, which the static accessors share
// between all buttons.
struct Request {
    bool pending = false;
};
}  // namespace

bool AutoMergeStartBtn::StartAutoMergeCar() {
    return eng::Lazy<Request>::Get().pending;
}

void AutoMergeStartBtn::SetStartAutoMergeCar(bool value) {
    eng::Lazy<Request>::Get().pending = value;
}

void AutoMergeStartBtn::Start() {
    UIEventManager::Get(gameObject())->OnClick = [this](eng::GameObject*) { OnClick(); };
}

void AutoMergeStartBtn::OnEnable() {
    ListenerMergeState();
}

void AutoMergeStartBtn::Update() {
    ListenerMergeState();
}

void AutoMergeStartBtn::ListenerMergeState() {
    if (PlayManager* play = PlayManager::Instance()) {
        EnableMerge = play->HasCarToMerge();
    } else if (MonsterPlayMgr* monster = MonsterPlayMgr::Instance()) {
        EnableMerge = monster->HasCarToMerge();
    } else {
        // Without a board, EnableMerge and the last look are kept.
        return;
    }
    if (ButtonAni) ButtonAni->SetEnabled(EnableMerge);
    if (EnableBG) EnableBG->SetActive(EnableMerge);
    if (DisableBG) DisableBG->SetActive(!EnableMerge);
}

void AutoMergeStartBtn::OnClick() {
    if (!EnableMerge) return;
    SetStartAutoMergeCar(true);
    PlayBtnGuideTip::OnClickAutoMergeCar();
}

void AutoMergeStartBtn::LateUpdate() {
    // A pending request survives while a merge runs or another panel covers the home panel, so a
    // pop-up does not cancel it.
    if (!StartAutoMergeCar()) return;
    if (PlayManager* play = PlayManager::Instance()) {
        if (!play->InAutoMerge() && UIManager::TopUI() == UITagType::UIPlay) SetStartAutoMergeCar(false);
        return;
    }
    MonsterPlayMgr* monster = MonsterPlayMgr::Instance();
    if (monster && !monster->InAutoMerge() && UIManager::TopUI() == UITagType::UIMonsterPlay)
        SetStartAutoMergeCar(false);
}

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(AutoMergeStartBtn, .Field("EnableBG", &AutoMergeStartBtn::EnableBG)
                                                 .Field("DisableBG", &AutoMergeStartBtn::DisableBG)
                                                 .Field("ButtonAni", &AutoMergeStartBtn::ButtonAni))
