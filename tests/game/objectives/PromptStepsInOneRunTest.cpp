// The shipped steps that throw prompts, played one after the other in one run, answering
// whichever prompt each zone shows: nothing of the first step may get in the second's way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/ScriptCommand.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/VirtualPhone.h"
#include "engine/testing/TestRun.h"
#include "game/GameTypes.h"

namespace simmer {
namespace {

// The player's run from the title, with its phone, played by scripts a few lines at a time
// as the player plays them.
struct PlayedRun {
    testing::TestRun run{InstallEngineSystems};
    VirtualPhone phone;

    PlayedRun() {
        RegisterGameTypes();
        AssetDatabase::SetContentRoot(SIMMER_CONTENT_DIR);
        ContentLoader::InstallSceneSource();
        run.engine().LoadSceneNow("Persistent");
    }

    // Plays the lines to their end; false, with the failure, if one fails.
    ::testing::AssertionResult Play(const std::string& lines, int frameLimit = 60 * 30) {
        std::vector<ScriptCommand> commands;
        std::string error;
        if (!ScriptCommand::ParseScript(lines, "step.script", commands, error)) {
            return ::testing::AssertionFailure() << error;
        }
        ScriptRunner runner("step.script", std::move(commands), phone,
                            [](const std::string&, std::string&) { return true; });
        run.engine().AddLogSink(&runner);
        for (int frame = 0; frame < frameLimit; ++frame) {
            runner.BeforeFrame();
            if (runner.Done()) break;
            phone.Update(1.0f / 60);
            run.Step();
            runner.AfterFrame();
        }
        run.engine().RemoveLogSink(&runner);
        if (runner.Failed()) return ::testing::AssertionFailure() << runner.Failure();
        if (!runner.Done()) return ::testing::AssertionFailure() << "not done within " << frameLimit << " frames";
        return ::testing::AssertionSuccess();
    }

    // Waits for the next prompt in any zone and answers it at once, as it asks.
    ::testing::AssertionResult AnswerPrompt() {
        if (auto waited = Play("wait-on Canvas/Zones/*/* 8\nwait 0.2"); !waited) return waited;
        struct Answer {
            const char* prompt;
            const char* lines;
        };
        const Answer answers[] = {
            {"Canvas/Zones/Right/PromptFlip", "tilt 0 -0.3 -0.95\nwait-log \"Success\" 2\ntilt 0 -1 0"},
            {"Canvas/Zones/Left/PromptButton", "tap-on Canvas/Zones/Left/PromptButton/Button\nwait-log \"Success\" 2"},
            {"Canvas/Zones/Left/PromptDial",
             "tap-on Canvas/Zones/Left/PromptDial/Stop\nwait-log \"Prompt rating: Perfect\" 2"},
            {"Canvas/Zones/Middle/PromptTrack",
             "swipe-on Canvas/Zones/Middle/PromptTrack/Area right\nwait-log \"Prompt rating: Perfect\" 2"},
        };
        for (const Answer& answer : answers) {
            const SceneObject* shown = ScriptRunner::FindLive(answer.prompt);
            if (shown && shown->ActiveInHierarchy()) return Play(answer.lines);
        }
        return ::testing::AssertionFailure() << "a prompt no answer knows";
    }

    // From the map to the step at `stop`, the step with every prompt answered well (three
    // stars), the dish served, and back on the map.
    void PlayStep(const std::string& step, const std::string& stop, const std::string& overview) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(Play("wait 1.2\ntap-on Stops/" + stop + "\nwait-log \"Selected stage: " + overview +
                         "\" 25\nwait 0.3\ntap-on Hud/StagePanel/Go\nwait-log \"Selected stage: " + step +
                         "\" 20\nwait 0.3\ntap-on OverviewCanvas/Start\nwait-log \"Loading scene " + step + "\" 10"));
        if (step == "MaisBoil") {
            ASSERT_TRUE(
                Play("wait-log \"HeatUp - Start\" 5\nwait 1\n"
                     "drag Canvas/Equipment/Knob/Handle Canvas/Equipment/Knob/High"));
            for (int i = 0; i < 3; ++i) ASSERT_TRUE(AnswerPrompt()) << "prompt " << i + 1;
        } else {
            ASSERT_TRUE(Play("wait-log \"Fish1 - Start\" 5\nwait 1\ndrag Canvas/Fish Canvas/Grill"));
            for (int i = 0; i < 2; ++i) ASSERT_TRUE(AnswerPrompt()) << "fish prompt " << i + 1;
            ASSERT_TRUE(Play("wait-on Canvas/Squid 6\nwait 0.5\ndrag Canvas/Squid Canvas/Grill"));
            for (int i = 0; i < 2; ++i) ASSERT_TRUE(AnswerPrompt()) << "squid prompt " << i + 1;
        }
        const std::string unloaded = "wait-log \"Scene unloaded: " + step + "\" 10\n";
        ASSERT_TRUE(Play("wait-log \"Rating: 3\" 5\nwait 1\ntap-on ResultCanvas/Result/Continue\n" + unloaded +
                         "wait 2.5\ntap-on OverviewCanvas/Finish\nwait-log \"Average: 3\" 10\nwait 1.5\n"
                         "tap-on CompletedCanvas/Continue\nwait-log \"Loading scene WorldMap\" 10\n"
                         "wait-log \"Scene unloaded: DishCompleted\" 10"));
    }
};

// Over the map from one to the other, as a player would: the second step's prompts come
// and are heard as in the first.
TEST(PromptSteps, TheBoiledCornAndTheGrilledFishPlayWellInOneRunInEitherOrder) {
    struct Step {
        const char* scene;
        const char* stop;
        const char* overview;
    };
    const Step corn{"MaisBoil", "Bukid", "MaisOverview"};
    const Step fish{"InihawGrill", "Pier", "InihawOverview"};
    for (const auto& [first, second] : {std::pair{corn, fish}, std::pair{fish, corn}}) {
        SCOPED_TRACE(std::string(first.scene) + " then " + second.scene);
        PlayedRun played;
        ASSERT_TRUE(played.Play("wait-log \"Loading scene WorldMap\" 15\nwait-log \"Scene unloaded: Title\" 5"));
        played.PlayStep(first.scene, first.stop, first.overview);
        played.PlayStep(second.scene, second.stop, second.overview);
        EXPECT_EQ(played.run.CountLogged("Rating: 3"), 2u);
        EXPECT_EQ(played.run.ErrorLines(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace simmer
