/*
 * Gives each object the handle its Refs watch, and an id counted up from 1, or 0 while objects are
 * being held without ids.
 */
#include "engine/core/Object.h"

namespace wc {
namespace {
int gNextId = 1;
}

namespace detail {
std::vector<Object*>* gMadeWithoutIds = nullptr;
}

Object::Object() : handle_(std::make_shared<detail::Handle>()), id_(0) {
    handle_->target = this;
    if (detail::gMadeWithoutIds) detail::gMadeWithoutIds->push_back(this);
    else takeNextId();
}

void Object::takeNextId() { id_ = gNextId++; }

Object::~Object() { handle_->target = nullptr; }

}  // namespace wc
