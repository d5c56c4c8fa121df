#pragma once
// The lucky-upgrade offer after a merge: raise the merged car straight to a higher level for gems
// or a video. It decides whether to offer, and keeps the caller's upgrade until the player takes
// it. LuckyUpgradeOffer is shared with the Monster twin, which has its own best level and panel.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class LuckyUpgradeOffer : public eng::Behaviour {
public:
    // The caller's upgrade of the merged car to the offered level.
    using UpgradeAction = std::function<void(int nextLv)>;

    // Seconds since the last offer (scaled frame time).
    float PassedTime = 0;
    int CurrentCarLv = -1;
    int NextCarLv = -1;
    // Runs the caller's upgrade with NextCarLv; empty while nothing is offered.
    std::function<void()> UpgradeAct;

    // Remote settings, read at each offer.
    static bool LuckyUpgradeEnable();
    static float LuckyUpgradeSpace();
    static int LuckyUpgradeMaxLv();
    // The park's best car level.
    virtual int CurrentMaxLv() const = 0;

    // Offers the upgrade of a car just merged into carLv when the offer is switched on, at least
    // LuckyUpgradeSpace seconds passed since the last one, and carLv is below both the best level
    // and the remote maximum; the offer is the lower of those two levels.
    void ShowLuckyUpgrade(int carLv, UpgradeAction upgradeAct);
    // Back to nothing offered (after the upgrade was bought or watched).
    void Init();

    void Update() override;

protected:
    virtual void ShowOfferPanel() = 0;
};

// One mode's offer as a scene component: the loaded scene's offer is the mode's Instance().
template <class Self>
class SceneLuckyUpgrade : public LuckyUpgradeOffer {
public:
    // The offer of the loaded scene, or nullptr.
    static Self* Instance() { return instance_.get(); }

    void Awake() override { instance_ = static_cast<Self*>(this); }
    void OnDestroy() override {
        if (instance_.get() == this) instance_.reset();
    }

private:
    static inline eng::Ref<Self> instance_;
};

// The normal park's offer, a scene component; its panel is "UILuckyUpgrade".
class LuckyUpgradeMgr : public SceneLuckyUpgrade<LuckyUpgradeMgr> {
public:
    int CurrentMaxLv() const override;

protected:
    void ShowOfferPanel() override;
};
