/*
 * Turns content files into named assets and keeps one instance per name. SetContentRoot walks the
 * folder and indexes the files that a registered kind claims, so the kinds have to be registered
 * before it runs. Lookups go through FindOrLoad, which reads a file when its name is first asked
 * for and remembers failures as well as results. Paths are compared with the resolved content
 * folder before a file is indexed and before it is loaded. The state is one RunLocal Database
 * shared by these functions.
 */
#include "engine/data/AssetDatabase.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/ContentName.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/data/Asset.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/TypeRegistry.h"

namespace fs = std::filesystem;

namespace simmer {
namespace {

// "an AnimationController", "a Sprite": class names read as English in errors.
std::string WithArticle(std::string_view className) {
    // Judged by the first letter alone and for capitals only; an empty name gets "a ".
    const bool vowel = !className.empty() && std::string_view("AEIOU").find(className.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(className);
}

struct IndexedFile {
    fs::path path;
    // A name, not a pointer: it is looked up again at load time, so a kind registered anew under
    // that name is the one used.
    std::string kind;
};

// A file's place, found the first time its path is checked: whether it lies inside the
// content folder and how messages name it.
struct Confinement {
    bool inside = false;
    std::string fileName;
};

struct Database {
    fs::path root;
    fs::path resolvedRoot;  // empty while the content folder does not exist
    // Sorted by name, which is also the order in which KindOf tries the kinds.
    std::map<std::string, AssetKind, std::less<>> kinds;
    std::map<std::string, IndexedFile, std::less<>> index;
    // Owns the assets. Nothing here erases an entry, so raw pointers handed out stay good, even
    // across a change of content root.
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> loaded;
    // Names whose load gave nothing; FindOrLoad does not read their files again, so one broken
    // file is not reported on each lookup.
    std::set<std::string, std::less<>> failed;
    // By path as given; only files that exist, so that a file made later is checked then.
    std::map<std::string, Confinement, std::less<>> confined;
};
RunLocal<Database> database;

bool EndsWith(const std::string& s, std::string_view suffix) {
    // The size test must come first: with a string shorter than the suffix the subtraction would
    // wrap around.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The kind that claims a file, and the asset name it gives it: the longest
// matching ending wins, so ".asset.json" is not taken for a plainer ".json".
const AssetKind* KindOf(const fs::path& file, Database& db, std::string* kindName, std::string* assetName) {
    const std::string fileName = file.filename().string();
    const AssetKind* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [name, kind] : db.kinds) {
        // A kind with a folder claims files directly in a folder of that name; a deeper subfolder
        // does not count.
        if (!kind.folder.empty() && file.parent_path().filename() != kind.folder) continue;
        for (const auto& suffix : kind.suffixes) {
            if (suffix.size() < bestLength || !EndsWith(fileName, suffix)) continue;
            // On equal lengths the earlier match stays, so the kind whose name sorts first wins.
            if (best && suffix.size() == bestLength) continue;
            best = &kind;
            bestLength = suffix.size();
            if (kindName) *kindName = name;
        }
    }
    // Cuts off the whole matched ending: "Hero.anim.json" claimed by ".anim.json" becomes "Hero",
    // but claimed by ".json" it would be "Hero.anim".
    if (best && assetName) *assetName = fileName.substr(0, fileName.size() - bestLength);
    return best;
}

// Runs the kind's loader; the asset is in the cache (and made) when this returns it.
Asset* LoadWith(const AssetKind& kind, const std::string& name, Json* json, const std::string& fileName, Database& db) {
    ReadContext context(fileName);
    Asset* kept = nullptr;
    // The callback caches the asset as soon as the loader hands it over. If that happens before
    // the loader follows references, two assets that name each other find the cached instance
    // instead of loading in circles.
    AssetSource source(name, fileName, json, context, [&db, &name, &kept](std::unique_ptr<Asset> asset) {
        asset->SetName(name);
        kept = asset.get();
        db.loaded.emplace(name, std::move(asset));
    });
    Asset* raw = kind.load(source);
    // The database owns just the asset that was handed over, so a loader that returns null or some
    // other pointer counts as failed.
    if (!raw || raw != kept) return nullptr;
    // Comes after the loader has returned, because OnCreate expects the authored fields to be in.
    raw->OnCreate();
    return raw;
}

Asset* LoadFromText(const std::string& name, std::string_view text, const std::string& fileName, const AssetKind& kind,
                    Database& db) {
    // A kind that reads no JSON gets a null Json, and the text goes unused.
    if (!kind.readsJson) return LoadWith(kind, name, nullptr, fileName, db);
    Json json;
    if (!ContentLoader::ParseJson(text, fileName, json)) return nullptr;
    return LoadWith(kind, name, &json, fileName, db);
}

// Reads an indexed file into a fresh instance already in the cache.
Asset* LoadFromFile(const std::string& name, const IndexedFile& file, Database& db) {
    const std::string fileName = AssetDatabase::ContentFileName(file.path);
    auto kind = db.kinds.find(file.kind);
    if (kind == db.kinds.end()) {
        Log::Error("{0}: /: no asset kind '{1}' is registered", fileName, file.kind);
        return nullptr;
    }
    // Stands before the split on readsJson, so that it covers both ways of loading.
    if (!AssetDatabase::IsInsideContent(file.path)) {
        Log::Error("{0}: /: the file lies outside the content folder and is not read", fileName);
        return nullptr;
    }
    if (!kind->second.readsJson) return LoadWith(kind->second, name, nullptr, fileName, db);
    std::string text;
    if (!ContentLoader::ReadFile(file.path, text)) {
        Log::Error("{0}: /: the file could not be read", fileName);
        return nullptr;
    }
    return LoadFromText(name, text, fileName, kind->second, db);
}

// Sets known to false just for a name that is neither cached, failed nor indexed, which lets Load
// tell a missing asset from one that could not be loaded.
Asset* FindOrLoad(const std::string& name, Database& db, bool& known) {
    known = true;
    if (auto it = db.loaded.find(name); it != db.loaded.end()) return it->second.get();
    if (db.failed.count(name)) return nullptr;
    auto file = db.index.find(name);
    if (file == db.index.end()) {
        known = false;
        return nullptr;
    }
    // Loading may come back into this function for other assets. The index is not changed by that,
    // so the iterator stays valid.
    Asset* asset = LoadFromFile(name, file->second, db);
    if (!asset) db.failed.insert(name);
    return asset;
}

// A type without a selfOf matches no asset.
bool IsOfType(Asset* asset, const TypeInfo& expected) { return expected.selfOf && expected.selfOf(asset); }

std::string TypeNameOf(Asset* asset) {
    const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(*asset)));
    // typeid sees the object's real class, not Asset. ShortTypeName returns a view, so it is
    // copied to a string while the temporary from DemangledName still lives.
    return type ? type->name : std::string(ShortTypeName(DemangledName(typeid(*asset))));
}

}  // namespace

