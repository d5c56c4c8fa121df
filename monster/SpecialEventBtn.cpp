/*
 * Keeps the event's entry button in step with the event. Update reads the event state every frame,
 * shows or hides the button, and calls UpdateState only when the state differs from the one last
 * drawn. A click replaces the panel that holds the button with the event panel.
 */
#include "monster/SpecialEventBtn.h"

#include "core/GameTimeMgr.h"
#include "core/LanguageMgr.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "monster/MonsterChestsMgr.h"
#include "monster/SpecialEventTimeMgr.h"

void SpecialEventBtn::UpdateState() {
    const SpecialEventTimeMgr& event = SpecialEventTimeMgr::Instance();
    // Storing the state here is what stops Update from calling this again until the next change.
    EventState = event.MonsterTruckEventState();
    if (TimeTip) TimeTip->gameObject()->SetActive(EventState == SpecialEventTimeMgr::Running);
    if (LevelTip) {
        LevelTip->gameObject()->SetActive(EventState == SpecialEventTimeMgr::NotStarted);
        LevelTip->SetText(LanguageMgr::Instance().GetLanguageStrByEnglishStr("Level") + " " +
                          std::to_string(event.UnlockLv()));
    }
}

std::string SpecialEventBtn::OwnerPanel() const {
    for (eng::Transform* t = transform(); t; t = t->parent()) {
        UIBase* panel = UIManager::GetUI(t->gameObject()->name());
        // A matching name is not enough: the registered panel must be this very object. If no
        // ancestor qualifies, the normal home panel is assumed.
        if (panel && panel->ThisPanel.get() == t->gameObject()) return t->gameObject()->name();
    }
    return UITagType::UIPlay;
}

void SpecialEventBtn::Start() {
    if (!Root) return;
    // The handler may run after the button is gone, so it keeps a reference it can test instead of
    // a bare pointer.
    eng::Ref<SpecialEventBtn> self(this);
    UIEventManager::Get(Root.get())->OnClick = [self](eng::GameObject*) {
        if (!self) return;
        UIManager::HideUI(self->OwnerPanel());
        UIManager::ShowUI(UITagType::UISpecialEvent);
    };
}

void SpecialEventBtn::Update() {
    const SpecialEventTimeMgr& event = SpecialEventTimeMgr::Instance();
    if (DotTip) DotTip->SetActive(MonsterChestsMgr::Instance().ChestCount() > 0);
    const int state = event.MonsterTruckEventState();
    // Only the resting state hides the button; before the event starts it stays visible to show
    // the required level.
    if (Root) Root->SetActive(state != SpecialEventTimeMgr::Resting);
    if (state != EventState) UpdateState();
    // The remaining time changes while the state does not, so the text is written here each frame
    // and not in UpdateState.
    if (state == SpecialEventTimeMgr::Running && TimeTip)
        TimeTip->SetText(GameTimeMgr::SecondToDay(event.MonsterTruckEventTimeTip));
}

CARLOT_REGISTER_COMPONENT(SpecialEventBtn, .Field("Root", &SpecialEventBtn::Root)
                                               .Field("DotTip", &SpecialEventBtn::DotTip)
                                               .Field("TimeTip", &SpecialEventBtn::TimeTip)
                                               .Field("LevelTip", &SpecialEventBtn::LevelTip))
