/*
 * Gives panels name-based helpers over their child objects: clicks come in through one OnClick,
 * and marks, visibility and the root's scale go out by child name. A name with no matching child
 * is skipped, so a layout may leave parts out.
 */
#include "core/ShellPanel.h"

#include "core/MusicManager.h"
#include "core/UIEventManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {
void ShowPart(eng::GameObject* button, const char* part, bool shown) {
    if (!button) return;
    if (eng::Transform* t = button->transform()->Find(part)) t->gameObject()->SetActive(shown);
}
}  // namespace

void ShellPanel::BindClicks(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (eng::GameObject* go = Child(name))
            UIEventManager::Get(go)->OnClick = [this](eng::GameObject* g) {
                if (g) OnClick(g->name());
            };
}

eng::Transform* ShellPanel::Root() const {
    eng::GameObject* root = Child("Root");
    return root ? root->transform() : nullptr;
}

void ShellPanel::SetShown(const std::string& name, bool shown) const {
    if (eng::GameObject* go = Child(name)) go->SetActive(shown);
}

bool ShellPanel::IsShown(const std::string& name) const {
    eng::GameObject* go = Child(name);
    // This is the child's own switch; it can be true while a hidden parent keeps the child off
    // screen.
    return go && go->activeSelf();
}

void ShellPanel::ShowSwitch(const std::string& button, bool on) const {
    ShowPart(Child(button), "On", on);
}

void ShellPanel::ShowChoice(const std::string& button, bool chosen) const {
    eng::GameObject* go = Child(button);
    ShowPart(go, "Selected", chosen);
    ShowPart(go, "Release", !chosen);
}

void ShellPanel::ScaleRootIn(float from, bool killFirst) const {
    eng::Transform* root = Root();
    if (!root) return;
    // An older scale tween left running would go on writing the scale alongside the new one.
    if (killFirst) eng::Tweens::Kill(root);
    root->SetLocalScale(eng::Vector3::one() * from);
    eng::Tweens::DOScale(root, 1.0f, 0.35f);
}

void ShellPanel::Sound(const std::string& clip) {
    MusicManager::Instance().PlayShotMusic(clip);
}
