/*
 * Shows each mode button as on, off or locked, and turns a click into a scene switch. Awake routes
 * the click to the virtual OnClick of the concrete button, which ignores it when its mode is
 * already running or the button is locked. The looks are worked out in OnEnable only, so a change
 * of mode or level shows the next time the button is enabled.
 */
#include "core/GameModeBtn.h"

#include "core/GameMode.h"
#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "core/UIMidLoading.h"
#include "engine/data/ComponentRegistry.h"

namespace {
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void GameModeBtn::Awake() {
    // The handler keeps a Ref instead of a bare this and tests it on each click, so a click with
    // no button behind it is dropped.
    eng::Ref<GameModeBtn> self(this);
    UIEventManager::Get(gameObject())->OnClick = [self](eng::GameObject* go) {
        if (self) self->OnClick(go);
    };
}

void TrelmModeBtn::OnEnable() {
    bool normal = GameMode::IsNormal();
    SetShown(OnObj, normal);
    SetShown(OffObj, !normal);
}

void TrelmModeBtn::OnClick(eng::GameObject*) {
    if (GameMode::IsNormal() || Locked()) return;
    UIMidLoading::LoadingType = UIMidLoading::TrafficRacing;
    UIManager::ShowUI(UITagType::UIMidLoading);
    MessageMgr::SendMessage(UITagType::UIPassModeStart, MessageKeyValue("GoToTrelm", std::any()));
    MessageMgr::SendMessage("MidLoading", MessageKeyValue("NextScene", std::string("MainScene")));
    MessageMgr::SendMessage("MidLoading",
                            MessageKeyValue("HideUIs", std::vector<std::string>{UITagType::UIPassModeStart}));
    MessageMgr::SendMessage("MidLoading",
                            MessageKeyValue("ShowUIs", std::vector<std::string>{UITagType::UIPlay}));
}

void PassModeBtn::OnEnable() {
    // Level 1 shows only the lock; from level 2 on, either OnObj or OffObj shows, depending on the
    // mode. Switching ButtonAni off is also what makes Locked() refuse clicks.
    int level = PlayerPrefsManager::Instance().CurrentLevel();
    bool locked = level <= 1;
    bool pass = GameMode::IsPass();
    SetShown(OnObj, !locked && pass);
    SetShown(OffObj, !locked && !pass);
    SetShown(LockObj, locked);
    if (ButtonAni) ButtonAni->SetEnabled(!locked);
    SetShown(TextBG, !locked);
}

void PassModeBtn::OnClick(eng::GameObject*) {
    if (GameMode::IsPass() || Locked()) return;
    MessageMgr::SendMessage(UITagType::UIPlay, MessageKeyValue("GoToPM", std::any()));
    // The home screen, which carries this button, goes with the old main screen: neither belongs
    // over the Pass scene.
    UIMidLoading::StartSwitch(UIMidLoading::TrafficRacing, "PassCarPlay", {UITagType::UIPlay, UITagType::UIStart},
                              {UITagType::UIPassModeStart});
}

namespace {
// Registers the four shared fields for a concrete button and returns the builder, so a type can
// add its own, as PassModeBtn does with TextBG.
template <class T>
eng::ComponentTypeBuilder<T> RegisterModeButton(const char* name) {
    auto builder = eng::ComponentRegistry::Type<T>(name);
    builder.Field("OnObj", &T::OnObj)
        .Field("OffObj", &T::OffObj)
        .Field("LockObj", &T::LockObj)
        .Field("ButtonAni", &T::ButtonAni);
    return builder;
}
}  // namespace

CARLOT_REGISTRATION {
    RegisterModeButton<TrelmModeBtn>("TrelmModeBtn");
    RegisterModeButton<PassModeBtn>("PassModeBtn").Field("TextBG", &PassModeBtn::TextBG);
}
