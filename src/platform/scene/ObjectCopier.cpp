/*
 * Copies an object hierarchy into a scene in two passes. CopyObject builds the objects and their
 * empty components from the top down and maps each old id to the new one; CopyFields then records
 * each original's fields and replays them into its copy, translating handles through that map.
 * Filling waits until the whole hierarchy exists, because a handle may point at something created
 * later. Instantiate puts both passes between BeginConstruction and EndConstruction, so the copy
 * wakes with its fields in place.
 */
#include "platform/scene/ObjectCopier.h"

#include <unordered_map>
#include <variant>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// A type of its own keeps a list's length apart from ordinary numbers in the variant.
struct ListCount {
    size_t count;
};
// A second bare std::string in the variant would make std::get<std::string> ambiguous and fail to
// compile.
struct AssetPath {
    std::string path;
};
using FieldValue = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4,
                                glm::quat, ObjectId, AssetPath, ListCount>;

// Records a component's field values in visiting order.
class FieldRecorder final : public FieldVisitor {
public:
    // Holds everything in one flat row without names. A list of the floats 1.5 and 2 is stored as
    // ListCount{2}, 1.5, 2.
    std::vector<FieldValue> values;

    void Visit(std::string_view, bool& v) override { values.emplace_back(v); }
    void Visit(std::string_view, int& v) override { values.emplace_back(v); }
    void Visit(std::string_view, float& v) override { values.emplace_back(v); }
    void Visit(std::string_view, std::string& v) override { values.emplace_back(v); }
    void Visit(std::string_view, glm::vec2& v) override { values.emplace_back(v); }
    void Visit(std::string_view, glm::vec3& v) override { values.emplace_back(v); }
    void Visit(std::string_view, glm::vec4& v) override { values.emplace_back(v); }
    void Visit(std::string_view, glm::quat& v) override { values.emplace_back(v); }
    void Visit(std::string_view, RefBase& v, const RefType&) override {
        values.emplace_back(v.id());
    }
    void Visit(std::string_view, AssetRefBase& v) override {
        values.emplace_back(AssetPath{v.path()});
    }
    // Structs leave no mark in the row. The replayer must return true as well, or the two passes
    // would fall out of step.
    bool BeginStruct(std::string_view) override { return true; }
    void EndStruct() override {}
    void BeginList(std::string_view, size_t& count) override {
        values.emplace_back(ListCount{count});
    }
    void EndList() override {}
};

// Plays recorded values back into a fresh component of the same class.
class FieldReplayer final : public FieldVisitor {
public:
    // Keeps references only, so the recorded values and the id map must outlive the replayer.
    FieldReplayer(const std::vector<FieldValue>& values,
                  const std::unordered_map<ObjectId, ObjectId>& remap)
        : values_(values), remap_(remap) {}

    void Visit(std::string_view, bool& v) override { v = Next<bool>(); }
    void Visit(std::string_view, int& v) override { v = Next<int>(); }
    void Visit(std::string_view, float& v) override { v = Next<float>(); }
    void Visit(std::string_view, std::string& v) override { v = Next<std::string>(); }
    void Visit(std::string_view, glm::vec2& v) override { v = Next<glm::vec2>(); }
    void Visit(std::string_view, glm::vec3& v) override { v = Next<glm::vec3>(); }
    void Visit(std::string_view, glm::vec4& v) override { v = Next<glm::vec4>(); }
    void Visit(std::string_view, glm::quat& v) override { v = Next<glm::quat>(); }
    void Visit(std::string_view, RefBase& v, const RefType&) override {
        const ObjectId id = Next<ObjectId>();
        auto mapped = remap_.find(id);
        // A target inside the copied hierarchy is swapped for its copy. An id that is not in the
        // map, such as that of an object elsewhere in the scene, is kept, so original and copy
        // share that target.
        v.Reset(mapped != remap_.end() ? mapped->second : id);
    }
    void Visit(std::string_view, AssetRefBase& v) override {
        const std::string path = Next<AssetPath>().path;
        // An empty path names no asset, and Resources would log it as a problem, so the fresh
        // component keeps what it has.
        if (!path.empty()) {
            v.Assign(path);
        }
    }
    bool BeginStruct(std::string_view) override { return true; }
    void EndStruct() override {}
    // Field resizes the list to this count, so the elements that follow in the row have somewhere
    // to go.
    void BeginList(std::string_view, size_t& count) override { count = Next<ListCount>().count; }
    void EndList() override {}

private:
    template <class T>
    T Next() {
        // Relies on both passes visiting the same fields in the same order. If the kinds differ,
        // std::get throws instead of converting the value.
        return std::get<T>(values_[next_++]);
    }
    const std::vector<FieldValue>& values_;
    const std::unordered_map<ObjectId, ObjectId>& remap_;
    size_t next_ = 0;
};

