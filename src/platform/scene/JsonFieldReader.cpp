/*
 * Fills declared fields from a JSON object by walking the JSON in step with the component's Visit.
 * A stack of frames follows the nesting: Take looks each field up in the top frame, by key in an
 * object or by position in a list. Handles are not resolved here but queued with the field's
 * address, so the component must stay in place until the caller has worked through the queue.
 * After the first error Take gives out no more nodes, which makes the remaining visits leave their
 * fields alone. Keys still unread when an object is closed count as errors.
 */
#include "platform/scene/JsonFieldReader.h"

#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/MathUtil.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/Resources.h"
#include "platform/storage/JsonText.h"

namespace platform {

using nlohmann::json;

JsonFieldReader::JsonFieldReader(const json& fields, std::string context,
                                 std::vector<PendingRef>& refs)
    : context_(std::move(context)), refs_(refs) {
    // The root frame's empty label keeps top-level names free of a prefix. Only the address of
    // `fields` is stored, so the JSON must outlive the reader.
    stack_.push_back({&fields, false, 0, "", {}});
}

bool JsonFieldReader::Done() {
    if (error_.empty()) {
        // The root has no matching EndStruct, so its unread keys are checked here.
        CheckUnused(stack_.front());
    }
    return error_.empty();
}

// Returns the field's node, or null when the field is absent or an error is already kept; callers
// then leave the value as it is. The label is the path shown in messages: in a list labelled
// "wheels" the third element is "wheels[2]", and its member radius becomes "wheels[2].radius".
const json* JsonFieldReader::Take(std::string_view name, std::string& label) {
    if (!error_.empty()) {
        return nullptr;
    }
    Frame& frame = stack_.back();
    if (frame.isList) {
        label = frame.label + "[" + std::to_string(frame.next) + "]";
        if (frame.node == nullptr || frame.next >= frame.node->size()) {
            // The position advances past the end or in an absent list too, so that later elements
            // still get their own index in the label.
            ++frame.next;
            return nullptr;
        }
        return &(*frame.node)[frame.next++];
    }
    label = frame.label.empty() ? std::string(name) : frame.label + "." + std::string(name);
    if (frame.node == nullptr) {
        return nullptr;
    }
    auto found = frame.node->find(name);
    if (found == frame.node->end()) {
        return nullptr;
    }
    // Remembered for CheckUnused, which reports the keys that no field asked for.
    frame.used.emplace(name);
    return &*found;
}

void JsonFieldReader::Fail(const std::string& label, const std::string& problem) {
    if (error_.empty()) {
        // Later problems are dropped, since they may only follow from the first. A message reads
        // like "asset, field 'wheels[2].radius': expected a whole number".
        error_ = context_ + ", field '" + label + "': " + problem;
    }
}

bool JsonFieldReader::CheckUnused(const Frame& frame) {
    if (frame.node == nullptr || frame.isList || !frame.node->is_object()) {
        return true;
    }
    for (const auto& [key, value] : frame.node->items()) {
        if (!frame.used.contains(key)) {
            Fail(frame.label.empty() ? key : frame.label + "." + key, "unknown field");
            return false;
        }
    }
    return true;
}

void JsonFieldReader::Visit(std::string_view name, bool& value) {
    std::string label;
    if (const json* node = Take(name, label)) {
        if (!node->is_boolean()) {
            return Fail(label, "expected true or false");
        }
        value = node->get<bool>();
    }
}

void JsonFieldReader::Visit(std::string_view name, int& value) {
    std::string label;
    if (const json* node = Take(name, label)) {
        // The JSON library stores 2.0 as a floating-point number, so it is refused here although
        // its value is whole.
        if (!node->is_number_integer()) {
            return Fail(label, "expected a whole number");
        }
        // Whole numbers above int64's range are kept unsigned; they would wrap in get<int64_t>.
        const bool huge = node->is_number_unsigned() &&
                          node->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max());
        // Huge values are replaced by 0 just to skip the conversion; the flag still rejects them.
        // 3000000000 is caught by the flag, while -3000000000 is signed and is caught by the lower
        // limit.
        const auto wide = huge ? int64_t(0) : node->get<int64_t>();
        if (huge || wide < std::numeric_limits<int>::min() ||
            wide > std::numeric_limits<int>::max()) {
            return Fail(label, "number out of range");
        }
        value = int(wide);
    }
}

void JsonFieldReader::Visit(std::string_view name, float& value) {
    std::string label;
    if (const json* node = Take(name, label)) {
        const std::optional<float> number = JsonText::ToFloat(*node);
        if (!number) {
            return Fail(label, "expected a number within float range");
        }
        value = *number;
    }
}

void JsonFieldReader::Visit(std::string_view name, std::string& value) {
    std::string label;
    if (const json* node = Take(name, label)) {
        if (!node->is_string()) {
            return Fail(label, "expected a string");
        }
        value = node->get<std::string>();
    }
}

