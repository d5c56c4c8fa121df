/*
 * Finds one component on a given object and acts on it, passing over a null object, so that a
 * panel can hand in a child lookup without testing it first.
 */
#include "park/PanelParts.h"

#include <utility>

#include "core/UIEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "monetisation/RewardAdBtnMgr.h"

namespace PanelParts {

void SetShown(eng::GameObject* object, bool shown) {
    // Compares the object's own flag, not the state of its parents.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetText(eng::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<eng::Text>()) label->SetText(text);
}

eng::Image* ImageOf(eng::GameObject* object) {
    return object ? object->GetComponent<eng::Image>() : nullptr;
}

void OnClick(eng::GameObject* object, std::function<void()> fn) {
    if (!object) return;
    // Drops the clicked object that the relay passes. fn must not be empty, as it is called
    // untested.
    UIEventManager::Get(object)->OnClick = [fn = std::move(fn)](eng::GameObject*) { fn(); };
}

RewardBase* OnReward(eng::GameObject* object, std::function<void()> fn) {
    if (!object) return nullptr;
    auto* button = object->GetComponent<RewardBase>();
    if (!button) {
        // Logged, unlike a missing label or image; fn is then dropped.
        eng::Log::Error("\"" + object->name() + "\" has no rewarded-ad button");
        return nullptr;
    }
    button->RewardDelegate = std::move(fn);
    return button;
}

}  // namespace PanelParts
