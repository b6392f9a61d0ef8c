#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TypeInfo.h"

namespace simmer {

class Asset;

// The run's assets by name. Files under the content folder are indexed when
// the folder is set: "<Name>.asset.json" (an asset with a "class"),
// "<Name>.template.json" (a template), "<Name>.controller.json" (an animation
// controller), "<Name>.svg"/".png" (a sprite). An asset is loaded on first
// reference and then shared by identity.
class AssetDatabase {
public:
    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();

    // The named asset, which must be of type `expected`; null and an error line in `context` otherwise.
    static Asset* Load(const std::string& name, const TypeInfo& expected, ReadContext& context,
                       const std::string& pointer);
    // Looks an asset up from code; logs an error when it is missing or of another type.
    template <class T>
    static T* Get(const std::string& name);

    static void Add(std::unique_ptr<Asset> asset);
    // Loads an asset (or a template) from text as if it were the named file.
    static Asset* LoadText(const std::string& name, std::string_view text, const std::string& fileName,
                           bool isTemplate = false);
    static std::vector<std::string> IndexedNames();
    // Content names hold letters, digits, spaces, '_', '-' and inner '.' only, so
    // that no name can reach outside the content folder.
    static bool IsSafeName(std::string_view name);

private:
    static Asset* GetByType(const std::string& name, const TypeInfo& expected);
};

}  // namespace simmer

#include "engine/data/TypeBuilder.h"

namespace simmer {

template <class T>
T* AssetDatabase::Get(const std::string& name) {
    return dynamic_cast<T*>(GetByType(name, TypeOf<T>()));
}

}  // namespace simmer
