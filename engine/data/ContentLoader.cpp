/*
 * Turns scene files and templates into scene objects in two passes: the first makes objects and
 * components and queues the components' fields, the second reads those fields, so that a reference
 * may name an object listed later in the file. A file or template copy gets its own reader, with
 * its own ids, name index and queues, while the names of the templates being copied sit on one
 * shared stack that stops a template from containing itself. A nested copy is finished, fields
 * included, before the instance's changes are laid over it. The scene manager enters here through
 * two installed functions, and may be given JSON that was parsed earlier while the scene's assets
 * were being collected. Validation runs the same code on scratch scenes and counts the errors
 * logged.
 */
#include "engine/data/ContentLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace fs = std::filesystem;

namespace simmer {
namespace {

// Compared with '>', and an object's depth starts at 0, so depths 0 to 64 are built and 65 is
// refused. A template copy counts its objects from 0 again; nesting of copies is bounded by the
// size of the template stack instead.
constexpr std::size_t kMaxDepth = 64;  // hierarchy and template nesting

// The objects of a scene, or of a template copy, by parent and name, for the
// references of one file. It finds what Scene::Find and SceneObject::Find
// find, in the same order (the first child of a name; among roots of one
// name, the first from which the rest of the path resolves), without
// searching the siblings for every reference: a scene with thousands of
// objects side by side would otherwise load in time growing with the square
// of its size. Built on the first reference, once the file's objects exist,
// and again if any object is made, renamed or moved after that.
class NameIndex {
public:
    // A root that has the first name but not the rest of the path is passed over. With two roots
    // "Room" of which the second alone has a child "Door", "Room/Door" fails below the first root
    // and is then found below the second. Roots alone get this further try; below them the first
    // child of a name is final.
    SceneObject* FindInScene(const Scene& scene, std::string_view path) {
        Refresh(&scene, nullptr);
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        for (SceneObject* root = First(nullptr, head); root; root = NextRootNamedAlike(root)) {
            // Must come before the substr below: npos + 1 wraps to 0 and would hand the whole path
            // on again.
            if (slash == std::string_view::npos) return root;
            if (SceneObject* found = FindBelow(root, path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    // The root's own name is no part of the path: "Arm/Hand" starts at the root's children, and an
    // empty path gives the root itself.
    SceneObject* FindInCopy(SceneObject& root, std::string_view path) {
        Refresh(nullptr, &root);
        return FindBelow(&root, path);
    }

private:
    // The name is a view and owns no text, so an entry is good for as long as the object keeps its
    // name. Refresh drops the entries when the path revision moves on.
    struct Key {
        const SceneObject* parent;  // null: a root of the scene
        std::string_view name;
        bool operator==(const Key&) const = default;
    };
    // Hashes the characters of the name, as the comparison above does, so that a slice of a
    // reference's path finds an object's stored name. The parent is mixed in to spread the many
    // equal names under different parents.
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::string_view>{}(key.name) * 31 + std::hash<const void*>{}(key.parent);
        }
    };

    // Goes down one name at a time. For "Arm/Hand" from a root, the first round finds Arm and
    // leaves "Hand", the second finds Hand and leaves an empty path, which ends the loop. A name
    // that is not there makes `current` null, which ends it too and is the answer.
    SceneObject* FindBelow(SceneObject* current, std::string_view path) const {
        while (!path.empty() && current) {
            const auto slash = path.find('/');
            const std::string_view head = path.substr(0, slash);
            // The last name has to empty the path by hand, since substr(npos + 1) would return the
            // same name again and the loop would look for it one level further down.
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            current = First(current, head);
        }
        return current;
    }

    // A null parent looks among the scene's roots.
    SceneObject* First(const SceneObject* parent, std::string_view name) const {
        const auto it = first_.find({parent, name});
        return it == first_.end() ? nullptr : it->second;
    }

    SceneObject* NextRootNamedAlike(SceneObject* root) const {
        const auto it = nextRoot_.find(root);
        return it == nextRoot_.end() ? nullptr : it->second;
    }

    // One of `scene` and `copy` is null, depending on what the paths start from. As long as the
    // scope and the revision are unchanged this is a few comparisons; otherwise both maps are
    // thrown away and the whole scope is walked again. Looking names up here between making
    // objects would therefore cost a full walk each time.
    void Refresh(const Scene* scene, SceneObject* copy) {
        if (built_ && scene_ == scene && copy_ == copy && revision_ == SceneObject::PathRevision()) return;
        built_ = true;
        scene_ = scene;
        copy_ = copy;
        revision_ = SceneObject::PathRevision();
        first_.clear();
        nextRoot_.clear();
        std::vector<SceneObject*> stack;
        if (scene) {
            // The end of each name's chain so far. For roots A, B and C all called "Tree", first_
            // holds A, and nextRoot_ leads from A to B and from B to C.
            std::unordered_map<std::string_view, SceneObject*> lastRoot;
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                SceneObject* root = scene->GetRoot(i);
                // try_emplace leaves an entry that is already there, so the first root of a name
                // stays the one found. The children below rely on the same.
                first_.try_emplace({nullptr, root->Name()}, root);
                auto [last, added] = lastRoot.try_emplace(root->Name(), root);
                if (!added) {
                    nextRoot_[last->second] = root;
                    last->second = root;
                }
                stack.push_back(root);
            }
        } else {
            stack.push_back(copy);
        }
        // The stack visits objects in another order than the hierarchy's, which does no harm: the
        // children of one parent are entered together, by index, and the parent is part of the
        // key.
        while (!stack.empty()) {
            SceneObject* object = stack.back();
            stack.pop_back();
            for (std::size_t i = 0; i < object->ChildCount(); ++i) {
                SceneObject* child = object->GetChild(i);
                first_.try_emplace({object, child->Name()}, child);
                stack.push_back(child);
            }
        }
    }

    bool built_ = false;
    const Scene* scene_ = nullptr;
    SceneObject* copy_ = nullptr;
    std::uint64_t revision_ = 0;
    std::unordered_map<Key, SceneObject*, KeyHash> first_;
    std::unordered_map<const SceneObject*, SceneObject*> nextRoot_;  // the next root of the same name
};

// Reads one file's objects. Paths resolve from the scene's roots, or from the
// root of a template copy; "#id" names an object by its id within the file.
class ObjectReader : public ReadContext {
public:
    // Keeps references to the scene and the stack, and later pointers into the JSON it is given,
    // so these must live until ReadPendingFields is done.
    ObjectReader(std::string file, Scene& scene, std::vector<std::string>& templateStack)
        : ReadContext(std::move(file)), scene_(scene), templateStack_(templateStack) {}

