#include "engine/core/Object.h"

namespace wc {
namespace {
int gNextId = 1;
}

Object::Object() : handle_(std::make_shared<detail::Handle>()), id_(gNextId++) { handle_->target = this; }

Object::~Object() { handle_->target = nullptr; }

}  // namespace wc
