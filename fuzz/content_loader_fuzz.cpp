// Feeds arbitrary bytes to the scene, asset and template loaders: no input
// may crash them, leak or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/Template.h"
#include "game/GameTypes.h"

namespace {
class QuietSink final : public simmer::LogSink {
public:
    void Write(simmer::LogLevel, std::string_view) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace simmer;
    QuietSink sink;
    Engine engine;
    engine.AddLogSink(&sink);
    RegisterGameTypes();
    std::string_view text(reinterpret_cast<const char*>(data), size);

    {
        Scene scene("Fuzz", -1);
        ContentLoader::LoadSceneText(text, "fuzz.scene.json", scene);
    }
    AssetDatabase::LoadText("FuzzAsset", text, "fuzz.asset.json");
    if (auto* tmpl = dynamic_cast<Template*>(AssetDatabase::LoadText("FuzzTemplate", text, "fuzz.template.json"))) {
        Scene scene("FuzzTemplate", -1);
        ContentLoader::BuildTemplate(*tmpl, scene, nullptr);
        // The same bytes as a scene again, now that they are also a template: instances of it and their overrides.
        Scene instances("FuzzInstances", -1);
        ContentLoader::LoadSceneText(text, "fuzz.scene.json", instances);
    }
    engine.RemoveLogSink(&sink);
    return 0;
}