    // Null while objects are being built, and for scenes throughout, so that paths start at the
    // scene's roots. BuildTemplate sets it to the copy's root before the fields are read.
    SceneObject* scopeRoot = nullptr;

    // Returns null with an error line when nothing matches. "#door" looks up the id "door" and
    // does not fall back to an object of that name.
    SceneObject* ResolveObject(const std::string& reference, const std::string& pointer) override {
        SceneObject* found = nullptr;
        if (!reference.empty() && reference[0] == '#') {
            auto it = ids_.find(reference.substr(1));
            if (it != ids_.end()) found = it->second.Get();
            // Covers an id that was not given in this file as well as one whose Ref yields no
            // object.
            if (!found) Error(pointer, "there is no scene object with the id '" + reference.substr(1) + "'");
            return found;
        }
        if (scopeRoot) {
            // In a template copy an empty reference means the copy's root. A scene has no such
            // object, so there an empty reference goes through the name lookup like any other.
            found = reference.empty() ? scopeRoot : names_.FindInCopy(*scopeRoot, reference);
        } else {
            found = names_.FindInScene(scene_, reference);
        }
        if (!found) Error(pointer, "there is no scene object at '" + reference + "'");
        return found;
    }

    SceneObject* BuildObject(const Json& json, const std::string& pointer, SceneObject* parent, std::size_t depth);
    // A scene file that is a copy of a template of a scene's objects.
    void BuildSceneCopy(const Json& json);
    void ReadPendingFields();

private:
    // A component that exists already and whose fields are still to be read. `json` points into
    // the parsed file, so that JSON must neither move nor go away before ReadPendingFields.
    struct Pending {
        Component* component;
        const TypeInfo* type;
        const Json* json;
        std::string pointer;
    };
    // One field of a template copy's component, set from the instance.
    struct PendingOverride {
        Component* component;
        const TypeInfo* type;
        const FieldInfo* field;
        // Points into the instance's JSON, under the same condition as Pending::json.
        const Json* value;
        std::string pointer;
    };

    void ApplyCommon(SceneObject& object, const Json& json, const std::string& pointer);
    void BuildComponents(SceneObject& object, const Json& list, const std::string& pointer);
    SceneObject* BuildTemplateInstance(const Json& json, const std::string& pointer, SceneObject* parent,
                                       std::size_t depth);
    // A copy's root is an object, or null for a scene that is a copy: its objects are the scene's roots.
    SceneObject* FindInCopy(SceneObject* root, const std::string& path) const;
    void AddChildren(SceneObject* parent, const Json& json, const std::string& pointer, std::size_t depth,
                     const std::string& parentName);
    void ApplyOverrides(SceneObject* root, const std::string& templateName, const Json& overrides,
                        const std::string& pointer, std::size_t depth);
    void OverrideComponent(SceneObject& object, const std::string& objectName, const std::string& templateName,
                           const TypeInfo& type, const Json& fields, const std::string& pointer);

    Scene& scene_;
    // Names of the templates being copied, outermost first. Readers of nested copies share the one
    // vector, which is how a loop through several files is noticed.
    std::vector<std::string>& templateStack_;
    // Holds the ids of this file alone. A nested copy is read by a reader of its own, so its ids
    // do not clash with these and cannot be referred to from here.
    std::map<std::string, Ref<SceneObject>> ids_;
    NameIndex names_;
    std::vector<Pending> pending_;
    std::vector<PendingOverride> overrides_;
};

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
        if (key == k) return true;
    }
    return false;
}

// A "type" holding a class name is most likely the class key under its old name.
bool NamesAClass(const Json& value) { return value.is_string() && TypeRegistry::IsRegistered(value.get<std::string>()); }

std::string UnknownFieldMessage(const TypeInfo& type, const std::string& key, const Json& value) {
    std::string message = type.name + " has no field '" + key + "'" + type.NowCalled(key);
    if (key == "type" && NamesAClass(value)) message += " (did you mean \"class\"?)";
    return message;
}

// A template of a scene's objects: written as a scene is, with "objects" or as a copy of another such template.
// A copy of a one-object template is one object too (a customer's look over the customer). A copy whose
// template cannot be told, missing or copied round in a loop, is taken for a scene's, which reports why.
bool HoldsSceneObjects(const Template& tmpl, std::size_t depth = 0) {
    if (!tmpl.root) return false;
    if (tmpl.root->contains("objects")) return true;
    auto copied = tmpl.root->find("template");
    if (copied == tmpl.root->end()) return false;
    // Ends a loop of copies: when A copies B and B copies A, the calls go on until depth 65 and
    // then answer true. A "template" that is not a string is answered the same way.
    if (!copied->is_string() || depth > kMaxDepth) return true;
    const std::string name = copied->get<std::string>();
    // The index is asked first because Get logs an error for a missing name, and this function is
    // meant to decide without reporting.
    if (AssetDatabase::IndexedKind(name) != "template") return true;
    const auto* base = AssetDatabase::Get<Template>(name);
    return !base || HoldsSceneObjects(*base, depth + 1);
}

// The first component of `object` that is a `type`.
Component* FindComponentOf(SceneObject& object, const TypeInfo& type) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        // selfOf gives null for a component that is not of the class, so a component of a derived
        // class matches as well. A class without selfOf matches nothing.
        if (type.selfOf && type.selfOf(component)) return component;
    }
    return nullptr;
}

