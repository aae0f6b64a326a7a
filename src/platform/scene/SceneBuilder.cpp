/*
 * Turns a JSON scene description into a hierarchy of objects inside an existing scene, in slices
 * so that a caller can spread the work. Open parses the document and fills a stack of nodes, Step
 * pops nodes and creates their objects, Finish connects the references between them, and Wake lets
 * the components start; BuildAll runs the first three in one go. The shared State carries the
 * stack, the object paths, the references still to connect and the first error, which blocks every
 * later step. The scene's construction stays open from the constructor until Wake or the
 * destructor, so nothing built here wakes half-finished.
 */
#include "platform/scene/SceneBuilder.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "platform/core/MathUtil.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonFieldReader.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/JsonText.h"

namespace platform {

using nlohmann::json;

namespace {

// One node still to be created. `node` points into State::doc, so the document must stay unchanged
// while work is left. `parent` is null and `parentPath` empty for a root.
struct Work {
    const json* node;
    Transform* parent;
    std::string parentPath;
};

// Counts the node itself plus its descendants: a node with two children, one of which has a child
// of its own, gives 1 + 1 + 2 = 4. A malformed child still counts as 1, because find on a
// non-object yields end().
size_t CountObjects(const json& node) {
    size_t count = 1;
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const json& child : *children) {
            count += CountObjects(child);
        }
    }
    return count;
}

// On failure `out` may already hold the leading numbers, so callers must use it only when this
// returns true.
bool ReadVec3(const json& node, glm::vec3& out) {
    if (!node.is_array() || node.size() != 3) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        const std::optional<float> value = JsonText::ToFloat(node[i]);
        if (!value) {
            return false;
        }
        out[i] = *value;
    }
    return true;
}

}  // namespace

struct SceneBuilder::State {
    std::filesystem::path file;
    Scene& into;
    // Must outlive the builder, because the destructor still calls into it when Wake has not run.
    json doc;
    // Holds the first failure only. Once it is set, Step creates nothing more and Finish refuses.
    std::string error;
    std::vector<Work> work;
    size_t total = 0;
    size_t created = 0;
    // Set when every reference is connected. The destructor keeps the objects if it is true and
    // destroys them otherwise.
    bool finished = false;
    bool woken = false;
    // Objects without a parent, recorded as soon as they exist and before their settings are read,
    // so that a failure in the middle of one still leaves it listed for the destructor to destroy.
    std::vector<GameObject*> roots;
    // Path to object id, such as "Room/Lamp". Entries go in with emplace, so if two siblings share
    // a name the first one created keeps the path and references lead to it.
    std::unordered_map<std::string, ObjectId> paths;
    // References met while reading fields. They wait for Finish because a field may name an object
    // that comes later in the document.
    std::vector<PendingRef> refs;

    State(std::filesystem::path f, Scene& s) : file(std::move(f)), into(s) {}

    // Always returns false, so a reader can report and leave in one statement. A later failure
    // does not replace the message of the first.
    bool Fail(const std::string& where, const std::string& problem) {
        if (error.empty()) {
            error = file.string() + ": " + where + (where.empty() ? "" : ": ") + problem;
        }
        return false;
    }
    // For messages that already say where the problem is, or concern the whole document; only the
    // file name is put in front.
    bool FailRaw(const std::string& message) {
        if (error.empty()) {
            error = file.string() + ": " + message;
        }
        return false;
    }

    // Refuses keys outside the list, so a misspelt key such as "postion" stops the build instead
    // of being silently ignored.
    bool CheckKeys(const json& node, const std::string& path,
                   std::initializer_list<const char*> allowed) {
        for (const auto& [key, value] : node.items()) {
            bool known = false;
            for (const char* name : allowed) {
                known = known || key == name;
            }
            if (!known) {
                return Fail("object '" + path + "'", "unknown key '" + key + "'");
            }
        }
        return true;
    }

    // Makes the objects inside a template copy reachable by reference, although the document lists
    // only the copy's root. The root goes under the given path, its descendants under their own
    // names.
    void RegisterPaths(GameObject& object, const std::string& path) {
        paths.emplace(path, object.id());
        for (Transform* child : object.transform().children()) {
            RegisterPaths(child->gameObject(), path + "/" + child->gameObject().name());
        }
    }

