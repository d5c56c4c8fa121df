#include "passmode/PMPlayMgr.h"

PMPlayMgr* PMPlayMgr::Instance() {
    return nullptr;
}

void PMPlayMgr::RefleshPark() {}

std::optional<std::string> PMPlayMgr::GetReleaseParkId() {
    return std::nullopt;
}

eng::Vector3 PMPlayMgr::GetParkUIPosition(const std::string&, const eng::Vector3&) {
    return {};
}