// Makes the object, then its components, then its children, depth first, so that siblings come in
// file order. Null means that nothing was made: the JSON is no object, lies too deep, or names a
// template that cannot be copied. An unknown field or a bad value is reported and the rest is
// still built. The components' fields are merely queued here.
SceneObject* ObjectReader::BuildObject(const Json& json, const std::string& pointer, SceneObject* parent,
                                       std::size_t depth) {
    if (!json.is_object()) {
        Error(pointer, "expected a scene object, found " + DescribeJson(json));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        Error(pointer, "the hierarchy is nested more than " + std::to_string(kMaxDepth) + " levels deep");
        return nullptr;
    }
    // Has to come before the field check below, because an instance may hold keys such as
    // "overrides" or a component's class name that a plain object may not.
    if (json.contains("template")) return BuildTemplateInstance(json, pointer, parent, depth);

    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!IsOneOf(it.key(), {"name", "id", "active", "tag", "layer", "position", "rotation", "scale",
                                "components", "children"})) {
            Error(PointerTo(pointer, it.key()), "a scene object has no field '" + it.key() + "'");
        }
    }
    std::string name = "Object";
    if (auto it = json.find("name"); it != json.end()) ReadValue(name, *it, *this, PointerTo(pointer, "name"));
    SceneObject* object = scene_.CreateObject(name, parent);
    ApplyCommon(*object, json, pointer);
    if (auto it = json.find("components"); it != json.end()) {
        BuildComponents(*object, *it, PointerTo(pointer, "components"));
    }
    if (auto it = json.find("children"); it != json.end()) {
        const std::string childrenPointer = PointerTo(pointer, "children");
        if (!it->is_array()) {
            Error(childrenPointer, "expected an array of scene objects, found " + DescribeJson(*it));
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                // The result is not needed: a child that could not be made has been reported, and
                // its siblings are built all the same.
                BuildObject((*it)[i], PointerTo(childrenPointer, i), object, depth + 1);
            }
        }
    }
    return object;
}

// Touches what the JSON mentions and nothing else, so on a template copy the missing keys keep the
// template's values. "name" is not handled here: a new object gets it when it is created, a copy
// is renamed by BuildTemplateInstance.
void ObjectReader::ApplyCommon(SceneObject& object, const Json& json, const std::string& pointer) {
    if (auto it = json.find("id"); it != json.end()) {
        std::string id;
        ReadValue(id, *it, *this, PointerTo(pointer, "id"));
        if (!id.empty()) {
            // emplace keeps the entry that is there, so after a duplicate "#id" still means the
            // first object that took the id.
            auto [existing, added] = ids_.emplace(id, Ref<SceneObject>(&object));
            if (!added) Error(PointerTo(pointer, "id"), "the id '" + id + "' is already used in this file");
        }
    }
    if (auto it = json.find("active"); it != json.end()) {
        bool active = true;
        ReadValue(active, *it, *this, PointerTo(pointer, "active"));
        object.SetActive(active);
    }
    if (auto it = json.find("tag"); it != json.end()) ReadValue(object.tag, *it, *this, PointerTo(pointer, "tag"));
    if (auto it = json.find("layer"); it != json.end()) {
        const std::string layerPointer = PointerTo(pointer, "layer");
        if (it->is_string()) {
            int layer = TypeRegistry::LayerByName(it->get<std::string>());
            // A negative number from LayerByName stands for a name that is no layer.
            if (layer < 0) {
                Error(layerPointer, "unknown layer " + it->dump());
            } else {
                object.layer = layer;
            }
        } else {
            // Read into a local first, so that a number out of range, such as 32, is reported
            // without reaching the object, which then keeps the layer it had.
            int layer = object.layer;
            ReadValue(layer, *it, *this, layerPointer);
            if (layer < 0 || layer > 31) {
                Error(layerPointer, "expected a layer from 0 to 31, found " + it->dump());
            } else {
                object.layer = layer;
            }
        }
    }
    if (auto it = json.find("position"); it != json.end()) {
        // Starts from the object's present position, which on a template copy is the template's,
        // rather than from zero. Rotation and scale below do the same.
        Vec2 position = object.transform.LocalPosition();
        ReadValue(position, *it, *this, PointerTo(pointer, "position"));
        object.transform.SetLocalPosition(position);
    }
    if (auto it = json.find("rotation"); it != json.end()) {
        float rotation = object.transform.LocalRotation();
        ReadValue(rotation, *it, *this, PointerTo(pointer, "rotation"));
        object.transform.SetLocalRotation(rotation);
    }
    if (auto it = json.find("scale"); it != json.end()) {
        Vec2 scale = object.transform.LocalScale();
        ReadValue(scale, *it, *this, PointerTo(pointer, "scale"));
        object.transform.SetLocalScale(scale);
    }
}

