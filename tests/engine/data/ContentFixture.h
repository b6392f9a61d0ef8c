#pragma once

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/events/Event.h"
#include "engine/testing/TestRun.h"
#include "game/GameTypes.h"
#include "game/framework/SceneData.h"
#include "game/objectives/ObjectiveState.h"

namespace simmer::content_test {

// A component with a field of every kind the loader reads.
class LoaderProbe : public Component {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    ObjectiveState::Status mode = ObjectiveState::Status::Perfect;
    Vec2 offset;
    Color tint;
    Ref<SceneObject> target;
    Ref<LoaderProbe> other;
    SceneData* scene = nullptr;
    std::vector<int> list;
    Event<> onPoke;
    Event<int> onValue;

    int pokes = 0;
    int lastValue = 0;
    void Poke() { ++pokes; }
    void SetValue(int value) { lastValue = value; }

    static void Describe(TypeBuilder<LoaderProbe>& type) {
        type.Field("count", &LoaderProbe::count)
            .Field("speed", &LoaderProbe::speed)
            .Field("label", &LoaderProbe::label)
            .Field("flag", &LoaderProbe::flag)
            .Field("mode", &LoaderProbe::mode)
            .Field("offset", &LoaderProbe::offset)
            .Field("tint", &LoaderProbe::tint)
            .Field("target", &LoaderProbe::target)
            .Field("other", &LoaderProbe::other)
            .Field("scene", &LoaderProbe::scene)
            .Field("list", &LoaderProbe::list)
            .Field("onPoke", &LoaderProbe::onPoke)
            .Field("onValue", &LoaderProbe::onValue)
            .Method("Poke", &LoaderProbe::Poke)
            .Method("SetValue", &LoaderProbe::SetValue);
    }
};

// A run with the game's types and a content folder of its own, written on the fly.
class ContentFixture {
public:
    ContentFixture() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("simmer-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_ / "scenes");
        RegisterGameTypes();
        TypeRegistry::Register<LoaderProbe>();
    }
    ~ContentFixture() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }

    void Write(const std::string& relative, const std::string& text) {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Indexes what has been written so far.
    void Index() {
        AssetDatabase::SetContentRoot(root_);
        ContentLoader::InstallSceneSource();
    }
    const std::filesystem::path& Root() const { return root_; }

    testing::TestRun run;

private:
    std::filesystem::path root_;
};

}  // namespace simmer::content_test
