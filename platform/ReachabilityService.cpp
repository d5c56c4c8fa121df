/*
 * Routes access to the reachability service through its ServiceSlot; when the slot is empty,
 * Current makes a local one, which starts as reachable.
 */
#include "platform/ReachabilityService.h"

#include "platform/ServiceSlot.h"

std::shared_ptr<ReachabilityService> ReachabilityService::Current() {
    return ServiceSlot<ReachabilityService>::Get(
        [] { return std::shared_ptr<ReachabilityService>(std::make_shared<LocalReachabilityService>()); });
}

void ReachabilityService::Install(std::shared_ptr<ReachabilityService> service) {
    ServiceSlot<ReachabilityService>::Set(std::move(service));
}