// Writes N floats from `out` on, so the caller must provide that much room. The glm overloads pass
// the address of x and count on the components lying next to each other.
template <int N>
bool JsonFieldReader::ReadFloats(const json& node, const std::string& label, float* out) {
    if (!node.is_array() || node.size() != N) {
        Fail(label, "expected an array of " + std::to_string(N) + " numbers");
        return false;
    }
    for (int i = 0; i < N; ++i) {
        const std::optional<float> number = JsonText::ToFloat(node[i]);
        if (!number) {
            Fail(label, "expected an array of " + std::to_string(N) + " numbers");
            return false;
        }
        out[i] = *number;
    }
    return true;
}

void JsonFieldReader::Visit(std::string_view name, glm::vec2& value) {
    std::string label;
    if (const json* node = Take(name, label)) {
        ReadFloats<2>(*node, label, &value.x);
    }
}

void JsonFieldReader::Visit(std::string_view name, glm::vec3& value) {
    std::string label;
    if (const json* node = Take(name, label)) {
        ReadFloats<3>(*node, label, &value.x);
    }
}

void JsonFieldReader::Visit(std::string_view name, glm::vec4& value) {
    std::string label;
    if (const json* node = Take(name, label)) {
        ReadFloats<4>(*node, label, &value.x);
    }
}

void JsonFieldReader::Visit(std::string_view name, glm::quat& value) {
    std::string label;
    const json* node = Take(name, label);
    if (node == nullptr) {
        return;
    }
    float raw[4];
    // An array of four is a quaternion; everything else is tried as three angles. A string here is
    // therefore reported as needing an array of 3 numbers.
    if (node->is_array() && node->size() == 4) {
        if (ReadFloats<4>(*node, label, raw)) {
            // Files store x, y, z, w while glm's constructor takes w first. Normalizing keeps the
            // result a pure rotation: [0, 0, 0, 2] becomes w = 1, the identity.
            value = glm::normalize(glm::quat(raw[3], raw[0], raw[1], raw[2]));
        }
    } else if (ReadFloats<3>(*node, label, raw)) {
        value = Euler(raw[0], raw[1], raw[2]);
    }
}

void JsonFieldReader::Visit(std::string_view name, RefBase& value, const RefType& type) {
    std::string label;
    const json* node = Take(name, label);
    if (node == nullptr) {
        return;
    }
    // An explicit null clears the handle, whereas an absent field keeps its default.
    if (node->is_null()) {
        value.Reset();
    } else if (node->is_string()) {
        refs_.push_back(
            {&value, &type, node->get<std::string>(), false, context_ + ", field '" + label + "'"});
    } else if (node->is_object() && node->size() == 1 && node->contains("template") &&
               (*node)["template"].is_string()) {
        // The object may hold no key besides "template". {"template": "Truck"} is queued with the
        // target Truck and isTemplate set.
        refs_.push_back({&value, &type, (*node)["template"].get<std::string>(), true,
                         context_ + ", field '" + label + "'"});
    } else {
        Fail(label, "expected an object path, {\"template\": name} or null");
    }
}

void JsonFieldReader::Visit(std::string_view name, AssetRefBase& value) {
    std::string label;
    const json* node = Take(name, label);
    // Unlike for handles, null does the same as leaving the field out: the default asset stays.
    if (node == nullptr || node->is_null()) {
        return;
    }
    if (!node->is_string()) {
        return Fail(label, "expected a resource path");
    }
    const std::string path = node->get<std::string>();
    // Checked before Exists, which builds a file path straight from this text.
    if (std::string problem = Resources::ReferenceProblem(path); !problem.empty()) {
        return Fail(label, "resource '" + path + "': " + problem);
    }
    if (!value.Exists(path)) {
        return Fail(label, "no resource '" + path + "'");
    }
    // Loads the asset at once. A file that exists but is malformed is logged by Resources and
    // gives default settings, so it is no error for this reader.
    value.Assign(path);
}

bool JsonFieldReader::BeginStruct(std::string_view name) {
    std::string label;
    const json* node = Take(name, label);
    if (node != nullptr && !node->is_object()) {
        Fail(label, "expected an object");
        node = nullptr;
    }
    if (node == nullptr) {
        // No frame was pushed, so EndStruct must not be called after a false result.
        return false;
    }
    stack_.push_back({node, false, 0, label, {}});
    return true;
}

void JsonFieldReader::EndStruct() {
    // After an error reading stopped midway, and unread keys no longer mean that the file is
    // wrong.
    if (error_.empty()) {
        CheckUnused(stack_.back());
    }
    stack_.pop_back();
}

void JsonFieldReader::BeginList(std::string_view name, size_t& count) {
    std::string label;
    const json* node = Take(name, label);
    if (node != nullptr && !node->is_array()) {
        Fail(label, "expected an array");
        node = nullptr;
    }
    if (node != nullptr) {
        count = node->size();
    }
    // Pushed even when the list is absent or mistyped, because Field still visits the elements and
    // calls EndList. The null node makes each element keep its value, and count is left as the
    // caller set it.
    stack_.push_back({node, true, 0, label, {}});
}

void JsonFieldReader::EndList() {
    stack_.pop_back();
}

}  // namespace platform
