/*
 * Sends app events to the social service and also starts that service. The senders go through
 * Ready, which yields no service until initialisation is done, so earlier events are discarded
 * rather than queued. FaceBookAppLink::Start runs the initialisation that opens this gate, then
 * activates the app.
 */
#include "core/FaceBookEventMgr.h"

#include "engine/core/Singleton.h"
#include "platform/AnalyticsServices.h"

namespace {
// The service while it is ready, else nullptr.
std::shared_ptr<SocialService> Ready() {
    auto service = SocialService::Current();
    return service->IsInitialized() ? service : nullptr;
}
}  // namespace

FaceBookEventMgr& FaceBookEventMgr::Instance() {
    return eng::Lazy<FaceBookEventMgr>::Get();
}

void FaceBookEventMgr::LogEvent(const std::string& name) {
    if (auto service = Ready()) service->LogAppEvent(name, std::nullopt, {});
}

void FaceBookEventMgr::LogEvent(const std::string& name, float value) {
    if (auto service = Ready()) service->LogAppEvent(name, value, {});
}

void FaceBookEventMgr::LogOnPurchase(const StoreProduct& product) {
    auto service = Ready();
    if (!service) return;
    // A price of 10 is reported as 8; the currency code is passed on unchanged.
    float amount = static_cast<float>(product.localizedPrice) * 0.8f;
    service->LogPurchase(amount, product.isoCurrencyCode, {{"ContentID", product.id}});
}

void FaceBookEventMgr::LogAd(const AdImpressionData& impressionData) {
    auto service = Ready();
    if (!service) return;
    float revenue = static_cast<float>(impressionData.revenue);
    service->LogAppEvent("fb_mobile_content_view", revenue,
                         {{"ContentType", impressionData.adFormat}, {"Currency", std::string("USD")}});
    service->LogAppEvent("viewAds", revenue,
                         {{"adType", impressionData.adFormat}, {"currency", std::string("USD")}});
}

void FaceBookAppLink::Start() {
    auto service = SocialService::Current();
    // A service that is already initialised only needs the activation, so Init is not run a second
    // time.
    if (service->IsInitialized()) {
        service->ActivateApp();
        return;
    }
    // Held weakly, so the waiting callback does not prolong the service's life; if it is gone by
    // then, nothing is activated.
    service->Init([weak = std::weak_ptr<SocialService>(service)] {
        auto started = weak.lock();
        if (!started) return;
        started->ActivateApp();
        // The deep link is asked for, but the game does nothing with it.
        started->FetchDeferredAppLinkData([](const std::string&) {});
    });
}

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(FaceBookAppLink)
