#pragma once
// The ad mediation service the game's ad wrapper talks to: privacy answers and start-up, then ad
// units by id. Full-screen units (interstitial, rewarded, app-open) are loaded, asked whether they
// are ready and shown; view units (banner, MREC) are created at a place, loaded, shown and hidden.
// Every call is made on the main thread; every callback comes on the main thread on a later frame,
// never inside the call that caused it, and at most once per event.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "platform/AdImpressionData.h"

enum class AdFormat { Banner, Interstitial, Rewarded, Mrec, AppOpen };
// The format as impressions name it: "BANNER", "INTER", "REWARDED", "MREC", "APPOPEN".
std::string_view AdFormatName(AdFormat format);
bool IsFullScreen(AdFormat format);

enum class AdViewPosition { TopCenter, BottomCenter };

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// What one unit reports; any of them may be left empty.
struct AdUnitCallbacks {
    std::function<void(const std::string& adUnitId)> loaded;
    std::function<void(const std::string& adUnitId, const AdError& error)> loadFailed;
    std::function<void(const std::string& adUnitId)> displayed;
    std::function<void(const std::string& adUnitId, const AdError& error)> displayFailed;
    std::function<void(const std::string& adUnitId)> clicked;
    std::function<void(const std::string& adUnitId)> hidden;
    std::function<void(const std::string& adUnitId, const AdReward& reward)> rewardReceived;
    std::function<void(const std::string& adUnitId, const AdImpressionData& impression)> revenuePaid;
    std::function<void(const std::string& adUnitId)> expanded;
    std::function<void(const std::string& adUnitId)> collapsed;
};

class AdMediationService {
public:
    virtual ~AdMediationService() = default;

    // Privacy answers, given before Initialize.
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // Starts the service with the game's key; initialised runs once it is up (again on every call).
    virtual void Initialize(const std::string& serviceKey, std::function<void()> initialised) = 0;
    virtual bool IsInitialized() const = 0;

    // Replaces the callbacks of one unit; they apply to events delivered from now on.
    virtual void SetCallbacks(const std::string& adUnitId, AdUnitCallbacks callbacks) = 0;

    // Full-screen units and view units alike: requests an ad (loaded or load failed follows). A
    // view unit must have been created first.
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(const std::string& adUnitId) const = 0;
    // A full-screen ad that is ready is shown (displayed, revenue paid, ..., hidden follow); one
    // that is not, or while another is on screen, reports display failed. A view unit is shown in
    // its place and shows its ad once it has one.
    virtual void Show(const std::string& adUnitId) = 0;
    // Takes a view unit off the screen (it keeps its ad); no effect on full-screen units.
    virtual void Hide(const std::string& adUnitId) = 0;

    // A banner or MREC unit at a place of the screen; it starts loading at once.
    virtual void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetViewBackgroundColor(const std::string& adUnitId, const eng::Color& color) = 0;

    // The service the game talks to; a local one unless another was installed.
    static std::shared_ptr<AdMediationService> Current();
    // Main thread. Tests install a scripted fake; the launch installs the local service.
    static void Install(std::shared_ptr<AdMediationService> service);
};
