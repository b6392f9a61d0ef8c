#include <gtest/gtest.h>

#include "engine/platform/EngineSystems.h"
#include "engine/platform/JavaBridge.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

constexpr const char* kNoVm = "Java bridge: no Java VM on this platform, Java calls do nothing";

TEST(JavaBridge, WithoutAVmEveryCallDoesNothingAndTheFirstSaysSoOnce) {
    for (int runIndex = 0; runIndex < 2; ++runIndex) {
        SCOPED_TRACE(runIndex);
        testing::TestRun run{InstallEngineSystems};  // fails on any error line
        EXPECT_FALSE(JavaBridge::Connected());
        JavaBridge::ClassHandle type = JavaBridge::FindClass("com.simmer.Anything");
        EXPECT_FALSE(type);
        EXPECT_FALSE(JavaBridge::GetStaticObject(type, "field"));
        EXPECT_FALSE(JavaBridge::CurrentActivity());
        JavaBridge::CallStatic(type, "Method", {std::string("text"), JavaBridge::ObjectHandle()});
        // Each run says so once: the notice belongs to the run, like the VM.
        EXPECT_EQ(run.CountLogged(kNoVm), 1u);
        EXPECT_EQ(run.LineCount(), 1u);
    }
}

}  // namespace
}  // namespace simmer
