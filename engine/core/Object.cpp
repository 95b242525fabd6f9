/*
 * Numbers objects from 1 and marks their shared Life record dead on destruction.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
ObjectId nextId = 1;
}

Object::Object() : life_(std::make_shared<detail::Life>()) { life_->id = nextId++; }

Object::~Object() { life_->alive = false; }

}  // namespace engine
