/*
 * Routes access to the phone plug-in through its ServiceSlot, which makes a LocalPhonePlugin when
 * Current finds the slot empty.
 */
#include "platform/PhonePlugin.h"

#include "platform/LocalPhonePlugin.h"
#include "platform/ServiceSlot.h"

std::shared_ptr<PhonePlugin> PhonePlugin::Current() {
    return ServiceSlot<PhonePlugin>::Get(
        [] { return std::shared_ptr<PhonePlugin>(std::make_shared<LocalPhonePlugin>()); });
}

void PhonePlugin::Install(std::shared_ptr<PhonePlugin> plugin) {
    ServiceSlot<PhonePlugin>::Set(std::move(plugin));
}
