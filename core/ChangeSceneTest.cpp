/*
 * Wires two optional buttons to scene switches through UIMidLoading, one towards "PassCarPlay" and
 * one back to "MainScene".
 */
#include "core/ChangeSceneTest.h"

#include "core/UIEventManager.h"
#include "core/UIMidLoading.h"
#include "engine/data/ComponentRegistry.h"

void ChangeSceneTest::Start() {
    // Either button may be left unset. The handlers capture nothing, so they do not depend on this
    // component staying alive.
    if (ChangeToMonster)
        UIEventManager::Get(ChangeToMonster.get())->OnClick = [](eng::GameObject*) {
            UIMidLoading::StartSwitch(UIMidLoading::TrafficRacing, "PassCarPlay", {UITagType::UIPlay}, {});
        };
    if (ChangeToMainPlay)
        UIEventManager::Get(ChangeToMainPlay.get())->OnClick = [](eng::GameObject*) {
            UIMidLoading::StartSwitch(UIMidLoading::TrafficRacing, "MainScene", {}, {UITagType::UIPlay});
        };
}

CARLOT_REGISTER_COMPONENT(ChangeSceneTest, .Field("ChangeToMonster", &ChangeSceneTest::ChangeToMonster)
                                               .Field("ChangeToMainPlay", &ChangeSceneTest::ChangeToMainPlay))
