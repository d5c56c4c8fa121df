#pragma once
// The result panel of every Monster run, won or lost: the level, a three-star bar filled from the
// trucks that reached the line (×1, ×2, ×3), the coins the run already paid, a rewarded ad that
// pays them once more, an arrow at the newly won Monster chest (once per install), then the next
// level (or the same one after a loss) in the same scene.
#include "road/UITrelmFinished.h"

class UIMonsterFinished : public RecordRunFinishPanel {
public:
    static constexpr const char* kShowedChestGuide = "ShowedMonsterChestGuide";
    // The bar's share for that many trucks at the line: one star at one truck, three at three.
    static float StarsShare(int reachEndCarCount, int starCount);

protected:
    Differences Config() const override { return {2, true, false, false}; }
    void InitBar() override;
    void FillBar(const RoadResult& r, std::function<void()> done) override;
    void OnFocusedExtras(const RoadResult& r) override;
    RoadResult ReadResult() const override;
    void AfterFlight(int playingLv) override;
    void RequestAd(const RoadResult& r) override;
    void ReceiveMessage() override;
};