Asset* AssetDatabase::LoadText(const std::string& name, std::string_view text, const std::string& fileName) {
    Database& db = *database;
    // A name already in the cache wins, and the new text is ignored.
    if (auto it = db.loaded.find(name); it != db.loaded.end()) return it->second.get();
    // The file name just serves to choose the kind and to label messages; it is not opened here. A
    // failed load is not noted in failed, so the same name can be tried again.
    const AssetKind* kind = KindOf(fs::path(fileName), db, nullptr, nullptr);
    if (!kind) {
        Log::Error("{0}: /: no asset kind reads a file named like this", fileName);
        return nullptr;
    }
    return LoadFromText(name, text, fileName, *kind, db);
}

// Calls the callback that LoadWith set up, which names the asset and puts it in the cache.
void AssetSource::KeepAsset(std::unique_ptr<Asset> asset) { keep_(std::move(asset)); }

void AssetDatabase::RegisterKind(const std::string& kindName, AssetKind kind) {
    // Replaces a kind of the same name. Files already passed over by SetContentRoot are not looked
    // at again, so a kind added later does not claim them until the next walk.
    database->kinds.insert_or_assign(kindName, std::move(kind));
}

bool AssetDatabase::IsKindRegistered(std::string_view kindName) { return database->kinds.count(kindName) > 0; }

void Assets::Add(std::unique_ptr<Asset> asset) { AssetDatabase::Add(std::move(asset)); }

