#include "core/UIManager.h"

void UIManager::ShowUI(const std::string&) {}
void UIManager::HideUI(const std::string&) {}
bool UIManager::IsUIActiveByTag(const std::string&) {
    return false;
}
