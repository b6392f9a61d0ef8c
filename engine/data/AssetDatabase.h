#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TypeInfo.h"

namespace simmer {

class Asset;

// What an asset kind's loader gets: the asset's name and file, the file's JSON
// when the kind reads JSON, where to report errors, and the run's cache.
class AssetSource {
public:
    AssetSource(std::string name, std::string fileName, Json* json, ReadContext& context,
                std::function<void(std::unique_ptr<Asset>)> keep)
        : name_(std::move(name)),
          fileName_(std::move(fileName)),
          json_(json),
          context_(context),
          keep_(std::move(keep)) {}

    const std::string& Name() const { return name_; }
    // Relative to the content folder, as error lines name it.
    const std::string& FileName() const { return fileName_; }
    // The parsed file, which the loader may take; only for kinds that read JSON.
    Json& Content() const { return *json_; }
    ReadContext& Context() const { return context_; }

    // Names the new asset and puts it in the run's cache. Loaders keep it before
    // reading its fields, so that assets may refer to each other.
    template <class T>
    T* Keep(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        KeepAsset(std::move(asset));
        return raw;
    }

private:
    void KeepAsset(std::unique_ptr<Asset> asset);

    std::string name_;
    std::string fileName_;
    Json* json_;
    ReadContext& context_;
    std::function<void(std::unique_ptr<Asset>)> keep_;
};

// How files of one kind become assets. The layer that owns a kind registers it
// with its types: data registers "asset" and "template", render "sprite",
// animation "controller".
struct AssetKind {
    // File name endings of this kind (".controller.json"); the asset's name is
    // the file name without it.
    std::vector<std::string> suffixes;
    // When set, only files directly inside a folder of this name count ("sprites").
    std::string folder;
    // Whether the file is parsed as JSON before the loader is called.
    bool readsJson = true;
    // Makes the asset and keeps it (AssetSource::Keep); null, with an error
    // line, when the file holds no such asset. Nothing may be kept then.
    std::function<Asset*(AssetSource& source)> load;
    // The asset is made from a file that is first of all something else (a scene's scene
    // data, from its scene file): a file of another kind with the same name is that asset
    // instead, without a clash.
    bool derived = false;
};

// The run's assets by name. Files under the content folder are indexed by the
// registered asset kinds when the folder is set ("<Name>.asset.json" is an asset
// with a "class", "<Name>.template.json" a template, ...); files of no registered
// kind are not assets. An asset is loaded on first reference and then shared by identity.
class AssetDatabase {
public:
    // Registers a kind under its name; registering a name again replaces it.
    // Kinds are registered before the content folder is set.
    static void RegisterKind(const std::string& kindName, AssetKind kind);
    static bool IsKindRegistered(std::string_view kindName);

    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();
    // Whether the file, with every link and ".." resolved, lies inside the
    // content folder. Content is read only from there.
    static bool IsInsideContent(const std::filesystem::path& file);
    // How messages name a file of the content folder: its path from the folder.
    // A file that links outside is named by where it stands, not where it leads.
    static std::string ContentFileName(const std::filesystem::path& file);

    // The named asset, which must be of type `expected`; null and an error line in `context` otherwise.
    static Asset* Load(const std::string& name, const TypeInfo& expected, ReadContext& context,
                       const std::string& pointer);
    // Looks an asset up from code; logs an error when it is missing or of another type.
    template <class T>
    static T* Get(const std::string& name);
    // Like Get, but null without a word for a name no asset of that type has: a name kept
    // from an earlier run may outlive its asset.
    template <class T>
    static T* Find(const std::string& name);

    static void Add(std::unique_ptr<Asset> asset);
    // Loads an asset from text as if it were the named file, of the kind its name tells.
    static Asset* LoadText(const std::string& name, std::string_view text, const std::string& fileName);
    static std::vector<std::string> IndexedNames();
    // The kind of an indexed file ("sprite"); empty when no file has that name.
    static std::string IndexedKind(std::string_view name);
    // The indexed file of that name; empty when there is none.
    static std::filesystem::path IndexedPath(std::string_view name);
    // Whether the indexed file of that name is read as JSON to make its asset.
    static bool IndexedAsJson(std::string_view name);
    // Content names hold letters, digits, spaces, '_', '-' and inner '.' only, so
    // that no name can reach outside the content folder.
    static bool IsSafeName(std::string_view name);

private:
    static Asset* GetByType(const std::string& name, const TypeInfo& expected);
    static Asset* FindByType(const std::string& name, const TypeInfo& expected);
};

}  // namespace simmer

#include "engine/data/TypeBuilder.h"

namespace simmer {

template <class T>
T* AssetDatabase::Get(const std::string& name) {
    return dynamic_cast<T*>(GetByType(name, TypeOf<T>()));
}

template <class T>
T* AssetDatabase::Find(const std::string& name) {
    return dynamic_cast<T*>(FindByType(name, TypeOf<T>()));
}

}  // namespace simmer
