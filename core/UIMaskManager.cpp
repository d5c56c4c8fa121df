#include "core/UIMaskManager.h"

#include "engine/core/Singleton.h"

namespace {
struct MaskCount {
    int requests = 0;
};
MaskCount& Count() {
    return eng::Lazy<MaskCount>::Get();
}
}  // namespace

int UIMaskManager::MaskRequestTime() {
    return Count().requests;
}

void UIMaskManager::RequestMask() {
    ++Count().requests;
}

void UIMaskManager::CancelMask() {
    if (--Count().requests < 0) Count().requests = 0;
}
