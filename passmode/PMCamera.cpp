#include "passmode/PMCamera.h"

PMCamera* PMCamera::Instance() {
    return nullptr;
}
