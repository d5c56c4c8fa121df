/*
 * Tests reachability on every update and hides its own panel on success.
 */
#include "core/UINoNetwork.h"

#include "core/UIManager.h"
#include "platform/ReachabilityService.h"

void UINoNetwork::Update() {
    if (ReachabilityService::Reachable()) UIManager::HideUI(tag_);
}

CARLOT_REGISTER_PANEL(UINoNetwork)