    // Shared by plain objects and template copies. A key that is left out changes nothing, so a
    // copy keeps what it already has.
    bool ReadHeader(const json& node, const std::string& path, GameObject& object) {
        if (auto tag = node.find("tag"); tag != node.end()) {
            if (!tag->is_string()) {
                return Fail("object '" + path + "', key 'tag'", "expected a string");
            }
            object.SetTag(tag->get<std::string>());
        }
        if (auto layer = node.find("layer"); layer != node.end()) {
            // The range is tested on 64 bits before narrowing to int, so a huge number cannot wrap
            // into 0..31. A number written as 3.0 is refused too, since it is not an integer in
            // JSON terms.
            if (!layer->is_number_integer() || layer->get<int64_t>() < 0 ||
                layer->get<int64_t>() > 31) {
                return Fail("object '" + path + "', key 'layer'", "expected a whole number 0..31");
            }
            object.SetLayer(layer->get<int>());
        }
        if (auto active = node.find("active"); active != node.end()) {
            if (!active->is_boolean()) {
                return Fail("object '" + path + "', key 'active'", "expected true or false");
            }
            object.SetActive(active->get<bool>());
        }
        return ReadTransform(node, path, object.transform());
    }

    bool ReadTransform(const json& node, const std::string& path, Transform& transform) {
        auto found = node.find("transform");
        if (found == node.end()) {
            return true;
        }
        const std::string where = "object '" + path + "', transform";
        if (!found->is_object()) {
            return Fail(where, "expected an object");
        }
        for (const auto& [key, value] : found->items()) {
            glm::vec3 v;
            // The value is checked before the key, so an unknown key with a malformed value is
            // reported as a bad array.
            if (!ReadVec3(value, v)) {
                return Fail(where + " '" + key + "'", "expected an array of 3 numbers");
            }
            if (key == "position") {
                transform.SetLocalPosition(v);
            } else if (key == "rotation") {
                transform.SetLocalRotation(Euler(v));
            } else if (key == "scale") {
                transform.SetLocalScale(v);
            } else {
                return Fail(where, "unknown key '" + key + "'");
            }
        }
        return true;
    }

    bool ReadComponents(const json& node, const std::string& path, GameObject& object) {
        return ForEachComponentEntry(
            node, path, [&](const json& entry, const std::string& type, const std::string& where) {
                std::unique_ptr<Component> component = ComponentRegistry::Create(type);
                if (component == nullptr) {
                    return Fail(where, "unknown component");
                }
                // Settings are read before the component is attached, so one that fails to read
                // never reaches the object and is freed here. Moving the unique_ptr afterwards
                // does not move the component itself, so references recorded into its fields stay
                // valid.
                if (!ReadComponentSettings(entry, where, *component)) {
                    return false;
                }
                object.AddComponent(std::move(component));
                return true;
            });
    }

    // A template copy may change fields of the components its root already has; the fields
    // it leaves out keep the template's values.
    bool OverrideComponents(const json& node, const std::string& path, GameObject& copy) {
        return ForEachComponentEntry(
            node, path, [&](const json& entry, const std::string& type, const std::string& where) {
                // Only the root's own components are searched, and the first of the type is taken;
                // a second entry of the same type changes that same component again.
                for (const auto& candidate : copy.components()) {
                    if (candidate->TypeName() == type) {
                        return ReadComponentSettings(entry, where, *candidate);
                    }
                }
                return Fail(where, "the template's root has no such component");
            });
    }