void AssetDatabase::SetContentRoot(const fs::path& root) {
    Database& db = *database;
    db.root = root;
    // The index and the path checks belong to the old root and are dropped; loaded assets stay.
    db.index.clear();
    db.confined.clear();
    db.resolvedRoot.clear();
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        Log::Error("The content folder '{0}' does not exist", root.string());
        return;
    }
    // Links in the root are resolved once, so that Confine compares two resolved paths.
    db.resolvedRoot = fs::canonical(root, error);
    if (error) {
        db.resolvedRoot.clear();
        Log::Error("The content folder '{0}' cannot be resolved", root.string());
        return;
    }
    // The walk yields paths that begin with the root as given, so cutting this length leaves the
    // relative part: "content/ui/Menu.json" under "content" becomes "/ui/Menu.json", then
    // "ui/Menu.json".
    const std::size_t rootLength = root.native().size();
    // The error overloads keep the walk from throwing. Folders closed to the process are skipped,
    // and another error while advancing ends the walk with what is indexed so far.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        // The walk follows no folder links, so a file met that is no link itself lies where
        // it stands, inside the folder: no need to resolve its path. A link is checked in full.
        if (!it->is_symlink(error)) {
            std::string_view relative = std::string_view(it->path().native()).substr(rootLength);
            while (!relative.empty() && relative.front() == fs::path::preferred_separator) relative.remove_prefix(1);
            db.confined.insert_or_assign(it->path().native(), Confinement{true, std::string(relative)});
        }
        std::string name;
        std::string kind;
        if (!KindOf(it->path(), db, &kind, &name)) continue;
        if (!IsInsideContent(it->path())) {
            Log::Error("{0}: /: the file lies outside the content folder and is not read",
                       ContentFileName(it->path()));
            continue;
        }
        auto [existing, added] = db.index.emplace(name, IndexedFile{it->path(), kind});
        // Exactly one of the two files is derived, and the other one wins whichever the walk met
        // first. A derived file met second is dropped without a message.
        if (!added && db.kinds.at(kind).derived != db.kinds.at(existing->second.kind).derived) {
            // A file written as the asset stands in for one derived from another file.
            if (db.kinds.at(existing->second.kind).derived) existing->second = {it->path(), std::move(kind)};
        } else if (!added) {
            // Both are of the same sort, so the first one met keeps the name. The order of a
            // directory walk is unspecified, so which one that is may differ between machines.
            Log::Error("{0}: /: another asset is already named '{1}' ({2})",
                       ContentFileName(it->path()), name,
                       ContentFileName(existing->second.path));
        }
    }
}

const fs::path& AssetDatabase::ContentRoot() { return database->root; }

namespace {

// Resolves every link and ".." of the path: a walk of the file system, made once per file.
Confinement Confine(const fs::path& file, const Database& db) {
    Confinement found;
    const fs::path& root = db.resolvedRoot;
    std::error_code error;
    // The weak form accepts a path whose end does not exist, so a missing file can still be judged
    // and named.
    const fs::path resolved = fs::weakly_canonical(file, error);
    if (!root.empty() && !error) {
        // Component by component, so that "content-old" is not taken for inside "content".
        auto r = root.begin();
        auto f = resolved.begin();
        for (; r != root.end() && f != resolved.end() && *r == *f; ++r, ++f) {
        }
        // Inside means that the whole root was matched before either path differed or ran out.
        found.inside = r == root.end();
    }
    if (found.inside) {
        const fs::path relative = resolved.lexically_relative(root);
        if (!relative.empty()) {
            found.fileName = relative.generic_string();
            return found;
        }
    }
    fs::path base = db.root;
    if (!base.has_filename()) base = base.parent_path();  // "content/" names the same folder as "content"
    // For a file outside, or without a resolved root, the name comes from the written path alone:
    // "content/../old/a.json" under "content" is shown as "../old/a.json". If no relative path can
    // be formed, the bare file name is used.
    fs::path standing = file.lexically_normal().lexically_relative(base.lexically_normal());
    found.fileName = (standing.empty() ? file.filename() : standing).generic_string();
    return found;
}

// The result refers either to the map or to scratch, so the caller must keep scratch alive for as
// long as it uses the reference.
const Confinement& ConfinementOf(const fs::path& file, Confinement& scratch) {
    Database& db = *database;
    if (auto known = db.confined.find(file.native()); known != db.confined.end()) return known->second;
    scratch = Confine(file, db);
    std::error_code error;
    if (db.resolvedRoot.empty() || !fs::exists(file, error)) return scratch;
    // The scratch value has been moved from here, so the reference returned is the map's own
    // entry, which later insertions do not move.
    return db.confined.insert_or_assign(file.native(), std::move(scratch)).first->second;
}

}  // namespace

