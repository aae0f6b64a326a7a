#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class AssetRefBase;

// What a handle field may point at: a game object, or a component of a given type on it.
struct RefType {
    const std::type_info* type = nullptr;
    // Returns the id of the wanted target on `object` (itself or one of its components).
    ObjectId (*resolve)(GameObject& object) = nullptr;
    // Whether a handle of this type may hold `target`.
    bool (*accepts)(Object& target) = nullptr;
};

// One pass over a component's declared fields. Readers (scene loader, copier replay)
// assign to the fields; writers (copier record, dumps) only look at them.
// Lists report their length first so readers can resize before the elements are visited.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, int& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, glm::vec2& value) = 0;
    virtual void Visit(std::string_view name, glm::vec3& value) = 0;
    virtual void Visit(std::string_view name, glm::vec4& value) = 0;
    virtual void Visit(std::string_view name, glm::quat& value) = 0;
    virtual void Visit(std::string_view name, RefBase& value, const RefType& type) = 0;
    virtual void Visit(std::string_view name, AssetRefBase& value) = 0;

    // Returns false when the struct is absent and its members should be skipped.
    virtual bool BeginStruct(std::string_view name) = 0;
    virtual void EndStruct() = 0;
    virtual void BeginList(std::string_view name, size_t& count) = 0;
    virtual void EndList() = 0;
};

}  // namespace platform