// Adds the components now and queues their fields, since a field may refer to an object that comes
// later in the file. An entry that fails a check is reported and skipped, and the entries after it
// are still built.
void ObjectReader::BuildComponents(SceneObject& object, const Json& list, const std::string& pointer) {
    if (!list.is_array()) {
        Error(pointer, "expected an array of components, found " + DescribeJson(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& json = list[i];
        const std::string itemPointer = PointerTo(pointer, i);
        if (!json.is_object()) {
            Error(itemPointer, "expected a component, found " + DescribeJson(json));
            continue;
        }
        auto classIt = json.find("class");
        if (classIt == json.end() || !classIt->is_string()) {
            auto typeIt = json.find("type");
            // The hint is given when "class" is missing altogether. A "class" that is there but
            // holds no string gets the plain message, whatever "type" says.
            if (classIt == json.end() && typeIt != json.end() && NamesAClass(*typeIt)) {
                Error(PointerTo(itemPointer, "type"),
                      "expected the component's class name under \"class\" (did you mean \"class\"?)");
            } else {
                Error(PointerTo(itemPointer, "class"), "expected the component's class name");
            }
            continue;
        }
        const std::string className = classIt->get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(className);
        if (!type || type->kind != TypeInfo::Kind::Component) {
            Error(PointerTo(itemPointer, "class"), "unknown component class '" + className + "'");
            continue;
        }
        // A component class with no addComponent cannot be made itself, though it can still be
        // named in overrides to reach a component derived from it.
        if (!type->addComponent) {
            Error(PointerTo(itemPointer, "class"), "the component class '" + className + "' is abstract");
            continue;
        }
        Component* component = type->addComponent(object);
        // Applied at once rather than queued, as it can refer to nothing else. ReadPendingFields
        // skips the key for that reason.
        if (auto it = json.find("enabled"); it != json.end()) {
            bool enabled = true;
            ReadValue(enabled, *it, *this, PointerTo(itemPointer, "enabled"));
            component->SetEnabled(enabled);
        }
        // Stores the address of the list's element, not a copy of it.
        pending_.push_back({component, type, &json, itemPointer});
    }
}

// Has the template built and fully read by a reader of its own, then lays this file's changes over
// the copy: active flag, name, common fields, component fields, added components and added
// children, in that order. Component fields are queued and take effect in ReadPendingFields.
// Returns null, with nothing built, when the template is missing, contains itself or holds a
// scene's objects.
SceneObject* ObjectReader::BuildTemplateInstance(const Json& json, const std::string& pointer, SceneObject* parent,
                                                 std::size_t depth) {
    // Beside its own fields, an instance may give fields of its root's components under their class names.
    std::vector<std::pair<Json::const_iterator, const TypeInfo*>> rootClasses;
    // The class keys are set aside with their types here, because the components they speak of
    // exist only once the copy is made.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (IsOneOf(it.key(), {"template", "name", "id", "active", "tag", "layer", "position", "rotation", "scale",
                               "overrides", "components", "children", "childrenBefore"})) {
            continue;
        }
        const TypeInfo* type = TypeRegistry::Find(it.key());
        if (type && type->kind == TypeInfo::Kind::Component) {
            rootClasses.emplace_back(it, type);
        } else {
            Error(PointerTo(pointer, it.key()), "a template instance has no field '" + it.key() + "'");
        }
    }
    std::string name;
    // Subscripting a const Json needs the key to be there; BuildObject comes here only after
    // finding it.
    ReadValue(name, json["template"], *this, PointerTo(pointer, "template"));
    if (name.empty()) return nullptr;
    auto* tmpl = dynamic_cast<Template*>(ResolveAsset(name, TypeOf<Template>(), PointerTo(pointer, "template")));
    if (!tmpl) return nullptr;
    // If A holds a copy of B and B holds a copy of A, the stack is A, B when A is met again, and
    // the message reads "A > B > A". Without this check the copies would go on until the nesting
    // limit.
    for (const auto& open : templateStack_) {
        if (open == name) {
            std::string chain;
            for (const auto& n : templateStack_) chain += n + " > ";
            Error(PointerTo(pointer, "template"), "the template '" + name + "' contains itself (" + chain + name + ")");
            return nullptr;
        }
    }
    if (templateStack_.size() > kMaxDepth) {
        Error(PointerTo(pointer, "template"), "templates are nested too deeply");
        return nullptr;
    }
    // BuildTemplate makes the same check, but would name the template's file; here the error
    // points at the instance that asks for the copy.
    if (HoldsSceneObjects(*tmpl)) {
        Error(PointerTo(pointer, "template"),
              "the template '" + name + "' holds a scene's objects: only a scene file can be a copy of it");
        return nullptr;
    }
    // The copy comes back with its own fields already read, and switched off if it was made from
    // JSON.
    SceneObject* root = ContentLoader::BuildTemplate(*tmpl, scene_, parent);
    if (!root) return nullptr;
    // The template's own active flag, unless the instance overrides it.
    if (tmpl->root) {
        auto it = tmpl->root->find("active");
        // BuildTemplate overwrote "active" in its working copy of the JSON, so the flag is taken
        // from the template's own JSON. A missing flag, or one that is not a boolean, counts as
        // on.
        root->SetActive(it == tmpl->root->end() || !it->is_boolean() || it->get<bool>());
    }
    if (auto it = json.find("name"); it != json.end()) {
        std::string rename = root->Name();
        ReadValue(rename, *it, *this, PointerTo(pointer, "name"));
        root->SetName(rename);
    }
    ApplyCommon(*root, json, pointer);
    // Queued ahead of "overrides", and the queue is read in order. If both set the same field of
    // the root, the value from "overrides", under the path ".", is read last and stands.
    for (const auto& [cls, type] : rootClasses) {
        OverrideComponent(*root, "the root", name, *type, *cls, PointerTo(pointer, cls.key()));
    }
    if (auto it = json.find("overrides"); it != json.end()) {
        ApplyOverrides(root, name, *it, PointerTo(pointer, "overrides"), depth);
    }
    // Components of this file on the copy's root, after the template's own.
    if (auto it = json.find("components"); it != json.end()) BuildComponents(*root, *it, PointerTo(pointer, "components"));
    AddChildren(root, json, pointer, depth, "the copy's root");
    return root;
}

// The scene's counterpart of BuildTemplateInstance: the copied objects become the scene's roots,
// so there is no root object to rename or move, and null is passed on as the root. The caller has
// to call ReadPendingFields afterwards, or the overrides and the fields of added objects are not
// read.
void ObjectReader::BuildSceneCopy(const Json& json) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!IsOneOf(it.key(), {"template", "overrides", "children", "childrenBefore"})) {
            Error(PointerTo("", it.key()), "a scene that is a copy of a template has no field '" + it.key() + "'" +
                                               (it.key() == "objects" ? " (its own objects are its \"children\")" : ""));
        }
    }
    std::string name;
    ReadValue(name, json["template"], *this, "/template");
    if (name.empty()) return;
    auto* tmpl = dynamic_cast<Template*>(ResolveAsset(name, TypeOf<Template>(), "/template"));
    if (!tmpl) return;
    if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end()) {
        std::string chain;
        for (const auto& n : templateStack_) chain += n + " > ";
        Error("/template", "the template '" + name + "' contains itself (" + chain + name + ")");
        return;
    }
    if (templateStack_.size() > kMaxDepth) {
        Error("/template", "templates are nested too deeply");
        return;
    }
    // False means that the template is a single object and that nothing was built from it. Faults
    // inside a scene template are reported there and still give true.
    if (!ContentLoader::BuildSceneTemplate(*tmpl, scene_)) {
        Error("/template", "the template '" + name + "' is one object, not a scene's \"objects\"");
        return;
    }
    if (auto it = json.find("overrides"); it != json.end()) ApplyOverrides(nullptr, name, *it, "/overrides", 0);
    AddChildren(nullptr, json, "", 0, "the template '" + name + "'");
}

// An empty path and "." both mean the copy's root, which a scene copy does not have. Searches the
// objects directly instead of through names_, because objects are still being made at this stage
// and the index would be rebuilt after every change.
SceneObject* ObjectReader::FindInCopy(SceneObject* root, const std::string& path) const {
    if (!root) return path.empty() || path == "." ? nullptr : scene_.Find(path);
    if (path.empty() || path == ".") return root;
    return root->Find(path);
}

