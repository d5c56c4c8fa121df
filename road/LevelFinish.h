#pragma once
// The end of a road level, shared by the level controllers of the main and Monster scenes: the
// farthest car's distance, the finish window that counts the cars crossing the line, the loss when
// every car stopped short, the result panel after a delay, and the reward sums.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "road/GameState.h"

class LevelFinish {
public:
    // The part of a controller's run that the end of a level reads and writes.
    struct Run {
        ::GameState& state;
        float& movedDistance;
        int targetDistance;
        int& reachEndCarCount;
        const bool& completed;  // the finish window has closed: cars are no longer counted
        float& finishTimeClock;
    };
    // How one mode ends its levels.
    struct Rules {
        float windowSeconds = 1;  // the finish window
        const std::vector<eng::Ref<eng::GameObject>>* effects = nullptr;
        eng::Object* owner = nullptr;          // its tweens and delayed calls end with it
        std::function<void()> onWindowClosed;  // the level is won
        std::function<void()> onLost;          // every car stopped short
    };

    // Reward of one star: "cfg_starsAward".
    static int StarAward(int stars);
    static int Stars(int reachedCars) { return std::min(reachedCars, 3); }
    // The share of a reward the owned cars add on top, rounded up.
    static int Bonus(float offlineRate, int total);

    // The coins of a record run, shared by the main and Pass scenes: the finish reward first, and
    // once the stars are known their coins and then the owned cars' share of everything so far.
    // Each is added to the run's total and to the player's coins at once.
    struct StarPay {
        int starCoins = 0;
        int bonus = 0;
    };
    static int PayFinishReward(int& total);
    static StarPay PayStarsAndBonus(int stars, int& total);

    // The farthest moving car's z becomes the moved distance when it is farther; true then.
    static bool TrackDistance(float& movedDistance);
    // One frame of the end of a level, after the distance was tracked: the window opens when the
    // target is reached (the win is checked first), every moving car at the line is stopped and,
    // until the window closes, counted; a run whose cars all stopped short is lost.
    static void Step(const Run& run, const Rules& rules);
    // The finish effects shown and played, or hidden.
    static void ShowEffects(const std::vector<eng::Ref<eng::GameObject>>& effects, bool show);
    // "finish", then after `seconds` of real time the result panel replaces the driving panel.
    static void ShowResultLater(float seconds, const std::string& hide, const std::string& show,
                                eng::Object* owner);

    // Lays out a road's own objects from their template (the scene did not hold them): fills the
    // flag and its effects when the scene gave none and returns the car creators' object, or null
    // (logged, naming what is missing).
    static eng::GameObject* LayOutRoad(const char* path, eng::Ref<eng::GameObject>& endFlag,
                                       std::vector<eng::Ref<eng::GameObject>>& effects);
    // The shared fuel gauge's boost start and end go to the loaded controller of that kind.
    template <class Controller>
    static void InstallBoostActions();

private:
    static void SetBoostActions(std::function<void()> start, std::function<void()> end);
};

template <class Controller>
void LevelFinish::InstallBoostActions() {
    SetBoostActions(
        [] {
            if (Controller* play = Controller::Instance()) play->OnStartBoost();
        },
        [] {
            if (Controller* play = Controller::Instance()) play->OnEndBoost();
        });
}
