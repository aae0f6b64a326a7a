/*
 * Keeps one process-wide map from class names to factories, filled by Add() and read by Contains()
 * and Create().
 */
#include "platform/scene/ComponentRegistry.h"

namespace platform {

std::unordered_map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Factories() {
    // Built on the first call, so it exists however early a class is registered.
    static std::unordered_map<std::string, Factory> factories;
    return factories;
}

void ComponentRegistry::Add(std::string typeName, Factory factory) {
    // Adding a name again replaces its factory.
    Factories()[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Contains(std::string_view typeName) {
    return Factories().contains(std::string(typeName));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto found = Factories().find(std::string(typeName));
    return found != Factories().end() ? found->second() : nullptr;
}

}  // namespace platform
