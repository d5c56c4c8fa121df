/*
 * Gives each object a fresh life token and id, and marks the token dead on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<uint64_t> gNextId{1};
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(gNextId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace eng
