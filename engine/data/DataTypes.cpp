/*
 * Turns two kinds of JSON file into assets and declares which members of the core scene classes
 * data can reach. RegisterDataTypes gives AssetDatabase one loader per file suffix. A loader takes
 * its JSON from the AssetSource, reports unusable content through the source's context and returns
 * null, or hands the new asset to the source and returns the raw pointer. The same function sets
 * two engine hooks that log components' authored faults, so it needs a current Engine, whereas
 * RegisterCoreTypes uses only the type registry.
 */
#include "engine/data/DataTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace simmer {
namespace {

// An asset of the described class its "class" names, its other keys being fields.
Asset* LoadTypedAsset(AssetSource& source) {
    const Json& json = source.Content();
    ReadContext& context = source.Context();
    if (!json.is_object()) {
        context.Error("", "expected an asset object with a \"class\", found " + DescribeJson(json));
        return nullptr;
    }
    auto classIt = json.find("class");
    if (classIt == json.end() || !classIt->is_string()) {
        auto typeIt = json.find("type");
        // The hint appears only when "class" is absent altogether and "type" names a registered
        // type. With {"class": 5, "type": "X"} the plain error at /class is given instead.
        if (classIt == json.end() && typeIt != json.end() && typeIt->is_string() &&
            TypeRegistry::IsRegistered(typeIt->get<std::string>())) {
            context.Error("/type", "expected the asset's class name under \"class\" (did you mean \"class\"?)");
        } else {
            context.Error("/class", "expected the asset's class name");
        }
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Find(classIt->get<std::string>());
    if (!type || type->kind != TypeInfo::Kind::Asset || !type->createAsset) {
        context.Error("/class", "unknown asset class '" + classIt->get<std::string>() + "'");
        return nullptr;
    }
    // The source owns the asset before its fields are read. The result of reading is not checked,
    // so a bad field does not turn the load into a null.
    Asset* raw = source.Keep(type->createAsset());
    detail::ReadFields(type->selfOf(raw), *type, json, context, "", {"class"});
    return raw;
}

// A template keeps its JSON tree; copies are built from it when instantiated.
Asset* LoadTemplate(AssetSource& source) {
    Json& json = source.Content();
    if (!json.is_object()) {
        source.Context().Error("", "expected the template's root object, found " + DescribeJson(json));
        return nullptr;
    }
    auto tmpl = std::make_unique<Template>();
    tmpl->file = source.FileName();
    // This moves the tree out of the source, so Content() must not be read after it. The tree is
    // const because it is shared.
    tmpl->root = std::make_shared<const Json>(std::move(json));
    return source.Keep(std::move(tmpl));
}

}  // namespace

void SceneObject::Describe(TypeBuilder<SceneObject>& type) {
    type.Field("active", &SceneObject::ActiveSelf, &SceneObject::SetActive).Method("SetActive", &SceneObject::SetActive);
}

// "position", "rotation" and "scale": the local values, for animation curves.
void Transform::Describe(TypeBuilder<Transform>& type) {
    type.Field("position", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Field("rotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Field("scale", &Transform::LocalScale, &Transform::SetLocalScale);
}

namespace {
// A component's authored faults, under its object's name, when its class reports them at `when`.
void ReportAuthoredFaults(Component& component, FaultReport when) {
    const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(component)));
    // Both hooks call this for a component; comparing `when` makes each class report at one of the
    // two moments, not both.
    if (!type || !type->faults || type->faultsReported != when) return;
    for (const std::string& fault : type->faults(type->selfOf(&component))) {
        Log::Error("{0}: {1}", component.Name(), fault);
    }
}
}  // namespace

void RegisterCoreTypes() {
    TypeRegistry::Register<SceneObject>();
    TypeRegistry::Register<Transform>();
}

void RegisterDataTypes() {
    Engine& engine = Engine::Current();
    engine.afterCreate = [](Component& c) { ReportAuthoredFaults(c, FaultReport::OnCreate); };
    engine.beforeStart = [](Component& c) { ReportAuthoredFaults(c, FaultReport::AsItStarts); };
    TypeRegistry::Register<Template>();
    // Both loaders call Content(), hence readsJson. The full double suffix picks the loader:
    // "a.asset.json" goes to LoadTypedAsset, "a.template.json" to LoadTemplate.
    AssetDatabase::RegisterKind("asset",
                                {.suffixes = {".asset.json"}, .folder = "", .readsJson = true, .load = LoadTypedAsset});
    AssetDatabase::RegisterKind(
        "template", {.suffixes = {".template.json"}, .folder = "", .readsJson = true, .load = LoadTemplate});
}

}  // namespace simmer