std::string AssetDatabase::ContentFileName(const fs::path& file) {
    Confinement scratch;
    return ConfinementOf(file, scratch).fileName;
}

bool AssetDatabase::IsInsideContent(const fs::path& file) {
    // Without a resolved root no file counts as inside, and the path need not be examined.
    if (database->resolvedRoot.empty()) return false;
    Confinement scratch;
    return ConfinementOf(file, scratch).inside;
}

Asset* AssetDatabase::Load(const std::string& name, const TypeInfo& expected, ReadContext& context,
                           const std::string& pointer) {
    bool known = false;
    Asset* asset = FindOrLoad(name, *database, known);
    // Unknown name, failed load and wrong type are kept apart, and each is reported at the pointer
    // of the reference that asked for the asset.
    if (!known) {
        context.Error(pointer, "there is no " + expected.name + " asset named '" + name + "'");
        return nullptr;
    }
    if (!asset) {
        context.Error(pointer, "the asset '" + name + "' could not be loaded");
        return nullptr;
    }
    if (!IsOfType(asset, expected)) {
        context.Error(pointer, "the asset '" + name + "' is " + WithArticle(TypeNameOf(asset)) + ", not " +
                                   WithArticle(expected.name));
        return nullptr;
    }
    return asset;
}

Asset* AssetDatabase::GetByType(const std::string& name, const TypeInfo& expected) {
    bool known = false;
    Asset* asset = FindOrLoad(name, *database, known);
    // Unlike Load, gives an unknown name and a failed load the same message, and reports to the
    // log instead of a context.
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

Asset* AssetDatabase::FindByType(const std::string& name, const TypeInfo& expected) {
    // A missing asset or one of another type gives null without a message from here, though
    // loading a broken file can still log its own error.
    if (!IsSafeName(name)) return nullptr;
    bool known = false;
    Asset* asset = FindOrLoad(name, *database, known);
    return asset && IsOfType(asset, expected) ? asset : nullptr;
}

void AssetDatabase::Add(std::unique_ptr<Asset> asset) {
    Database& db = *database;
    Asset* raw = asset.get();
    // Copied before the move, as asset is empty afterwards.
    std::string name = asset->Name();
    // A second "Hero" added when five assets are loaded is stored as "Hero#5". Its own Name()
    // remains "Hero", and lookups of "Hero" still find the first one.
    if (db.loaded.count(name)) {
        Log::Error("Another asset is already named '{0}'", name);
        // Still owned for the run, so the caller's pointer stays valid.
        db.loaded.emplace(name + "#" + std::to_string(db.loaded.size()), std::move(asset));
    } else {
        db.loaded.emplace(name, std::move(asset));
    }
    // The asset is already in the cache here, so OnCreate can look it up by name.
    raw->OnCreate();
}

std::vector<std::string> AssetDatabase::IndexedNames() {
    std::vector<std::string> names;
    // Names come out sorted, as the index is a map; assets made in code are not among them.
    for (const auto& [name, file] : database->index) names.push_back(name);
    return names;
}

bool AssetDatabase::IndexedAsJson(std::string_view name) {
    const Database& db = *database;
    auto it = db.index.find(name);
    if (it == db.index.end()) return false;
    auto kind = db.kinds.find(it->second.kind);
    // A kind that is no longer found counts as not JSON.
    return kind != db.kinds.end() && kind->second.readsJson;
}

std::string AssetDatabase::IndexedKind(std::string_view name) {
    auto it = database->index.find(name);
    return it == database->index.end() ? std::string() : it->second.kind;
}

fs::path AssetDatabase::IndexedPath(std::string_view name) {
    auto it = database->index.find(name);
    // The path as the walk met it, beginning with the root as given and with links unresolved;
    // empty for a name that is not indexed.
    return it == database->index.end() ? fs::path() : it->second.path;
}

bool AssetDatabase::IsSafeName(std::string_view name) { return IsSafeContentName(name); }

}  // namespace simmer
