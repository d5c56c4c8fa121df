/*
 * Runs a mode switch behind a loading panel as two parallel tracks started by OnFocused. One is
 * the chain FirstStage, SecondStage, OnTargetLoaded, which changes scene twice; the other is the
 * bar's tween. EnableToTarScene (bar full) and InLoadingTarScene (target load begun) join them, so
 * whichever track gets there second lets the target scene become active.
 */
#include "core/UIMidLoading.h"

#include "core/SceneLoadMgr.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

int UIMidLoading::LoadingType = UIMidLoading::TrafficRacing;

namespace {
eng::Image* ImageOf(eng::GameObject* go) {
    return go ? go->GetComponent<eng::Image>() : nullptr;
}

// An array of panel tags; an empty value (or an empty array) is none.
std::optional<std::vector<std::string>> TagsOf(const MessageKeyValue& kv) {
    const auto* tags = kv.Get<std::vector<std::string>>();
    if (!tags || tags->empty()) {
        // Only a value of another type is logged; a missing value or an empty list is a valid way
        // to say there are no panels.
        if (kv.value.has_value() && !tags)
            eng::Log::Error("channel \"MidLoading\": \"" + kv.key + "\" needs a list of panel tags");
        return std::nullopt;
    }
    return *tags;
}
}  // namespace

void UIMidLoading::StartSwitch(int loadingType, const std::string& nextScene,
                               std::vector<std::string> hideUIs, std::vector<std::string> showUIs) {
    // Set before the panel is shown, because OnFocused reads it to pick the layout and the bar.
    LoadingType = loadingType;
    UIManager::ShowUI(UITagType::UIMidLoading);
    // The messages follow ShowUI; the first stage's 0.1 s delay leaves time for them to arrive
    // before NextScene and the lists are used.
    MessageMgr::SendMessage("MidLoading", MessageKeyValue("NextScene", nextScene));
    MessageMgr::SendMessage("MidLoading", MessageKeyValue("HideUIs", std::move(hideUIs)));
    MessageMgr::SendMessage("MidLoading", MessageKeyValue("ShowUIs", std::move(showUIs)));
}

void UIMidLoading::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    Root = Child("Root");
    MonsterLoading = Child("MonsterLoading");
    MonsterBarImg = ImageOf(Child("MonsterBarImg"));
    TRLoading = Child("TRLoading");
    TRBarImg = ImageOf(Child("TRBarImg"));
}

void UIMidLoading::ReceiveMessage() {
    ReceiveMsg("MidLoading", [this](const MessageKeyValue& kv) { OnMessage(kv); });
}

void UIMidLoading::OnMessage(const MessageKeyValue& kv) {
    if (kv.key == "NextScene") {
        const auto* name = kv.Get<std::string>();
        // A value that is not a string empties the name, so the scene of an earlier switch is not
        // kept.
        NextScene = name ? *name : std::string();
    } else if (kv.key == "HideUIs") {
        HideUIs = TagsOf(kv);
    } else if (kv.key == "ShowUIs") {
        ShowUIs = TagsOf(kv);
    } else if (kv.key == "SceneLoadedAct") {
        const auto* act = kv.Get<std::function<void()>>();
        SceneLoadedAct = act ? *act : std::function<void()>();
    }
}

void UIMidLoading::OnFocused() {
    // Any other style leaves the layouts and SliderImg as they were.
    if (LoadingType == TrafficRacing || LoadingType == Monster) {
        bool racing = LoadingType == TrafficRacing;
        if (TRLoading) TRLoading->SetActive(racing);
        if (MonsterLoading) MonsterLoading->SetActive(!racing);
        SliderImg = racing ? TRBarImg : MonsterBarImg;
    }
    if (SliderImg) SliderImg->SetFillAmount(0.0f);
    // Both flags go back to false before the timers start, since the values left by an earlier
    // switch would release the new scene early.
    EnableToTarScene = false;
    InLoadingTarScene = false;
    eng::Tweens::DelayedCall(kFirstStageDelay, [this] { FirstStage(); });
    eng::Ref<eng::Image> bar = SliderImg;
    eng::Tweens::Value(
        0.0f, 1.0f, kBarTime,
        [bar](float v) {
            if (bar) bar->SetFillAmount(v);
        },
        ThisPanel.get())
        .OnComplete([this] {
            EnableToTarScene = true;
            // If the target load has not begun yet, the flag alone is enough: SecondStage hands it
            // to ChangeScene.
            if (InLoadingTarScene)
                if (SceneLoadMgr* loader = SceneLoadMgr::Instance()) loader->SetAllowNextSceneActive(true);
        });
}

void UIMidLoading::FirstStage() {
    SceneLoadMgr* loader = SceneLoadMgr::Instance();
    if (!loader) {
        eng::Log::Error("UIMidLoading: no SceneLoadMgr; the mode switch cannot load \"" + NextScene + "\"");
        return;
    }
    loader->ChangeScene(
        "MidLoading",
        [this] {
            if (HideUIs)
                for (const std::string& tag : *HideUIs)
                    UIManager::HideUI(tag);
            eng::Tweens::DelayedCall(kSecondStageDelay, [this] { SecondStage(); });
        },
        true, true);
}

void UIMidLoading::SecondStage() {
    // Raised before the load starts, so a bar that fills during it finds the flag set. A load
    // begun at 0.4 s is held until the bar ends at 2 s; one begun at 2.5 s is not held.
    InLoadingTarScene = true;
    if (SceneLoadMgr* loader = SceneLoadMgr::Instance())
        loader->ChangeScene(
            NextScene, [this] { OnTargetLoaded(); }, true, EnableToTarScene);
}

void UIMidLoading::OnTargetLoaded() {
    if (ShowUIs)
        for (const std::string& tag : *ShowUIs)
            UIManager::ShowUI(tag);
    if (SceneLoadedAct) SceneLoadedAct();
    // Hidden last, because OnHide clears the list and the callback used just above.
    UIManager::HideUI(UITagType::UIMidLoading);
}

void UIMidLoading::OnHide() {
    // StartSwitch sends no SceneLoadedAct, so one left here would run again at the end of the next
    // switch.
    HideUIs.reset();
    ShowUIs.reset();
    SceneLoadedAct = nullptr;
    UIBase::OnHide();
}

CARLOT_REGISTER_PANEL(UIMidLoading)
