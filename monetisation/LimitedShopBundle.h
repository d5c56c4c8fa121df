#pragma once
// The shop's limited bundles: every bundle window runs from one stamp taken at the first start of
// the game. A bundle row of the shop shows two bundles with a shared countdown and hides what was
// bought or has run out.
#include <string>
#include <vector>

#include "core/GameTime.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

struct BundleStayTime {
    int Days = 0;
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    int TotalSeconds() const;
};

class LimitedShopBundle : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Text>> TimeTexts;
    eng::Ref<eng::GameObject> Bundle_1_Obj;
    eng::Ref<eng::GameObject> Bundle_2_Obj;
    std::string Bundle_1_Id;
    std::string Bundle_2_Id;
    bool BaseDay = false;
    ::BundleStayTime BundleStayTime;
    GameTime BundleST;
    int StaySeconds = 0;
    float TimeClock = 0;

    // Stamps "Shop_BundleStartTimeString" with now when it is still empty.
    static void ActiveBundle();
    static std::string BundleStartTimeString();
    static void SetBundleStartTimeString(const std::string& value);
    static bool PurchasedBundle(const std::string& bundleId);
    static void PurchaseBundle(const std::string& bundleId);
    // The start of every bundle window; a stamp that cannot be read counts from now (one warning).
    static GameTime StartStamp();
    // Whole seconds since the start stamp (negative when the clock was set back before it).
    static int ElapsedSeconds(const GameTime& start);

    // The stay time as the template writes it: [days, hours, minutes, seconds].
    std::vector<int> StayTimeParts() const;
    void SetStayTimeParts(const std::vector<int>& parts);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // The time left on the row's texts; false (and the row hidden) once the stay time is over.
    bool Countdown();
    void HideBought();
};
