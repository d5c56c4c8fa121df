#pragma once
// Every component of a type on the objects the game holds now, for tests and benchmarks that look
// at a running scene from outside.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

template <class T>
std::vector<T*> AllComponents() {
    std::vector<T*> out;
    for (eng::GameObject* go : eng::Player::Get().AllObjects())
        for (T* c : go->GetComponents<T>())
            out.push_back(c);
    return out;
}