// The "children" of `json` go under `parent` (null: among the scene's roots). A
// name among them is a child already there: the objects listed before the first
// name go right before it, those after a name right after it. Without names they
// go after the children there, or before the one "childrenBefore" names.
void ObjectReader::AddChildren(SceneObject* parent, const Json& json, const std::string& pointer, std::size_t depth,
                               const std::string& parentName) {
    auto children = json.find("children");
    auto before = json.find("childrenBefore");
    // FindInCopy also accepts paths and ".", so the parent is compared to leave direct children
    // only: "Arm/Hand" finds Hand, whose parent is Arm, and is turned down.
    auto childNamed = [&](const std::string& name) {
        SceneObject* found = name.empty() ? nullptr : FindInCopy(parent, name);
        return found && found->Parent() == parent ? found : nullptr;
    };
    // A single name in the list is enough to switch to placing by name, and "childrenBefore" is
    // then an error.
    const bool named = children != json.end() && children->is_array() &&
                       std::any_of(children->begin(), children->end(), [](const Json& item) { return item.is_string(); });
    // Taken before anything is added, so it is the position right after the children that are
    // there already.
    std::size_t insertAt = parent ? parent->ChildCount() : scene_.RootCount();
    if (before != json.end()) {
        const std::string beforePointer = PointerTo(pointer, "childrenBefore");
        std::string childName;
        ReadValue(childName, *before, *this, beforePointer);
        SceneObject* sibling = childNamed(childName);
        // In each faulty case insertAt stays at the end, so the children are still added, after
        // the others.
        if (!before->is_string()) {
            // already reported
        } else if (children == json.end()) {
            Error(beforePointer, "there are no \"children\" to place");
        } else if (named) {
            Error(beforePointer, "the \"children\" name their places among the children there themselves");
        } else if (!sibling) {
            Error(beforePointer, parentName + " has no child named '" + childName + "'");
        } else {
            insertAt = sibling->SiblingIndex();
        }
    }
    // Not earlier, so that a "childrenBefore" without "children" has been reported by now.
    if (children == json.end()) return;
    const std::string childrenPointer = PointerTo(pointer, "children");
    if (!children->is_array()) {
        Error(childrenPointer, "expected an array of scene objects, found " + DescribeJson(*children));
        return;
    }
    // Builds the object under the parent first and then moves it to `at`. An object that could not
    // be built gives null and leaves nothing to move.
    auto place = [&](std::size_t i, std::size_t at) {
        SceneObject* child = BuildObject((*children)[i], PointerTo(childrenPointer, i), parent, depth + 1);
        if (child) child->SetSiblingIndex(at);
        return child;
    };
    SceneObject* after = nullptr;      // what the next object goes after, once a name is met
    std::vector<std::size_t> waiting;  // the objects before the first name
    for (std::size_t i = 0; i < children->size(); ++i) {
        const Json& item = (*children)[i];
        if (item.is_string()) {
            const std::string& name = item.get_ref<const std::string&>();
            SceneObject* sibling = childNamed(name);
            if (!sibling) {
                Error(PointerTo(childrenPointer, i), parentName + " has no child named '" + name + "'");
                // The name is skipped, and the objects after it are placed as if it were not in
                // the list.
                continue;
            }
            // The index is asked again for each object, since each one pushes the sibling along.
            // With A and B there and x, y, "B" listed, x goes to 1 and moves B to 2, then y goes
            // to 2, which gives A, x, y, B.
            for (std::size_t w : waiting) place(w, sibling->SiblingIndex());
            waiting.clear();
            after = sibling;
        } else if (!after) {
            waiting.push_back(i);
        } else if (SceneObject* child = place(i, after->SiblingIndex() + 1)) {
            // The next object goes after this one, not after the name, which keeps the listed
            // order: "A", x, y among A and B gives A, x, y, B. After an object that failed to
            // build, the place stays where it was.
            after = child;
        }
    }
    // Something is left here when no name was matched. Counting up keeps the listed order: from 1,
    // two objects go to 1 and 2.
    for (std::size_t w : waiting) place(w, insertAt++);
}

// "overrides": { "<path in the copy>": { "<component class>": { "<field>": value }, "active": bool,
//                                        "children": [...], "childrenBefore": "<child>" } }.
// The paths name objects the template made (they are all found before any
// children are added) and the classes are checked now; the values are read
// with this file's other fields, so that references resolve as anywhere else
// in the file.
void ObjectReader::ApplyOverrides(SceneObject* root, const std::string& templateName, const Json& overrides,
                                  const std::string& pointer, std::size_t depth) {
    // Works in two rounds: the first turns the paths into objects, the second applies what is
    // given for them. A path that names nothing is reported and the others still apply.
    if (!overrides.is_object()) {
        Error(pointer, "expected an object of object paths, found " + DescribeJson(overrides));
        return;
    }
    std::vector<std::pair<Json::const_iterator, SceneObject*>> found;
    for (auto path = overrides.begin(); path != overrides.end(); ++path) {
        const std::string pathPointer = PointerTo(pointer, path.key());
        SceneObject* object = FindInCopy(root, path.key());
        if (!object) {
            Error(pathPointer, "the template '" + templateName + "' has no object at '" + path.key() + "'");
        } else if (!path->is_object()) {
            Error(pathPointer, "expected an object of component classes, found " + DescribeJson(*path));
        } else {
            found.emplace_back(path, object);
        }
    }
    for (const auto& [path, object] : found) {
        const std::string pathPointer = PointerTo(pointer, path.key());
        for (auto cls = path->begin(); cls != path->end(); ++cls) {
            const std::string classPointer = PointerTo(pathPointer, cls.key());
            // Beside its components' fields, an object of the copy can be switched off (or on).
            if (cls.key() == "active") {
                bool active = object->ActiveSelf();
                ReadValue(active, *cls, *this, classPointer);
                object->SetActive(active);
                continue;
            }
            if (cls.key() == "children" || cls.key() == "childrenBefore") {
                // The two keys are no component classes, so they are passed over here and handled
                // by AddChildren after the loop. In a scene copy `root` is null and equals no
                // object, so there each named object can take children this way.
                if (object == root) {
                    Error(classPointer, "the copy's root takes its children from the instance's own \"" + cls.key() +
                                            "\"");
                }
                continue;
            }
            const TypeInfo* type = TypeRegistry::Find(cls.key());
            if (!type || type->kind != TypeInfo::Kind::Component) {
                Error(classPointer, "unknown component class '" + cls.key() + "'");
                continue;
            }
            OverrideComponent(*object, "the object '" + path.key() + "'", templateName, *type, *cls, classPointer);
        }
        if (object != root) {
            AddChildren(object, *path, pathPointer, depth,
                        "the object '" + path.key() + "' of the template '" + templateName + "'");
        }
    }
}

