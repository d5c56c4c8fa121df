#pragma once
// A scripted ad mediation service for tests: nothing happens until the test says so. Loads stay
// pending until filled or failed, a start waits for ReportInitialised, and every report of a unit
// (displayed, reward, hidden, revenue...) is sent by the test, from the test, never inside a call
// of the game. It records what the game asked for.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/AdMediationService.h"

class FakeAdMediationService : public AdMediationService {
public:
    // What the game asked, in order: "init", "load <unit>", "show <unit>", "hide <unit>",
    // "create <unit>".
    std::vector<std::string> calls;
    std::string serviceKey;
    bool consent = false, ageRestricted = true, doNotSell = true;

    void SetHasUserConsent(bool c) override { consent = c; }
    void SetIsAgeRestrictedUser(bool r) override { ageRestricted = r; }
    void SetDoNotSell(bool d) override { doNotSell = d; }
    void Initialize(const std::string& key, std::function<void()> initialised) override;
    bool IsInitialized() const override { return initialized_; }
    void SetCallbacks(const std::string& adUnitId, AdUnitCallbacks callbacks) override;
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(const std::string& adUnitId) const override { return ready_.count(adUnitId) > 0; }
    void Show(const std::string& adUnitId) override;
    void Hide(const std::string& adUnitId) override;
    void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
    void SetViewBackgroundColor(const std::string& adUnitId, const eng::Color& color) override;

    // Script. Each report goes to the callbacks the game set for the unit.
    // Runs every "initialised" callback handed over so far (a service may report more than once).
    void ReportInitialised();
    void FillLoad(const std::string& unit);  // the unit holds an ad; "loaded" is reported
    void FailLoad(const std::string& unit, int code = 204);
    void Displayed(const std::string& unit);
    void DisplayFailed(const std::string& unit);
    void Reward(const std::string& unit);
    void Hidden(const std::string& unit);
    void Clicked(const std::string& unit);
    void Revenue(const std::string& unit, const AdImpressionData& impression);
    // A full show: displayed, reward (when rewardFirst), hidden, reward (when !rewardFirst).
    void PlayShown(const std::string& unit, bool reward, bool rewardFirst = true);

    int Count(const std::string& call) const;
    bool Visible(const std::string& unit) const { return visible_.count(unit) > 0; }
    eng::Color Background(const std::string& unit) const;
    AdViewPosition Position(const std::string& unit) const;

private:
    const AdUnitCallbacks* CallbacksOf(const std::string& unit) const;
    std::vector<std::function<void()>> initialised_;
    std::map<std::string, AdUnitCallbacks> callbacks_;
    std::set<std::string> ready_, visible_;
    std::map<std::string, eng::Color> background_;
    std::map<std::string, AdViewPosition> position_;
    bool initialized_ = false;
};
