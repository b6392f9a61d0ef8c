#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/EngineSystems.h"
#include "engine/testing/TestRun.h"
#include "game/framework/TradPlusAd.h"

namespace simmer {
namespace {

// With no Java VM (the desktop) the requests are quiet once initialised: the
// result screen makes them on every replay and must not log errors.
TEST(TradPlusAd, OnTheDesktopRequestsAfterStartDoNothingQuietly) {
    testing::TestRun run{InstallEngineSystems};  // fails on any error line
    run.NewScene().CreateObject("Ads")->AddComponent<TradPlusAd>();
    run.Step();
    TradPlusAd::ShowVideo();
    TradPlusAd::ShowInterstitialAd();
    EXPECT_EQ(run.CountLogged("Java bridge: no Java VM on this platform, Java calls do nothing"), 1u);
}

TEST(TradPlusAd, RequestBeforeStartIsAnErrorNamingTheRequest) {
    testing::TestRun run{InstallEngineSystems};
    run.ExpectError("TradPlusAd: ShowInterstitialAd requested before the advertising bridge was initialised");
    TradPlusAd::ShowInterstitialAd();
    EXPECT_TRUE(run.Logged("TradPlusAd: ShowInterstitialAd requested before the advertising bridge was initialised"));
}

}  // namespace
}  // namespace simmer