// The fields given for one component class of an object of the copy: the first
// component of that class (or derived from it) takes them.
void ObjectReader::OverrideComponent(SceneObject& object, const std::string& objectName,
                                     const std::string& templateName, const TypeInfo& type, const Json& fields,
                                     const std::string& pointer) {
    // Queues the fields instead of setting them, so that they can refer to objects of the
    // instance's file. If the object has several components of the class, those after the first
    // cannot be reached from here.
    Component* component = FindComponentOf(object, type);
    if (!component) {
        Error(pointer, objectName + " of the template '" + templateName + "' has no " + type.name + " component");
        return;
    }
    if (!fields.is_object()) {
        Error(pointer, "expected an object with fields of " + type.name + ", found " + DescribeJson(fields));
        return;
    }
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        const std::string fieldPointer = PointerTo(pointer, field.key());
        // Set at once, like the "enabled" of a new component, and so already in place when the
        // queued fields are read.
        if (field.key() == "enabled") {
            bool enabled = component->Enabled();
            ReadValue(enabled, *field, *this, fieldPointer);
            component->SetEnabled(enabled);
            continue;
        }
        const FieldInfo* info = type.FindField(field.key());
        if (!info) {
            Error(fieldPointer, UnknownFieldMessage(type, field.key(), *field));
            continue;
        }
        // Keeps the class named in the file, which may be a base of the component's own. The field
        // was looked up in that class, so its read function needs the pointer that the same
        // class's selfOf gives.
        overrides_.push_back({component, &type, info, &*field, fieldPointer});
    }
}

// The second pass, to be run once the file's objects all exist. Nested copies have run theirs
// before returning, so the values read here land on finished copies. A field that is unknown is
// reported and the rest are read.
void ObjectReader::ReadPendingFields() {
    for (const Pending& p : pending_) {
        // The field readers take an untyped pointer, so it has to come from the selfOf of the very
        // type whose fields are used.
        void* self = p.type->selfOf(p.component);
        for (auto it = p.json->begin(); it != p.json->end(); ++it) {
            const std::string& key = it.key();
            // BuildComponents has dealt with both keys already; read as fields they would be
            // reported as unknown.
            if (key == "class" || key == "enabled") continue;
            const std::string fieldPointer = PointerTo(p.pointer, key);
            const FieldInfo* field = p.type->FindField(key);
            if (!field) {
                Error(fieldPointer, UnknownFieldMessage(*p.type, key, it.value()));
                continue;
            }
            field->read(self, it.value(), *this, fieldPointer);
        }
    }
    pending_.clear();
    // After the file's own fields, so that an override wins over what the copy read.
    for (const PendingOverride& o : overrides_) {
        o.field->read(o.type->selfOf(o.component), *o.value, *this, o.pointer);
    }
    overrides_.clear();
}

// One stack for the readers of a run. BuildTemplate and BuildSceneTemplate push a name before
// building and pop it on each return after that. A name left behind would make a later copy of
// that template look like a loop.
RunLocal<std::vector<std::string>> templateStack;

// Scene files read ahead of their load, to find the assets they name, by path: the load
// builds from them and reads the file no second time.
RunLocal<std::map<std::string, Json, std::less<>>> readAhead;
// The strings of each other content file met there, each once in the order met: such a file
// is an asset's, read once a run, so a later switch need not read it again.
struct FileNames {
    std::vector<std::string> strings;
    std::vector<ContentLoader::TextSize> textSizes;
};
RunLocal<std::map<std::string, FileNames, std::less<>>> stringsOfFile;

// Builds a scene from its file's parsed JSON.
bool BuildScene(const Json& json, const std::string& fileName, Scene& scene) {
    // Gives false for JSON that is not an object, and true otherwise: a scene with a missing
    // "objects" or faulty entries counts as built, with its errors logged.
    ObjectReader reader(fileName, scene, *templateStack);
    if (!json.is_object()) {
        reader.Error("", "expected a scene object {\"objects\": [...]}, found " + DescribeJson(json));
        return false;
    }
    if (json.contains("template")) {
        reader.BuildSceneCopy(json);
        reader.ReadPendingFields();
        return true;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "objects") reader.Error(PointerTo("", it.key()), "a scene has no field '" + it.key() + "'");
    }
    auto objects = json.find("objects");
    if (objects == json.end() || !objects->is_array()) {
        reader.Error("/objects", "expected an array of scene objects");
        return true;
    }
    // The whole list is built before a field is read, so the first object can refer to the last.
    for (std::size_t i = 0; i < objects->size(); ++i) {
        reader.BuildObject((*objects)[i], PointerTo("/objects", i), nullptr, 0);
    }
    reader.ReadPendingFields();
    return true;
}

}  // namespace

// Leaves `out` alone on failure. Folders and missing files give false without an exception, as the
// error code takes the failure. An empty file succeeds with an empty string. Binary mode keeps the
// bytes as they are in the file.
bool ContentLoader::ReadFile(const fs::path& file, std::string& out) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Logs what is wrong and returns false, leaving `out` as it was. The last argument of the parse
// lets files hold comments, and the one before it turns faults into exceptions, which are caught
// here. parse_error derives from exception, so it has to be caught first to get its shorter
// message.
bool ContentLoader::ParseJson(std::string_view text, const std::string& fileName, Json& out) {
    try {
        out = Json::parse(text.begin(), text.end(), nullptr, true, true);
        return true;
    } catch (const Json::parse_error& e) {
        // "[json.exception...] parse error at line 1, column 30: syntax error ..." -> "line 1, column 30: ..."
        std::string message = e.what();
        // 15 is the length of "parse error at ", so the text goes on from "line".
        if (auto at = message.find("parse error at "); at != std::string::npos) message = message.substr(at + 15);
        Log::Error("{0}: /: the file is not valid JSON at {1}", fileName, message);
        return false;
    } catch (const Json::exception& e) {
        // Numbers too large to hold, and the like.
        std::string message = e.what();
        // Cuts the library's bracketed prefix: the 2 skips the "]" and the space after it.
        if (auto at = message.find("] "); at != std::string::npos) message = message.substr(at + 2);
        Log::Error("{0}: /: the file is not valid JSON: {1}", fileName, message);
        return false;
    }
}

// `json` lives until BuildScene returns, which the reader's pointers into it need.
bool ContentLoader::LoadSceneText(std::string_view text, const std::string& fileName, Scene& scene) {
    Json json;
    if (!ParseJson(text, fileName, json)) return false;
    return BuildScene(json, fileName, scene);
}

