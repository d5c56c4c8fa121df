/*
 * Both lookups return null, so callers must check before use.
 */
#include "road/PlayEventHelper.h"

PlayEventHelper* PlayEventHelper::Instance() {
    return nullptr;
}

CameraDrag* PlayEventHelper::GetCameraDrag() {
    return nullptr;
}
