/*
 * Builds the "×" marks, so Init(1, 2, 3) hands "×1", "×2", "×3" to Reset, and registers both bar
 * types.
 */
#include "core/MonsterStarsRate.h"

#include "engine/data/ComponentRegistry.h"

void MonsterStarsRate::Init(int c1, int c2, int c3) {
    const std::string labels[3] = {"×" + std::to_string(c1), "×" + std::to_string(c2), "×" + std::to_string(c3)};
    Reset(labels);
}

CARLOT_REGISTRATION {
    StarsRate::RegisterBar<MonsterStarsRate>("MonsterStarsRate");
    StarsRate::RegisterBar<PMStarsRate>("PMStarsRate");
}