bool ContentLoader::LoadSceneFile(const fs::path& file, Scene& scene) {
    std::string text;
    const std::string fileName = AssetDatabase::ContentFileName(file);
    // Checked before the file is opened, so a link that leads out of the content folder is refused
    // without its target being read.
    if (!AssetDatabase::IsInsideContent(file)) {
        Log::Error("{0}: /: the file lies outside the content folder and is not read", fileName);
        return false;
    }
    if (!ReadFile(file, text)) {
        Log::Error("{0}: /: the file could not be read", fileName);
        return false;
    }
    return LoadSceneText(text, fileName, scene);
}

// A template is made either by its `build` function or from its JSON; one that has neither gives
// null without a message. A copy from JSON comes back switched off with its fields read, and it is
// for the caller to switch it on, as BuildTemplateInstance does.
SceneObject* ContentLoader::BuildTemplate(const Template& tmpl, Scene& scene, SceneObject* parent) {
    if (tmpl.build) {
        SceneObject* root = scene.CreateObject(tmpl.rootName.empty() ? tmpl.Name() : tmpl.rootName, parent);
        root->SetActive(false);
        tmpl.build(*root);
        return root;
    }
    if (!tmpl.root) return nullptr;
    auto& stack = *templateStack;
    // Pushed before anything is built, so that a copy of this template inside itself finds the
    // name. Each return below has to pop it.
    stack.push_back(tmpl.Name());
    ObjectReader reader(tmpl.file, scene, stack);
    // BuildTemplateInstance has made this check already, but other callers, such as
    // ValidateContent, come here directly.
    if (HoldsSceneObjects(tmpl)) {
        Log::Error("{0}: /: the template '{1}' holds a scene's objects: only a scene file can be a copy of it",
                   tmpl.file, tmpl.Name());
        stack.pop_back();
        return nullptr;
    }
    // Built switched off, so nothing is called before the whole copy exists.
    Json root = *tmpl.root;
    // Written to the local copy, as the template is shared by its later copies. If this template
    // is itself a copy of another, ApplyCommon reads this value after the other's flag was set, so
    // the result is still switched off.
    root["active"] = false;
    SceneObject* object = reader.BuildObject(root, "", parent, 0);
    // Has to be set between the two passes: the references in the fields are looked up from the
    // copy's root.
    reader.scopeRoot = object;
    if (object) reader.ReadPendingFields();
    stack.pop_back();
    return object;
}

// False means that the template is a single object, and that nothing was built. Otherwise the
// objects are added as roots of the scene, faults are logged, and the answer is true.
bool ContentLoader::BuildSceneTemplate(const Template& tmpl, Scene& scene) {
    if (!HoldsSceneObjects(tmpl)) return false;
    auto& stack = *templateStack;
    stack.push_back(tmpl.Name());
    ObjectReader reader(tmpl.file, scene, stack);
    const Json& json = *tmpl.root;
    if (json.contains("template")) {
        // A copy of another, with its own overrides and objects.
        reader.BuildSceneCopy(json);
        reader.ReadPendingFields();
        stack.pop_back();
        return true;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "objects") reader.Error(PointerTo("", it.key()), "a scene has no field '" + it.key() + "'");
    }
    // The key is sure to be there, as a const Json needs: HoldsSceneObjects was true and there is
    // no "template", which leaves "objects" as the reason.
    const Json& objects = json["objects"];
    if (!objects.is_array()) {
        reader.Error("/objects", "expected an array of scene objects, found " + DescribeJson(objects));
    } else {
        // Its references resolve among its own objects: the scene holds no others yet.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            reader.BuildObject(objects[i], PointerTo("/objects", i), nullptr, 0);
        }
        reader.ReadPendingFields();
    }
    stack.pop_back();
    return true;
}

namespace {
// "Harbor" gives "scenes/Harbor.scene.json" under the content folder. The name goes into the path
// as it is, so callers check it with IsSafeName first.
fs::path SceneFileOf(std::string_view name) {
    return AssetDatabase::ContentRoot() / "scenes" / (std::string(name) + ".scene.json");
}

// The faults each component's class can find in its authored values, as the component would
// report them when it starts; inactive objects included.
void ReportAuthoredFaults(const SceneObject& object, const std::string& fileName) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        // Looked up by the object's run-time class, so a derived component is checked with the
        // function registered for its own class.
        const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(*component)));
        if (!type || !type->faults) continue;
        for (const std::string& fault : type->faults(type->selfOf(component))) {
            Log::Error("{0}: {1}: {2}", fileName, object.Path(), fault);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ReportAuthoredFaults(*object.GetChild(i), fileName);
}
}  // namespace

// Gives the scene manager two functions: one fills a scene from its file, the other tells whether
// the file is there and may be read, without building anything. False from the first means that
// there is no such scene to load.
void ContentLoader::InstallSceneSource() {
    SceneManager::SetSceneSource(
        [](std::string_view name, Scene& scene) {
            if (!AssetDatabase::IsSafeName(name)) return false;  // the scene manager has said why
            const fs::path file = SceneFileOf(name);
            std::error_code error;
            if (!fs::is_regular_file(file, error)) return false;
            // A bad file still makes a scene, with its errors said; one that
            // lies outside the content folder (through a link) is refused.
            const bool inside = AssetDatabase::IsInsideContent(file);
            // JSON left by AssetsNamedBy serves one load; it is erased here, and a later load
            // reads the file again. A file that did not parse was not stored, so it takes the path
            // below, where its error is logged.
            if (auto read = readAhead->find(file.native()); inside && read != readAhead->end()) {
                // Moved into a local because the entry is erased next, while the reader needs the
                // JSON until BuildScene returns.
                const Json json = std::move(read->second);
                readAhead->erase(read);
                BuildScene(json, AssetDatabase::ContentFileName(file), scene);
                return true;
            }
            // For a file that lies outside, this logs the refusal and builds nothing, and `inside`
            // then turns the scene down.
            LoadSceneFile(file, scene);
            return inside;
        },
        [](std::string_view name) {
            if (!AssetDatabase::IsSafeName(name)) return false;
            const fs::path file = SceneFileOf(name);
            std::error_code error;
            return fs::is_regular_file(file, error) && AssetDatabase::IsInsideContent(file);
        });
}

