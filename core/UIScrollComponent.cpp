/*
 * Holds what list rows share: a registry of factories by class name, and the loading, placing and
 * showing of one row's object. A list calls CreateItem, then Load, which relies on LoadItem to set
 * ThisRect; until then showing and placing do nothing and both positions read 0.
 */
#include "core/UIScrollComponent.h"

#include "core/UIAnalysis.h"
#include "core/UIManager.h"

namespace {
std::map<std::string, UIScrollComponent::Factory>& Factories() {
    // Built on first use, so item classes that register during static initialisation find the map
    // ready whatever order their files start in.
    static std::map<std::string, UIScrollComponent::Factory> factories;
    return factories;
}
}  // namespace

void UIScrollComponent::RegisterItemClass(const std::string& className, Factory factory) {
    // A second registration under the same name replaces the first.
    Factories()[className] = std::move(factory);
}

bool UIScrollComponent::HasItemClass(const std::string& className) {
    return Factories().count(className) > 0;
}

std::unique_ptr<UIScrollComponent> UIScrollComponent::CreateItem(const std::string& className) {
    auto it = Factories().find(className);
    if (it == Factories().end()) throw BuildFault("no list item class \"" + className + "\"");
    return it->second();
}

void UIScrollComponent::LoadItem(const std::string& path, eng::RectTransform* content) {
    ItemPath = path;
    eng::GameObject* go = UIManager::LoadTemplate(path, content);
    ThisRect = dynamic_cast<eng::RectTransform*>(go->transform());
    if (!ThisRect) throw BuildFault("list item template \"" + path + "\" has no rect transform at its root");
    // Without a UIAnalysis on the template's root, a fresh item's UIObjects stays empty.
    if (auto* analysis = go->GetComponent<UIAnalysis>()) UIObjects = analysis->PanelAnalysis();
    IsShow = true;
}

void UIScrollComponent::SetShown(bool shown) {
    if (!ThisRect) return;
    IsShow = shown;
    ThisRect->gameObject()->SetActive(shown);
}

void UIScrollComponent::Show() {
    SetShown(true);
}
void UIScrollComponent::Hide() {
    SetShown(false);
}

void UIScrollComponent::InitPosition(eng::Vector3 Position) {
    if (ThisRect) ThisRect->SetAnchoredPosition({Position.x, Position.y});
}

float UIScrollComponent::XPosition() const {
    return ThisRect ? ThisRect->anchoredPosition().x : 0.0f;
}
float UIScrollComponent::YPosition() const {
    return ThisRect ? ThisRect->anchoredPosition().y : 0.0f;
}
