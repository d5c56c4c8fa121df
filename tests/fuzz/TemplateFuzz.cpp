// Fuzz target: a template file as the game loads one: the JSON text, then the checks and the build
// of the object tree (transforms, components and their field values, references).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/data/Json.h"
#include "engine/data/Templates.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<eng::Json> json = eng::ParseJson(text, "fuzz input");
    if (!json) return 0;
    // Built under an inactive holder: the loader does all its work and no script of the game
    // wakes, since scripts are not what is under test here.
    eng::GameObject* holder = eng::GameObject::Create("FuzzHolder");
    holder->SetActive(false);
    eng::Templates::Build(*json, "fuzz input", holder->transform());
    eng::DestroyImmediate(holder);
    eng::Player::Reset();
    return 0;
}