namespace {
// Every string in the JSON, each once, in the order met.
void CollectStrings(const Json& json, std::set<std::string_view>& seen, FileNames& names) {
    // Takes the values, not the keys: {"sprite": "Tree"} adds "Tree". `seen` holds views into the
    // JSON and must not be used after it, while `names` gets copies and can be kept.
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (seen.insert(text).second) names.strings.push_back(text);
        return;
    }
    if (!json.is_structured()) return;
    if (json.is_object()) {
        // An object with a whole-number "fontSize" also adds a text size: 24 with "bold": true
        // gives 24 bold, and without "bold", or with something other than true there, 24 plain. A
        // size such as 24.5 is left out.
        const auto size = json.find("fontSize");
        if (size != json.end() && size->is_number_integer()) {
            const auto bold = json.find("bold");
            const ContentLoader::TextSize text{size->get<int>(), bold != json.end() && *bold == true};
            if (std::find(names.textSizes.begin(), names.textSizes.end(), text) == names.textSizes.end())
                names.textSizes.push_back(text);
        }
    }
    for (const Json& item : json) CollectStrings(item, seen, names);
}

// The file parsed, quietly (a bad file is reported when it is loaded); discarded when it
// cannot be read or lies outside the content folder.
Json ReadQuietly(const fs::path& file) {
    std::string text;
    std::error_code error;
    if (!fs::is_regular_file(file, error) || !AssetDatabase::IsInsideContent(file) ||
        !ContentLoader::ReadFile(file, text))
        return Json(Json::value_t::discarded);
    // With exceptions off, a faulty text gives a discarded value. Comments are allowed, as in
    // ParseJson, so both accept the same files.
    return Json::parse(text.begin(), text.end(), nullptr, false, true);
}
}  // namespace

// Starts from the strings in the scene's file, keeps those that are names of indexed files, and
// goes on into the files that are JSON. If the scene names the template "Tree" and its file names
// the sprite "Leaf", both are found. A string counts wherever it stands, so an object that merely
// shares an asset's name adds that asset too. `textSizes` may be null. An unfit name or a scene
// that cannot be read gives an empty list.
std::vector<std::string> ContentLoader::AssetsNamedBy(std::string_view scene, std::vector<TextSize>* textSizes) {
    std::vector<std::string> found;
    if (!AssetDatabase::IsSafeName(scene)) return found;
    std::set<std::string, std::less<>> seen;
    std::vector<fs::path> files;
    auto take = [&](const FileNames& names) {
        if (textSizes) {
            for (const TextSize& size : names.textSizes)
                if (std::find(textSizes->begin(), textSizes->end(), size) == textSizes->end())
                    textSizes->push_back(size);
        }
        for (const std::string& name : names.strings) {
            if (seen.contains(name) || AssetDatabase::IndexedKind(name).empty()) continue;
            // Marked before its file is queued, so that assets which name each other are visited
            // once and the walk ends.
            seen.insert(name);
            found.push_back(name);
            if (AssetDatabase::IndexedAsJson(name)) files.push_back(AssetDatabase::IndexedPath(name));
        }
    };
    {
        const fs::path file = SceneFileOf(scene);
        Json json = ReadQuietly(file);
        if (json.is_discarded()) return found;
        std::set<std::string_view> met;
        FileNames names;
        CollectStrings(json, met, names);
        // Comes after CollectStrings, since the JSON is moved away here. The key has to be the
        // same path text that the function in InstallSceneSource looks up.
        readAhead->insert_or_assign(file.native(), std::move(json));
        take(names);
    }
    while (!files.empty()) {
        const fs::path file = files.back();
        files.pop_back();
        auto known = stringsOfFile->find(file.native());
        if (known == stringsOfFile->end()) {
            FileNames names;
            if (const Json json = ReadQuietly(file); !json.is_discarded()) {
                std::set<std::string_view> met;
                CollectStrings(json, met, names);
            }
            // A file that could not be read is stored too, with empty lists, so it is not tried
            // again.
            known = stringsOfFile->emplace(file.native(), std::move(names)).first;
        }
        take(known->second);
    }
    return found;
}

// Sorted because a directory is listed in no set order. A missing folder gives an empty list,
// since the error code stops the loop before its first round.
std::vector<fs::path> ContentLoader::SceneFiles() {
    std::error_code error;
    const fs::path scenes = AssetDatabase::ContentRoot() / "scenes";
    std::vector<fs::path> files;
    for (auto it = fs::directory_iterator(scenes, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        if (it->path().filename().string().ends_with(".scene.json")) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Counts errors by listening to the log, so the loaders need not report a number: whatever they
// log as an error while the counter is attached adds one. 0 means that nothing was logged as an
// error.
int ContentLoader::ValidateContent() {
    int errors = 0;
    class Counter final : public LogSink {
    public:
        int& count;
        explicit Counter(int& c) : count(c) {}
        void Write(LogLevel level, std::string_view) override {
            if (level == LogLevel::Error) ++count;
        }
    } counter(errors);
    Engine& engine = Engine::Current();
    engine.AddLogSink(&counter);
    // Indexed again so that clashing names count too.
    AssetDatabase::SetContentRoot(AssetDatabase::ContentRoot());

    const std::vector<fs::path> files = SceneFiles();
    // Having no scenes is logged as an error, and so counts as one itself.
    if (files.empty()) Log::Error("The content folder '{0}' has no scenes", AssetDatabase::ContentRoot().string());
    for (const auto& file : files) {
        // The name has two endings, so two stems are taken: "Harbor.scene.json" becomes
        // "Harbor.scene" and then "Harbor".
        Scene scratch(file.stem().stem().string(), -1);  // never made live: no calls run
        // The failure has been logged, and so counted, by now. A scene with faulty parts gives
        // true and is still checked for its components' faults.
        if (!LoadSceneFile(file, scratch)) continue;
        const std::string fileName = AssetDatabase::ContentFileName(file);
        for (std::size_t r = 0; r < scratch.RootCount(); ++r) ReportAuthoredFaults(*scratch.GetRoot(r), fileName);
    }
    // Asking for the base type Asset lets assets of each kind pass the type check, so the errors
    // counted are those of loading them.
    for (const auto& name : AssetDatabase::IndexedNames()) {
        ReadContext context(name);
        Asset* asset = AssetDatabase::Load(name, TypeOf<Asset>(), context, "");
        if (auto* tmpl = dynamic_cast<Template*>(asset)) {
            Scene scratch("Template " + name, -1);
            // Templates are also built once, since the fields of their components are read when a
            // copy is made. The first call returns false without building anything for a
            // one-object template, which the second then builds.
            if (!BuildSceneTemplate(*tmpl, scratch)) BuildTemplate(*tmpl, scratch, nullptr);
        }
    }
    // The engine was given the address of a local, so the counter has to be taken off before the
    // function returns.
    engine.RemoveLogSink(&counter);
    return errors;
}

}  // namespace simmer