    // Checks the object's "components" list and hands each well-formed entry, its type and
    // where it stands (for messages) to `use`; stops at the first failure.
    template <class Use>
    bool ForEachComponentEntry(const json& node, const std::string& path, Use&& use) {
        auto list = node.find("components");
        if (list == node.end()) {
            return true;
        }
        if (!list->is_array()) {
            return Fail("object '" + path + "', key 'components'", "expected an array");
        }
        for (const json& entry : *list) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                return Fail("object '" + path + "'", "a component needs a \"type\" string");
            }
            const std::string type = entry["type"].get<std::string>();
            const std::string where = "object '" + path + "', component '" + type + "'";
            if (!CheckKeys(entry, path, {"type", "enabled", "fields"}) ||
                !use(entry, type, where)) {
                return false;
            }
        }
        return true;
    }

    bool ReadComponentSettings(const json& entry, const std::string& where, Component& component) {
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!enabled->is_boolean()) {
                return Fail(where + ", key 'enabled'", "expected true or false");
            }
            component.SetEnabled(enabled->get<bool>());
        }
        // Stands in for missing "fields", so that the component is visited by a reader either way.
        // It is static and constant, so one empty object serves every call.
        static const json kNoFields = json::object();
        auto fields = entry.find("fields");
        if (fields != entry.end() && !fields->is_object()) {
            return Fail(where + ", key 'fields'", "expected an object");
        }
        JsonFieldReader reader(fields != entry.end() ? *fields : kNoFields, where, refs);
        component.Visit(reader);
        return reader.Done() || FailRaw(reader.error());
    }

    bool CopyTemplate(const json& node, const Work& item, const std::string& path) {
        // "children" is not among the allowed keys: a copy's descendants come from the template
        // alone.
        if (!CheckKeys(node, path,
                       {"template", "name", "tag", "layer", "active", "transform", "components"})) {
            return false;
        }
        const json& name = node["template"];
        if (!name.is_string()) {
            return Fail("object '" + path + "', key 'template'", "expected a template name");
        }
        std::string problem;
        GameObject* original = TemplateLibrary::Get(name.get<std::string>(), problem);
        if (original == nullptr) {
            return Fail("object '" + path + "'", problem);
        }
        GameObject& copy = ObjectCopier::Instantiate(
            *original, into, {.position = {}, .rotation = {}, .parent = item.parent});
        // CreateOne has already checked that "name" is a string, so it can be read without another
        // test.
        copy.SetName(node["name"].get<std::string>());
        if (item.parent == nullptr) {
            roots.push_back(&copy);
        }
        // Paths must be registered here because the copy's descendants never pass through
        // CreateOne.
        RegisterPaths(copy, path);
        return ReadHeader(node, path, copy) && OverrideComponents(node, path, copy);
    }

    bool CreateOne(const Work& item) {
        const json& node = *item.node;
        if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) {
            return Fail(item.parentPath.empty() ? "" : "under '" + item.parentPath + "'",
                        "every object needs a \"name\" string");
        }
        const std::string name = node["name"].get<std::string>();
        const std::string path = item.parentPath.empty() ? name : item.parentPath + "/" + name;
        // Counts nodes taken up rather than objects made: a template copy adds 1 however many
        // objects it holds, which matches CountObjects.
        ++created;
        if (node.contains("template")) {
            return CopyTemplate(node, item, path);
        }
        if (!CheckKeys(node, path,
                       {"name", "tag", "layer", "active", "transform", "components", "children"})) {
            return false;
        }
        GameObject& object = into.CreateObject(name, item.parent);
        if (item.parent == nullptr) {
            roots.push_back(&object);
        }
        paths.emplace(path, object.id());
        if (!ReadHeader(node, path, object) || !ReadComponents(node, path, object)) {
            return false;
        }
        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) {
                return Fail("object '" + path + "', key 'children'", "expected an array");
            }
            // Pushed last to first so that they are popped in document order. With A holding B and
            // C, followed by D, the stack yields A, B, C, D: parents come before their children,
            // and the scene's creation order, which its queries follow, matches the document.
            for (auto child = children->rbegin(); child != children->rend(); ++child) {
                work.push_back({&*child, &object.transform(), path});
            }
        }
        return true;
    }

    bool Resolve(const PendingRef& pending) {
        GameObject* target = nullptr;
        if (pending.isTemplate) {
            std::string problem;
            // The reference gets the library's own object; no copy is placed in the scene.
            target = TemplateLibrary::Get(pending.target, problem);
            if (target == nullptr) {
                return FailRaw(pending.context + ": " + problem);
            }
        } else {
            auto found = paths.find(pending.target);
            if (found == paths.end()) {
                return FailRaw(pending.context + ": no object '" + pending.target +
                               "' in this file");
            }
            target = static_cast<GameObject*>(Object::Find(found->second));
        }
        // Turns the object into the id of what the field wants; a null id means the object has
        // nothing that fits.
        const ObjectId id = pending.type->resolve(*target);
        if (id.IsNull()) {
            return FailRaw(pending.context + ": '" + pending.target +
                           "' has no component of the wanted type");
        }
        pending.ref->Reset(id);
        return true;
    }
};

