#pragma once
// The three-star bar of the Monster and Pass result panels and of the road's record-run finish:
// the old result's bar (StarsRate) with its marks labelled by trucks at the line ("×1") or, for
// the record run, by distance ("25M"). PMStarsRate is the Pass mode's name for the same bar.
#include "core/StarsRate.h"

class MonsterStarsRate : public StarsRate {
public:
    // Empty bar, grey stars, the marks "×c1", "×c2", "×c3".
    void Init(int c1, int c2, int c3);
    // The same reset with the marks "c1M", "c2M", "c3M".
    void InitForDistance(int c1, int c2, int c3) { StarsRate::Init(c1, c2, c3); }
    void ShowLightStar(int index) { LightStar(index); }
};

class PMStarsRate : public MonsterStarsRate {};
