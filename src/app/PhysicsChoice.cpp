#include "app/Backends.h"

namespace mudtruck {

std::unique_ptr<platform::PhysicsBackend> MakePhysicsBackend() {
    return std::make_unique<platform::NullPhysicsBackend>();
}

}  // namespace mudtruck
