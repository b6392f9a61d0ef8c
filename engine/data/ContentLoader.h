#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TypeInfo.h"

namespace simmer {

class Scene;
class SceneObject;
class Template;

// Builds scenes and template copies from authored JSON. Bad data gives one
// error line per fault (file, JSON pointer, what was expected); the rest loads.
class ContentLoader {
public:
    // Reads a scene file into a scene that is not live yet. False when the
    // file could not be read or parsed at all.
    static bool LoadSceneFile(const std::filesystem::path& file, Scene& scene);
    static bool LoadSceneText(std::string_view text, const std::string& fileName, Scene& scene);

    // Builds a copy of a template's tree under `parent`; its root is left
    // inactive for the caller to switch on. Null when nothing could be built.
    static SceneObject* BuildTemplate(const Template& tmpl, Scene& scene, SceneObject* parent);
    // Builds the objects of a template that holds a scene's ("objects": [...], or a
    // copy of another such template, as a scene file is) as roots of `scene`, which
    // holds none yet. False for a template of one object.
    static bool BuildSceneTemplate(const Template& tmpl, Scene& scene);

    // Parses JSON with comments; on failure logs an error for `fileName` and returns null.
    static bool ParseJson(std::string_view text, const std::string& fileName, Json& out);
    static bool ReadFile(const std::filesystem::path& file, std::string& out);

    // Lets the scene manager find scenes by name in <content>/scenes/<Name>.scene.json.
    static void InstallSceneSource();

    // The scene files of the content folder (<content>/scenes/*.scene.json), in name order.
    static std::vector<std::filesystem::path> SceneFiles();
    // The assets a scene's file names, and those they name in turn (templates, controllers,
    // records), as far as the files tell: every string in them that is an asset's name, each
    // once, in the order met. Empty for a name that is no scene file of the content. The scene's
    // file is kept, parsed, for the scene's next load, which reads it no second time.
    // `textSizes`, when given, gets the sizes the same files write texts at (each object's
    // "fontSize", bold when it says "bold": true), each once, so that their letters can be
    // made ready ahead of the scene.
    struct TextSize {
        int fontSize = 0;
        bool bold = false;
        bool operator==(const TextSize&) const = default;
    };
    static std::vector<std::string> AssetsNamedBy(std::string_view scene, std::vector<TextSize>* textSizes = nullptr);

    // Loads every scene, asset and template of the content folder; returns the
    // number of errors found.
    static int ValidateContent();
};

}  // namespace simmer