// The pointers stay good while more components are added, since objects hold their components
// through unique pointers.
struct CopyPair {
    const Component* original;
    Component* copy;
};

class HierarchyCopy {
public:
    explicit HierarchyCopy(Scene& into) : into_(into) {}

    // Recurses through the children after its own components. Ids from all levels gather in the
    // one map, which is complete only when the outermost call returns.
    GameObject& CopyObject(const GameObject& original, Transform* parent) {
        GameObject& copy = into_.CreateObject(original.name(), parent);
        remap_[original.id()] = copy.id();
        copy.SetTag(original.tag());
        copy.SetLayer(original.layer());
        copy.SetActive(original.activeSelf());
        const Transform& from = original.transform();
        Transform& to = copy.transform();
        to.SetLocalPosition(from.localPosition());
        to.SetLocalRotation(from.localRotation());
        to.SetLocalScale(from.localScale());
        // Mapped separately because the loop below skips the transform, yet handles may point at
        // it.
        remap_[from.id()] = to.id();
        for (const auto& component : original.components()) {
            // The new object already has a transform. Components that are marked destroyed but not
            // yet freed are not carried over.
            if (component.get() == &from || component->IsDestroyed()) {
                continue;
            }
            CopyComponentShell(*component, copy);
        }
        for (const Transform* child : from.children()) {
            if (!child->gameObject().IsDestroyed()) {
                CopyObject(child->gameObject(), &to);
            }
        }
        return copy;
    }

    void CopyFields() {
        for (const CopyPair& pair : pairs_) {
            FieldRecorder recorder;
            // Visit is not const because readers share it; the recorder only looks at the values,
            // so the original stays unchanged.
            const_cast<Component*>(pair.original)->Visit(recorder);
            FieldReplayer replayer(recorder.values, remap_);
            pair.copy->Visit(replayer);
        }
    }

private:
    void CopyComponentShell(const Component& original, GameObject& copy) {
        // The shell has only its class's default values until CopyFields reaches it.
        std::unique_ptr<Component> shell = ComponentRegistry::Create(original.TypeName());
        if (shell == nullptr) {
            Log::Error("cannot copy component '" + std::string(original.TypeName()) + "' of '" +
                       original.gameObject().name() + "': the class is not registered");
            // The rest of the hierarchy is still copied. Handles to the skipped component find no
            // entry in the map and keep the original's id.
            return;
        }
        shell->SetEnabled(original.enabled());
        Component& added = copy.AddComponent(std::move(shell));
        remap_[original.id()] = added.id();
        pairs_.push_back({&original, &added});
    }

    Scene& into_;
    std::unordered_map<ObjectId, ObjectId> remap_;
    std::vector<CopyPair> pairs_;
};

}  // namespace

GameObject& ObjectCopier::Instantiate(const GameObject& original, Scene& into,
                                      const Placement& placement) {
    into.BeginConstruction();
    HierarchyCopy copier(into);
    GameObject& copy = copier.CopyObject(original, placement.parent);
    copy.SetName(original.name() + "(Clone)");
    // Applied after CopyObject, which has just written the original's local placement, and before
    // waking, so Awake already sees the final place.
    if (placement.position) {
        copy.transform().SetPosition(*placement.position);
    }
    if (placement.rotation) {
        copy.transform().SetRotation(*placement.rotation);
    }
    copier.CopyFields();
    // Passing the root is enough, since Wake goes down through the children. If an outer
    // construction is still open or the scene is dormant, nothing wakes here.
    into.EndConstruction({&copy});
    return copy;
}

}  // namespace platform
