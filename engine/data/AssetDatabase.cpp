#include "engine/data/AssetDatabase.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/animation/AnimationController.h"
#include "engine/core/ContentName.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/data/Asset.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace fs = std::filesystem;

namespace simmer {
namespace {

enum class FileKind { Asset, Template, Sprite, Controller };

struct IndexedFile {
    fs::path path;
    FileKind kind;
};

struct Database {
    fs::path root;
    std::map<std::string, IndexedFile, std::less<>> index;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> loaded;
    std::set<std::string, std::less<>> failed;
};
RunLocal<Database> database;

bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

Asset* LoadFromText(const std::string& name, std::string_view text, const std::string& fileName, bool isTemplate,
                    Database& db);

// Reads the fields of an asset file into a fresh instance already in the cache.
Asset* LoadFromFile(const std::string& name, const IndexedFile& file, Database& db) {
    const std::string fileName = fs::relative(file.path, db.root).generic_string();
    if (file.kind == FileKind::Sprite) {
        auto sprite = std::make_unique<Sprite>();
        sprite->SetName(name);
        sprite->path = fs::relative(file.path, db.root).generic_string();
        Asset* raw = sprite.get();
        db.loaded.emplace(name, std::move(sprite));
        raw->OnCreate();
        return raw;
    }
    std::string text;
    if (!ContentLoader::ReadFile(file.path, text)) {
        Log::Error("{0}: /: the file could not be read", fileName);
        return nullptr;
    }
    return LoadFromText(name, text, fileName, file.kind == FileKind::Template, db);
}

Asset* LoadFromText(const std::string& name, std::string_view text, const std::string& fileName, bool isTemplate,
                    Database& db) {
    Json json;
    if (!ContentLoader::ParseJson(text, fileName, json)) return nullptr;
    ReadContext context(fileName);
    // Known by the file name, so that LoadText builds controllers too.
    if (EndsWith(fileName, ".controller.json")) {
        auto controller = std::make_unique<AnimationController>();
        controller->SetName(name);
        AnimationController* raw = controller.get();
        db.loaded.emplace(name, std::move(controller));
        raw->Read(json, context);
        raw->OnCreate();
        return raw;
    }
    if (isTemplate) {
        auto tmpl = std::make_unique<Template>();
        tmpl->SetName(name);
        tmpl->file = fileName;
        if (!json.is_object()) {
            context.Error("", "expected the template's root object, found " + DescribeJson(json));
            return nullptr;
        }
        tmpl->root = std::make_shared<const Json>(std::move(json));
        Asset* raw = tmpl.get();
        db.loaded.emplace(name, std::move(tmpl));
        raw->OnCreate();
        return raw;
    }
    if (!json.is_object()) {
        context.Error("", "expected an asset object with a \"class\", found " + DescribeJson(json));
        return nullptr;
    }
    auto classIt = json.find("class");
    if (classIt == json.end() || !classIt->is_string()) {
        auto typeIt = json.find("type");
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
    auto asset = type->createAsset();
    asset->SetName(name);
    Asset* raw = asset.get();
    // In the cache before its fields are read, so assets may refer to each other.
    db.loaded.emplace(name, std::move(asset));
    void* self = type->selfOf(raw);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "class") continue;
        const std::string pointer = PointerTo("", it.key());
        const FieldInfo* field = type->FindField(it.key());
        if (!field) {
            std::string message = type->name + " has no field '" + it.key() + "'";
            if (it.key() == "type" && it->is_string() && TypeRegistry::IsRegistered(it->get<std::string>())) {
                message += " (did you mean \"class\"?)";
            }
            context.Error(pointer, message);
            continue;
        }
        field->read(self, it.value(), context, pointer);
    }
    raw->OnCreate();
    return raw;
}

Asset* FindOrLoad(const std::string& name, Database& db, bool& known) {
    known = true;
    if (auto it = db.loaded.find(name); it != db.loaded.end()) return it->second.get();
    if (db.failed.count(name)) return nullptr;
    auto file = db.index.find(name);
    if (file == db.index.end()) {
        known = false;
        return nullptr;
    }
    Asset* asset = LoadFromFile(name, file->second, db);
    if (!asset) db.failed.insert(name);
    return asset;
}

bool IsOfType(Asset* asset, const TypeInfo& expected) { return expected.selfOf && expected.selfOf(asset); }

std::string TypeNameOf(Asset* asset) {
    const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(*asset)));
    return type ? type->name : std::string(ShortTypeName(DemangledName(typeid(*asset))));
}

}  // namespace

