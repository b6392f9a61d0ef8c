#pragma once

#include <filesystem>
#include <fstream>
#include <span>
#include <unistd.h>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/DataTypes.h"
#include "engine/data/EnumName.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/events/Event.h"
#include "engine/testing/TestRun.h"

namespace simmer::content_test {

// An enum read by name.
enum class ProbeMode { Still, Slow, Fast };
constexpr EnumName<ProbeMode> kProbeModeNames[] = {
    {"Still", ProbeMode::Still}, {"Slow", ProbeMode::Slow}, {"Fast", ProbeMode::Fast}};
// The parameter's value is not used; its type selects this table among the overloads for other
// enums.
inline std::span<const EnumName<ProbeMode>> EnumNamesOf(ProbeMode) { return kProbeModeNames; }

// Two asset classes, for references to assets and assets of the wrong class.
class ProbeRecord : public Asset {
public:
    std::string title;
    static void Describe(TypeBuilder<ProbeRecord>& type) { type.Field("title", &ProbeRecord::title); }
};
class SpareRecord : public Asset {
public:
    // It has no fields, because it serves as the asset of the wrong class where a ProbeRecord is
    // wanted.
    static void Describe(TypeBuilder<SpareRecord>&) {}
};

// A component with a field of every kind the loader reads.
class LoaderProbe : public Component {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    ProbeMode mode = ProbeMode::Still;
    Vec2 offset;
    Color tint;
    Ref<SceneObject> target;
    Ref<LoaderProbe> other;
    ProbeRecord* record = nullptr;
    std::vector<int> list;
    Event<> onPoke;
    Event<int> onValue;
    Event<LoaderProbe*> onProbe;  // passes a component

    int pokes = 0;
    int lastValue = 0;
    void Poke() { ++pokes; }
    void SetValue(int value) { lastValue = value; }
    LoaderProbe* heard = nullptr;
    void Hear(LoaderProbe* probe) { heard = probe; }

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
            .Field("record", &LoaderProbe::record)
            .Field("list", &LoaderProbe::list)
            .Field("onPoke", &LoaderProbe::onPoke)
            .Field("onValue", &LoaderProbe::onValue)
            .Field("onProbe", &LoaderProbe::onProbe)
            .Method("Poke", &LoaderProbe::Poke)
            .Method("Hear", &LoaderProbe::Hear)
            .Method("SetValue", &LoaderProbe::SetValue);
    }
};

// A card's pieces, for scenes and templates built of several classes: its
// frame, its paint, its label and a switch that raises an event when clicked.
class Frame : public Component {
public:
    Vec2 size;
    static void Describe(TypeBuilder<Frame>& type) {
        type.Field("size", &Frame::size).FormerName("dimensions", "size");
    }
};

// A described base class that cannot be made itself.
class Paint : public Component {
public:
    Color color;
    virtual bool Covers() const = 0;
    static void Describe(TypeBuilder<Paint>& type) { type.Field("color", &Paint::color); }
};

// A paint with an authored field named "type", the word that once named a component's class.
class Swatch : public Paint {
public:
    enum class Type { Plain, Filled };
    Type type = Type::Plain;
    float fill = 1;
    bool Covers() const override { return type == Type::Plain || fill >= 1; }
    static void Describe(TypeBuilder<Swatch>& type) {
        type.Base<Paint>().Field("type", &Swatch::type).Field("fill", &Swatch::fill);
    }
};
constexpr EnumName<Swatch::Type> kSwatchTypeNames[] = {{"Plain", Swatch::Type::Plain},
                                                       {"Filled", Swatch::Type::Filled}};
inline std::span<const EnumName<Swatch::Type>> EnumNamesOf(Swatch::Type) { return kSwatchTypeNames; }

class Label : public Component {
public:
    std::string text;
    int fontSize = 40;
    static void Describe(TypeBuilder<Label>& type) {
        type.Field("text", &Label::text).Field("fontSize", &Label::fontSize);
    }
};

class Switch : public Component {
public:
    Ref<Paint> targetPaint;
    Event<> onClick;
    void Click() { onClick.Invoke(); }
    static void Describe(TypeBuilder<Switch>& type) {
        type.Field("targetPaint", &Switch::targetPaint)
            .Field("onClick", &Switch::onClick)
            .Method("Click", &Switch::Click);
    }
};

// The core's and the data layer's types, which a data test needs and no more.
inline void RegisterDataLayerTypes() {
    RegisterCoreTypes();
    RegisterDataTypes();
}

// A run with the data layer's types (or the ones `registerTypes` describes),
// the probes above, and a content folder of its own, written on the fly.
class ContentFixture {
public:
    explicit ContentFixture(void (*registerTypes)() = RegisterDataLayerTypes,
                            std::initializer_list<testing::FrameSystem> systems = {})
        : run(testing::TestRun::DefaultOptions(), systems) {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("simmer-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_ / "scenes");
        registerTypes();
        TypeRegistry::DefineLayer(6, "Shelf");
        TypeRegistry::Register<LoaderProbe>();
        TypeRegistry::Register<ProbeRecord>();
        TypeRegistry::Register<SpareRecord>();
        TypeRegistry::Register<Frame>();
        TypeRegistry::Register<Paint>();
        TypeRegistry::Register<Swatch>();
        TypeRegistry::Register<Label>();
        TypeRegistry::Register<Switch>();
    }
    ~ContentFixture() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }

    void Write(const std::string& relative, const std::string& text) {
        auto path = root_ / relative;
        // Parent folders are made as needed, so tests can write to any relative path.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before Index looks for it.
        std::ofstream(path) << text;
    }
    // Indexes what has been written so far.
    void Index() {
        AssetDatabase::SetContentRoot(root_);
        ContentLoader::InstallSceneSource();
    }
    const std::filesystem::path& Root() const { return root_; }

    // Declared before the path, so the run exists before the constructor body registers any types,
    // and it outlives the removal of the folder.
    testing::TestRun run;

private:
    std::filesystem::path root_;
};

}  // namespace simmer::content_test
