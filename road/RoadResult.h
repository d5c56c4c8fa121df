#pragma once
// What the road's older result panels read of the run that just ended, and where they all lead
// afterwards: the park restored and the missions panel or the old main screen.
#include <functional>
#include <string>

struct RoadResult {
    float MovedDistance = 0;
    float RecordDistance = 0;
    int StarCount = 0;
    int ReachEndCarCount = 0;
    int PlayingLv = 0;
    int TotalReward = 0;
    int StarAward = 0;
    int FinishReward = 0;

    // The main scene's level controller's results (all zero without one).
    static RoadResult FromPlayManager();
    // The same read from any level controller (null: all zero).
    template <class Controller>
    static RoadResult From(const Controller* play);
};

template <class Controller>
RoadResult RoadResult::From(const Controller* play) {
    RoadResult r;
    if (!play) return r;
    r.MovedDistance = play->MovedDistance;
    r.RecordDistance = play->RecordDistance;
    r.StarCount = play->StarCount;
    r.ReachEndCarCount = play->ReachEndCarCount;
    r.PlayingLv = play->PlayingLv;
    r.TotalReward = play->TotalReward;
    r.StarAward = play->StarAward;
    r.FinishReward = play->FinishReward();
    return r;
}

namespace RoadResultFlow {
// The park back in place, then the missions panel when the level played is above missionsAfterLv,
// and the old main screen when the missions panel is not shown then.
void BackToPark(int playingLv, int missionsAfterLv);
// The same in the Pass scene: the scene back to waiting, then the missions panel when the saved
// Pass level is above missionsAfterLv, else the Pass home panel.
void BackToPassHome(int missionsAfterLv);
// The three interstitial requests of the result panels: the ordinary one, the one that does not
// wait for the interval, and the one after a run without a star.
enum class AdBreak { Ordinary, Directly, OnFail };
void RequestInterstitial(AdBreak kind);
// The store-review prompt after a starred run, when the rate manager allows it.
void MaybeAskForRating(int starCount);
// Whole metres of a distance (0 for a distance that is not a number).
int Metres(float distance);
// The bar's share of a run between two marks, within [0, 1].
float Share(float moved, int first, int last);
}  // namespace RoadResultFlow