Asset* AssetDatabase::LoadText(const std::string& name, std::string_view text, const std::string& fileName,
                               bool isTemplate) {
    Database& db = *database;
    if (auto it = db.loaded.find(name); it != db.loaded.end()) return it->second.get();
    return LoadFromText(name, text, fileName, isTemplate, db);
}

void Assets::Add(std::unique_ptr<Asset> asset) { AssetDatabase::Add(std::move(asset)); }

void AssetDatabase::SetContentRoot(const fs::path& root) {
    Database& db = *database;
    db.root = root;
    db.index.clear();
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        Log::Error("The content folder '{0}' does not exist", root.string());
        return;
    }
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string file = it->path().filename().string();
        std::string name;
        FileKind kind;
        if (EndsWith(file, ".asset.json")) {
            name = file.substr(0, file.size() - 11);
            kind = FileKind::Asset;
        } else if (EndsWith(file, ".template.json")) {
            name = file.substr(0, file.size() - 14);
            kind = FileKind::Template;
        } else if (EndsWith(file, ".controller.json")) {
            name = file.substr(0, file.size() - 16);
            kind = FileKind::Controller;
        } else if (it->path().parent_path().filename() == "sprites" &&
                   (EndsWith(file, ".svg") || EndsWith(file, ".png"))) {
            name = it->path().stem().string();
            kind = FileKind::Sprite;
        } else {
            continue;
        }
        auto [existing, added] = db.index.emplace(name, IndexedFile{it->path(), kind});
        if (!added) {
            Log::Error("{0}: /: another asset is already named '{1}' ({2})",
                       fs::relative(it->path(), root).generic_string(), name,
                       fs::relative(existing->second.path, root).generic_string());
        }
    }
}

const fs::path& AssetDatabase::ContentRoot() { return database->root; }

Asset* AssetDatabase::Load(const std::string& name, const TypeInfo& expected, ReadContext& context,
                           const std::string& pointer) {
    bool known = false;
    Asset* asset = FindOrLoad(name, *database, known);
    if (!known) {
        context.Error(pointer, "there is no " + expected.name + " asset named '" + name + "'");
        return nullptr;
    }
    if (!asset) {
        context.Error(pointer, "the asset '" + name + "' could not be loaded");
        return nullptr;
    }
    if (!IsOfType(asset, expected)) {
        context.Error(pointer, "the asset '" + name + "' is a " + TypeNameOf(asset) + ", not a " + expected.name);
        return nullptr;
    }
    return asset;
}

Asset* AssetDatabase::GetByType(const std::string& name, const TypeInfo& expected) {
    bool known = false;
    Asset* asset = FindOrLoad(name, *database, known);
    if (!asset) {
        Log::Error("There is no {0} asset named '{1}'", expected.name, name);
        return nullptr;
    }
    if (!IsOfType(asset, expected)) {
        Log::Error("The asset '{0}' is a {1}, not a {2}", name, TypeNameOf(asset), expected.name);
        return nullptr;
    }
    return asset;
}

void AssetDatabase::Add(std::unique_ptr<Asset> asset) {
    Database& db = *database;
    Asset* raw = asset.get();
    std::string name = asset->Name();
    if (db.loaded.count(name)) {
        Log::Error("Another asset is already named '{0}'", name);
        // Still owned for the run, so the caller's pointer stays valid.
        db.loaded.emplace(name + "#" + std::to_string(db.loaded.size()), std::move(asset));
    } else {
        db.loaded.emplace(name, std::move(asset));
    }
    raw->OnCreate();
}

std::vector<std::string> AssetDatabase::IndexedNames() {
    std::vector<std::string> names;
    for (const auto& [name, file] : database->index) names.push_back(name);
    return names;
}

bool AssetDatabase::IsSafeName(std::string_view name) { return IsSafeContentName(name); }

}  // namespace simmer
