#pragma once
// The flying-coins effect: a pool of pieces (coins, gems or silver) that burst out from where the
// component stands and fly one after another to a counter. Every arriving piece is reported, and
// the effect ends when the last one is in.
#include <string>
#include <vector>

#include "core/AnimationExtend.h"

enum class CostType { Coin = 0, Diamond = 1, Silver = 2 };

class CoinAnimation : public AnimationBase {
public:
    CostType AniCostType = CostType::Coin;
    // The template of one piece, by AniCostType.
    std::string CostObj;
    int ObjCount = 20;
    std::vector<eng::Ref<eng::GameObject>> TargetObjs;
    // The two points of the current flight: a bend point on the way, then the target.
    std::vector<eng::Vector3> FPath;

    static const char* PieceTemplate(CostType type);

    void Awake() override;
    void Play() override;
    void Pause() override {}
    void Kill() override {}

private:
    void Launch(int index);
    void Fly(int index);
    void Arrive(int index);
    bool AllLanded() const;
    bool HasPieces() const;
    static void Report(const std::function<void()>& act);
};
