// Loading a scene whose objects name each other by path, over a sweep of scene
// sizes: half the objects sit in panels under one canvas (so one object has
// thousands of children), half in small groups at the root (so the scene has
// thousands of roots), and every object names another, near or far
// ("Canvas/Panel12/NextButton", "Group40/Check", "Group41").
//
// Goal: resolving the references is linear in the number of objects, so
// that loading with them grows with the scene no faster than loading without
// them. The baseline is the same file with each path held in a plain text
// field instead (the same bytes, the same parsed file, the same objects),
// measured in the same run: loading slows per object as the scene outgrows
// the caches (the parsed file alone is tens of megabytes at 16,000) with or
// without references. At every size up to 16,000, the time per object's
// growth from 1,000 with references is at most 1.25 times that without (a
// search of the siblings per reference, as before, made it 2.5 times at
// 16,000). The growth of both is printed. The two loads of each size take
// turns, many times over, and the medians are compared.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Goals.h"
#include "Process.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/EngineTypes.h"

namespace {

using simmer::bench::ErrorSink;

using namespace simmer;
using bench::Bound;

constexpr int kSizes[] = {1000, 2000, 4000, 8000, 16000};

bool anyErrors = false;

// Names other objects, or holds the same paths as text.
class Pointer : public Component {
public:
    std::vector<Ref<SceneObject>> targets;
    std::vector<std::string> notes;
    static void Describe(TypeBuilder<Pointer>& type) {
        type.Field("targets", &Pointer::targets).Field("notes", &Pointer::notes);
    }
};

std::string PointerTo(const std::string& near, const std::string& far, bool references) {
    return std::string(R"({ "class": "Pointer", ")") + (references ? "targets" : "notes") + R"(": [ ")" + near +
           R"(", ")" + far + R"(" ] })";
}

// Panels of three objects under "Canvas", groups of two at the root.
std::string GeneratedScene(int count, bool references) {
    const int panels = count / 6;
    const int groups = (count - 1 - panels * 3) / 2;
    std::string text = R"({ "objects": [ { "name": "Canvas", "components": [ { "class": "Canvas" } ], "children": [)";
    for (int i = 0; i < panels; ++i) {
        const std::string panel = "Panel" + std::to_string(i);
        const std::string next = "Panel" + std::to_string((i + 1) % panels);
        if (i) text += ",";
        text += R"({ "name": ")" + panel + R"(", "components": [ { "class": "UiRect" }, { "class": "CanvasGroup" }, )" +
                PointerTo("Canvas/" + panel + "/Title", "Canvas/" + next, references) + R"( ],
          "children": [
            { "name": "Title", "components": [ { "class": "UiRect" }, { "class": "Image" }, )" +
                PointerTo("Canvas/" + panel, "Group" + std::to_string(i), references) + R"( ] },
            { "name": "NextButton", "components": [ { "class": "UiRect" }, { "class": "Image" }, { "class": "Button" }, )" +
                PointerTo("Canvas/" + panel + "/NextButton", "Canvas/" + next + "/NextButton", references) + R"( ] } ] })";
    }
    text += "] }";
    for (int i = 0; i < groups; ++i) {
        const std::string group = "Group" + std::to_string(i);
        const std::string next = "Group" + std::to_string((i + 1) % groups);
        text += R"(, { "name": ")" + group + R"(", "components": [ { "class": "UiRect" }, { "class": "Toggle" }, )" +
                PointerTo(group + "/Check", next, references) + R"( ],
          "children": [ { "name": "Check", "components": [ { "class": "UiRect" }, { "class": "Image" }, )" +
                PointerTo(group, next + "/Check", references) + R"( ] } ] })";
    }
    return text + " ] }";
}

// Seconds to load `text` into a scene that never goes live: only the loading is timed.
double LoadOnce(const std::string& text, const ErrorSink& sink) {
    Scene scene("Bench", -1);
    const auto start = std::chrono::steady_clock::now();
    ContentLoader::LoadSceneText(text, "bench.scene.json", scene);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!sink.errors.empty() && !anyErrors) {
        anyErrors = true;
        std::fprintf(stderr, "the scene logged an error: %s\n", sink.errors.front().c_str());
    }
    return seconds;
}

struct Medians {
    double with = 0;     // seconds to load with references
    double without = 0;  // with the same paths as text
};

// The two loads take turns, so that a machine busy with other work slows both alike.
Medians Measure(int size, const ErrorSink& sink) {
    const std::string with = GeneratedScene(size, true);
    const std::string without = GeneratedScene(size, false);
    LoadOnce(with, sink);
    LoadOnce(without, sink);
    const int repetitions = std::max(9, 40000 / size);
    std::vector<double> withTimes, withoutTimes;
    for (int r = 0; r < repetitions; ++r) {
        withTimes.push_back(LoadOnce(with, sink));
        withoutTimes.push_back(LoadOnce(without, sink));
    }
    return {bench::Median(withTimes), bench::Median(withoutTimes)};
}

}  // namespace

int main() {
    ErrorSink sink;
    Engine engine;
    engine.AddLogSink(&sink);
    RegisterEngineTypes();
    TypeRegistry::Register<Pointer>();
    std::vector<Medians> medians;
    for (int size : kSizes) medians.push_back(Measure(size, sink));
    engine.RemoveLogSink(&sink);
    if (anyErrors) return 1;
    const double firstWith = medians[0].with / kSizes[0];
    const double firstWithout = medians[0].without / kSizes[0];
    std::printf("%d objects: %.3g ms with references, %.3g ms with the same paths as text\n", kSizes[0],
                medians[0].with * 1e3, medians[0].without * 1e3);
    for (std::size_t i = 1; i < std::size(kSizes); ++i) {
        const int size = kSizes[i];
        // How much slower per object loading is here than at the smallest size.
        const double growthWith = medians[i].with / size / firstWith;
        const double growthWithout = medians[i].without / size / firstWithout;
        std::printf("%d objects: %.3g ms with references, %.3g ms with the same paths as text; "
                    "per object %.3g and %.3g times the time at %d\n",
                    size, medians[i].with * 1e3, medians[i].without * 1e3, growthWith, growthWithout, kSizes[0]);
        bench::ReportGoal({"scene load with references, growth per object from " + std::to_string(kSizes[0]) +
                               " to " + std::to_string(size) + " / the same without references",
                           "at most 1.25 times", 1.25, Bound::AtMost, "x"},
                          growthWith / growthWithout);
    }
    return 0;
}
