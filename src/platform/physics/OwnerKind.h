#pragma once

namespace platform {

// What the user pointer of a Bullet object leads to; its user index tells which.
enum class OwnerKind { Collider = 1, Body = 2 };

}  // namespace platform
