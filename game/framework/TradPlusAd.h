#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/JavaBridge.h"

namespace simmer {

// The game's side of the host application's advertising: initialises the
// host's advertising entry class before its first frame, then asks it to show
// a rewarded video or an interstitial. Requests are fire-and-forget.
class TradPlusAd : public Component {
public:
    static void Describe(TypeBuilder<TradPlusAd>& type);

    void Start() override;

    static void ShowVideo();
    static void ShowInterstitialAd();

private:
    // The identifiers come from the build's settings, never from the code.
    struct ClassWide {
        ClassWide();
        std::string appId;
        std::string appKey;
        std::string rewardId;
        std::string InterstitiaId;
        JavaBridge::ClassHandle _tradPluseUtilsClass;
        bool initialised = false;
    };
    static RunLocal<ClassWide> classWide;

    static void Request(const char* operation, const char* javaMethod);
};

}  // namespace simmer
