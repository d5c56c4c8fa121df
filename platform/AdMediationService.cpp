/*
 * Names and classifies ad formats and gives access to the current mediation service, which
 * ServiceSlot holds and a local service fills by default.
 */
#include "platform/AdMediationService.h"

#include "platform/LocalAdMediationService.h"
#include "platform/ServiceSlot.h"

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Mrec:
            return "MREC";
        case AdFormat::AppOpen:
            return "APPOPEN";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new format isn't handled.
    return "";
}

bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

std::shared_ptr<AdMediationService> AdMediationService::Current() {
    return ServiceSlot<AdMediationService>::Get(
        [] { return std::shared_ptr<AdMediationService>(std::make_shared<LocalAdMediationService>()); });
}

void AdMediationService::Install(std::shared_ptr<AdMediationService> service) {
    ServiceSlot<AdMediationService>::Set(std::move(service));
}
