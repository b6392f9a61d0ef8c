/*
 * Forwards advertising requests to a Java class through the bridge. The first component to start
 * looks the class up, keeps its handle in state shared by the run and calls Init with the current
 * activity and the identifiers; later starts return at once. Both show calls go through Request,
 * which logs an error and calls nothing if no component has started yet.
 */
#include "game/framework/TradPlusAd.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

#if !defined(SIMMER_AD_APP_ID) || !defined(SIMMER_AD_APP_KEY) || !defined(SIMMER_AD_REWARD_ID) || \
    !defined(SIMMER_AD_INTERSTITIAL_ID) || !defined(SIMMER_AD_ENTRY_CLASS)
#error "The advertising identifiers and the entry class name are build settings (SIMMER_AD_*)"
#endif

namespace simmer {

RunLocal<TradPlusAd::ClassWide> TradPlusAd::classWide;

TradPlusAd::ClassWide::ClassWide()
    : appId(SIMMER_AD_APP_ID),
      appKey(SIMMER_AD_APP_KEY),
      rewardId(SIMMER_AD_REWARD_ID),
      InterstitiaId(SIMMER_AD_INTERSTITIAL_ID) {}

void TradPlusAd::Describe(TypeBuilder<TradPlusAd>& type) {}

void TradPlusAd::Start() {
    ClassWide& ads = *classWide;
    // The first one to start sets the bridge up for the whole run.
    if (ads.initialised) return;
    ads.initialised = true;
    JavaBridge::ObjectHandle activity = JavaBridge::CurrentActivity();
    ads._tradPluseUtilsClass = JavaBridge::FindClass(SIMMER_AD_ENTRY_CLASS);
    JavaBridge::CallStatic(ads._tradPluseUtilsClass, "Init",
                           {activity, ads.appId, ads.appKey, ads.rewardId, ads.InterstitiaId});
}

void TradPlusAd::ShowVideo() { Request("ShowVideo", "ShowReward"); }

void TradPlusAd::ShowInterstitialAd() { Request("ShowInterstitialAd", "ShowInterstitial"); }

// The first name appears only in the error message and the second is the Java method called:
// ShowVideo is logged as ShowVideo but calls ShowReward.
void TradPlusAd::Request(const char* operation, const char* javaMethod) {
    const ClassWide& ads = *classWide;
    if (!ads.initialised) {
        Log::Error("TradPlusAd: {0} requested before the advertising bridge was initialised", operation);
        return;
    }
    JavaBridge::CallStatic(ads._tradPluseUtilsClass, javaMethod);
}

}  // namespace simmer
