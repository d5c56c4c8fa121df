#pragma once
// The ad mediation service as it runs on a desktop: every unit fills after a short delay (unless
// told to fail), a shown full-screen ad stays on screen until it is closed, a rewarded ad pays its
// reward once its countdown has run, and every impression pays a small fixed revenue. The window
// draws the shown ad and its close button; without a window (headless runs, tests) a shown ad
// closes itself once its countdown is done. Time is the game's real time (frames), so headless
// runs are repeatable.
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "platform/AdMediationService.h"
#include "platform/FramePump.h"

class LocalAdMediationService : public AdMediationService,
                                public std::enable_shared_from_this<LocalAdMediationService> {
public:
    static constexpr double kInitializeSeconds = 0.2;
    static constexpr double kLoadSeconds = 1.0;
    static constexpr double kRewardedCountdownSeconds = 5.0;
    // Without a window a shown ad stays this long at least, so the game sees it on screen.
    static constexpr double kHeadlessShowSeconds = 1.0;
    static constexpr const char* kNetworkName = "LocalAdNetwork";

    // A full-screen ad on the screen, as the window draws it.
    struct ShownAd {
        std::string adUnitId;
        AdFormat format = AdFormat::Interstitial;
        double countdownLeft = 0;  // seconds until the close button (and a rewarded ad's reward)
        bool rewarded = false;     // the reward has been paid
    };
    // A banner or MREC unit that shows an ad.
    struct ShownView {
        std::string adUnitId;
        AdFormat format = AdFormat::Banner;
        AdViewPosition position = AdViewPosition::BottomCenter;
        eng::Color background = eng::Color::white();
    };

    // The revenue one impression of a format pays, in US dollars.
    static double RevenueOf(AdFormat format);

    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
    void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    void Initialize(const std::string& serviceKey, std::function<void()> initialised) override;
    bool IsInitialized() const override { return initialized_; }
    void SetCallbacks(const std::string& adUnitId, AdUnitCallbacks callbacks) override;
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(const std::string& adUnitId) const override;
    void Show(const std::string& adUnitId) override;
    void Hide(const std::string& adUnitId) override;
    void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
    void SetViewBackgroundColor(const std::string& adUnitId, const eng::Color& color) override;

    // True when a player answers (the window): a shown ad then waits for its close button.
    void SetInteractive(bool interactive) { interactive_ = interactive; }
    bool interactive() const { return interactive_; }
    // The next n loads fail (no fill).
    void FailNextLoads(int n) { failLoads_ = n; }

    std::optional<ShownAd> Shown() const;
    std::vector<ShownView> ShownViews() const;
    // The close button (and the back key): the shown ad goes; a reward not yet paid is not paid.
    void CloseShownAd();
    // The player tapped the shown ad or a view.
    void Click(const std::string& adUnitId);

    bool hasUserConsent() const { return consent_; }
    bool isAgeRestrictedUser() const { return ageRestricted_; }
    bool doNotSell() const { return doNotSell_; }

private:
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        bool known = false;  // asked for by a load or created as a view
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        double loadDoneAt = 0;
        bool isView = false;
        bool visible = false;
        bool impressionPaid = false;  // the view's current ad has paid for being seen
        AdViewPosition position = AdViewPosition::BottomCenter;
        eng::Color background = eng::Color::white();
        AdUnitCallbacks callbacks;
    };
    struct Showing {
        std::string adUnitId;
        AdFormat format;
        double shownAt = 0;
        bool rewarded = false;
    };

    static double Now();
    static double CountdownOf(AdFormat format);
    void Wake();
    void Tick();
    void TickLoads(double now);
    void TickShown(double now);
    // Queues a callback of a unit; it is looked up when delivered, so later SetCallbacks apply.
    void Emit(const std::string& adUnitId,
              std::function<void(const AdUnitCallbacks&, const std::string& adUnitId)> call);
    void PayImpression(const std::string& adUnitId, AdFormat format);
    void PayRewardIfDue(double now);
    void EndShown();

    FramePump pump_;
    std::map<std::string, Unit> units_;
    std::optional<Showing> showing_;
    std::deque<std::function<void()>> events_;
    std::vector<std::function<void()>> initialisedWaiting_;
    double initializeDoneAt_ = -1;  // -1: not asked
    bool initialized_ = false;
    bool consent_ = false, ageRestricted_ = false, doNotSell_ = false;
    bool interactive_ = false;
    int failLoads_ = 0;
};
