#pragma once
// The start tap of a Monster level, inside the scene event "MonsterQTEEvent": the road's start-tap
// listener starting the Monster controller's run.
#include "road/StartQTE.h"

class MonsterQTEListener : public QTEListener {
protected:
    bool StartRun() override;
};
