#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Component.h"

namespace platform {

// Component factories by class name, for scene files and copies. Each subsystem registers
// its classes once at start-up (no static-initialisation tricks, so nothing is dropped
// by the linker).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register() {
        Add(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    static void Add(std::string typeName, Factory factory);
    static bool Contains(std::string_view typeName);
    // nullptr for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view typeName);

private:
    static std::unordered_map<std::string, Factory>& Factories();
};

}  // namespace platform
