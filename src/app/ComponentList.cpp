#include "app/Backends.h"

namespace mudtruck {

void RegisterComponents() {}

}  // namespace mudtruck
