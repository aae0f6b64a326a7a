#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/FieldVisitor.h"

namespace platform {

// A handle read from a file, resolved once every object of the file exists.
struct PendingRef {
    RefBase* ref;
    const RefType* type;
    std::string target;  // object path, or template name
    bool isTemplate;
    std::string context;
};

// Reads declared fields from a JSON object. Absent fields keep their defaults; the first
// mistake (wrong type, unknown field) is kept in `error()` and stops further reading.
class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& fields, std::string context,
                    std::vector<PendingRef>& refs);

    // Call after the component's Visit: reports fields the component does not declare.
    bool Done();
    const std::string& error() const { return error_; }

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, int& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, glm::vec2& value) override;
    void Visit(std::string_view name, glm::vec3& value) override;
    void Visit(std::string_view name, glm::vec4& value) override;
    void Visit(std::string_view name, glm::quat& value) override;
    void Visit(std::string_view name, RefBase& value, const RefType& type) override;
    void Visit(std::string_view name, AssetRefBase& value) override;
    bool BeginStruct(std::string_view name) override;
    void EndStruct() override;
    void BeginList(std::string_view name, size_t& count) override;
    void EndList() override;

private:
    struct Frame {
        const nlohmann::json* node;
        bool isList;
        size_t next = 0;
        std::string label;
        std::set<std::string, std::less<>> used;
    };

    const nlohmann::json* Take(std::string_view name, std::string& label);
    void Fail(const std::string& label, const std::string& problem);
    bool CheckUnused(const Frame& frame);
    template <int N>
    bool ReadFloats(const nlohmann::json& node, const std::string& label, float* out);

    std::vector<Frame> stack_;
    std::string context_;
    std::vector<PendingRef>& refs_;
    std::string error_;
};

}  // namespace platform
