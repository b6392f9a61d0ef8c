#include "engine/data/DataTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace simmer {
namespace {

// An asset of the described class its "type" names, its other keys being fields.
Asset* LoadTypedAsset(AssetSource& source) {
    const Json& json = source.Content();
    ReadContext& context = source.Context();
    if (!json.is_object()) {
        context.Error("", "expected an asset object with a \"type\", found " + DescribeJson(json));
        return nullptr;
    }
    auto typeIt = json.find("type");
    if (typeIt == json.end() || !typeIt->is_string()) {
        context.Error("/type", "expected the asset's type name");
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Find(typeIt->get<std::string>());
    if (!type || type->kind != TypeInfo::Kind::Asset || !type->createAsset) {
        context.Error("/type", "unknown asset type '" + typeIt->get<std::string>() + "'");
        return nullptr;
    }
    Asset* raw = source.Keep(type->createAsset());
    void* self = type->selfOf(raw);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "type") continue;
        const std::string pointer = PointerTo("", it.key());
        const FieldInfo* field = type->FindField(it.key());
        if (!field) {
            context.Error(pointer, type->name + " has no field '" + it.key() + "'");
            continue;
        }
        field->read(self, it.value(), context, pointer);
    }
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
    tmpl->root = std::make_shared<const Json>(std::move(json));
    return source.Keep(std::move(tmpl));
}

}  // namespace

void SceneObject::Describe(TypeBuilder<SceneObject>& type) { type.Method("SetActive", &SceneObject::SetActive); }

void RegisterCoreTypes() { TypeRegistry::Register<SceneObject>(); }

void RegisterDataTypes() {
    TypeRegistry::Register<Template>();
    AssetDatabase::RegisterKind("asset",
                                {.suffixes = {".asset.json"}, .folder = "", .readsJson = true, .load = LoadTypedAsset});
    AssetDatabase::RegisterKind(
        "template", {.suffixes = {".template.json"}, .folder = "", .readsJson = true, .load = LoadTemplate});
}

}  // namespace simmer
