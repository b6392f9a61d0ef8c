#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

// A component whose authored values can be wrong in two ways; it logs its own calls so that
// the report's moment shows among them.
class FaultProbe : public Component {
public:
    bool ok = false;
    std::vector<std::string> Faults() const {
        if (ok) return {};
        return {"Nothing to stir", "No pot to stir in"};
    }
    void OnCreate() override { Log::Info("{0} created", Name()); }
    void Start() override { Log::Info("{0} started", Name()); }
};

// One class for each moment a description can name.
class StartFaultProbe : public FaultProbe {
public:
    static void Describe(TypeBuilder<StartFaultProbe>& type) { type.Faults(&FaultProbe::Faults); }
};
class CreateFaultProbe : public FaultProbe {
public:
    static void Describe(TypeBuilder<CreateFaultProbe>& type) {
        type.Faults(&FaultProbe::Faults, FaultReport::OnCreate);
    }
};
class OwnFaultProbe : public FaultProbe {
public:
    static void Describe(TypeBuilder<OwnFaultProbe>& type) {
        type.Faults(&FaultProbe::Faults, FaultReport::ByTheClass);
    }
};

const std::vector<std::string> kFaults{"Spoon: Nothing to stir", "Spoon: No pot to stir in"};

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The engine reports a described class's faults itself, once, under the object's name, at the
// moment its description names; a class without faults, or one that reports them itself, gets none.
TEST(AuthoredFaults, TheEngineReportsThemOnceAtTheMomentTheClassNames) {
    struct Case {
        const char* what;
        std::function<FaultProbe*(SceneObject&)> add;
        bool ok;
        std::vector<std::string> onAdding;    // lines logged as the component is added
        std::vector<std::string> firstFrame;  // lines logged by the first frame
    };
    const Case cases[] = {
        {"as it starts",
         [](SceneObject& o) { return o.AddComponent<StartFaultProbe>(); },
         false,
         {"Spoon created"},
         Join({kFaults, {"Spoon started"}})},
        {"after its creation call",
         [](SceneObject& o) { return o.AddComponent<CreateFaultProbe>(); },
         false,
         Join({{"Spoon created"}, kFaults}),
         {"Spoon started"}},
        {"a class that reports them itself",
         [](SceneObject& o) { return o.AddComponent<OwnFaultProbe>(); },
         false,
         {"Spoon created"},
         {"Spoon started"}},
        {"nothing wrong",
         [](SceneObject& o) { return o.AddComponent<StartFaultProbe>(); },
         true,
         {"Spoon created"},
         {"Spoon started"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TestRun run;
        RegisterCoreTypes();
        RegisterDataTypes();
        TypeRegistry::Register<StartFaultProbe>();
        TypeRegistry::Register<CreateFaultProbe>();
        TypeRegistry::Register<OwnFaultProbe>();
        for (const std::string& fault : kFaults) run.ExpectError(fault);
        Scene& scene = run.NewScene();
        SceneObject* spoon = scene.CreateObject("Spoon");
        // The faults are read as they are reported: a value set before then counts.
        spoon->SetActive(false);
        FaultProbe* probe = c.add(*spoon);
        probe->ok = c.ok;
        EXPECT_TRUE(run.Lines().empty());  // an inactive object's component is not created yet

        spoon->SetActive(true);
        EXPECT_EQ(run.LinesSince(0), c.onAdding);
        const std::size_t added = run.LineCount();
        run.Step();
        EXPECT_EQ(run.LinesSince(added), c.firstFrame);

        // Switched off and on again, it is neither created nor started again: no second report.
        const std::size_t before = run.LineCount();
        spoon->SetActive(false);
        spoon->SetActive(true);
        run.Step(2);
        EXPECT_TRUE(run.LinesSince(before).empty());
    }
}

}  // namespace
}  // namespace simmer