SceneBuilder::SceneBuilder(std::filesystem::path file, Scene& into)
    : state_(std::make_unique<State>(std::move(file), into)) {
    // Paired with exactly one EndConstruction, either in Wake or in the destructor. The scene
    // counts these calls, so a missing or doubled one would upset its waking of components.
    into.BeginConstruction();
}

SceneBuilder::~SceneBuilder() {
    State& s = *state_;
    if (s.woken) {
        return;
    }
    // An unfinished build takes its objects back out of the scene, and destroying the roots is
    // enough to cover their descendants. A finished build that was never woken leaves its objects
    // in place.
    if (!s.finished) {
        for (GameObject* root : s.roots) {
            s.into.Destroy(*root);
        }
    }
    // Closes the construction with no roots, so nothing is woken on this way out.
    s.into.EndConstruction({});
    s.into.FlushDestroyed();
}

void SceneBuilder::Wake() {
    State& s = *state_;
    // Does nothing before a successful Finish or on a second call, which keeps the construction
    // from being closed twice.
    if (s.finished && !s.woken) {
        s.woken = true;
        s.into.EndConstruction(s.roots);
    }
}

bool SceneBuilder::Open() {
    State& s = *state_;
    std::string problem;
    std::optional<json> doc = JsonText::ReadFile(s.file, DataFile::kSceneLimit, problem);
    if (!doc) {
        return s.FailRaw(problem);
    }
    // The document moves into its final place before any node address is taken, because the work
    // items point into it.
    s.doc = std::move(*doc);
    if (!s.doc.is_object() || !s.doc.contains("objects") || !s.doc["objects"].is_array()) {
        return s.FailRaw("expected an object with an \"objects\" array");
    }
    for (const auto& [key, value] : s.doc.items()) {
        if (key != "objects") {
            return s.FailRaw("unknown key '" + key + "'");
        }
    }
    const json& objects = s.doc["objects"];
    // Reversed for the same reason as the children in CreateOne: the stack is popped from the
    // back.
    for (auto node = objects.rbegin(); node != objects.rend(); ++node) {
        s.work.push_back({&*node, nullptr, ""});
        s.total += node->is_object() ? CountObjects(*node) : 1;
    }
    return true;
}

bool SceneBuilder::Step(size_t maxObjects) {
    State& s = *state_;
    // The limit counts nodes, so a large template copy costs as much of it as a single plain
    // object. The loop also ends at the first error, with the remaining nodes left on the stack.
    for (size_t i = 0; i < maxObjects && !s.work.empty() && s.error.empty(); ++i) {
        // Copied out before the pop, since CreateOne pushes children onto the same vector and may
        // reallocate it.
        Work item = s.work.back();
        s.work.pop_back();
        s.CreateOne(item);
    }
    return s.error.empty();
}

// Speaks only of the stack; whether the build went well is told by the result of Step.
bool SceneBuilder::created() const {
    return state_->work.empty();
}

// Call it once created() is true, because a reference to an object still waiting on the stack
// would not be found.
bool SceneBuilder::Finish() {
    State& s = *state_;
    if (!s.error.empty()) {
        return false;
    }
    for (const PendingRef& pending : s.refs) {
        if (!s.Resolve(pending)) {
            return false;
        }
    }
    s.finished = true;
    return true;
}

float SceneBuilder::progress() const {
    const State& s = *state_;
    // With 10 of 40 nodes taken up this gives 0.25. An empty "objects" array has a total of 0 and
    // counts as complete, which also avoids dividing by zero.
    return s.total == 0 ? 1.0f : float(s.created) / float(s.total);
}

const std::string& SceneBuilder::error() const {
    return state_->error;
}

const std::vector<GameObject*>& SceneBuilder::roots() const {
    return state_->roots;
}

std::string SceneBuilder::sceneName() const {
    // Drops the folders and the last extension: "levels/Farm.json" gives "Farm".
    return state_->file.stem().string();
}

bool SceneBuilder::BuildAll() {
    // Stops at the first step that fails and leaves waking to the caller.
    return Open() && Step(SIZE_MAX) && Finish();
}

}  // namespace platform
