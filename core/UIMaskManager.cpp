#include "core/UIMaskManager.h"

void UIMaskManager::RequestMask() {}
void UIMaskManager::CancelMask() {}
