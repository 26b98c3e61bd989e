#include "platform/scene/Object.h"

namespace platform {

namespace {

struct Alive {};

// Never destroyed: objects held by statics may outlive any pool torn down at exit.
HandlePool<Alive>& Slots() {
    static auto* pool = new HandlePool<Alive>();
    return *pool;
}

}  // namespace

Object::Object() : id_(Slots().Add()) {}

Object::~Object() {
    Slots().Remove(id_);
}

bool Object::IsAlive(ObjectId id) {
    return Slots().IsAlive(id);
}

}  // namespace platform
