/*
 * Starts a real JVM inside the test process and checks that calls made through JavaBridge and
 * TradPlusAd arrive in Java host classes. Engine code makes the calls; the host classes note them
 * in static fields, which JavaHost reads back with plain JNI, so a fault in the bridge cannot hide
 * itself. Those fields live as long as the JVM, which the tests share, so a fresh JavaHost resets
 * the records before each test. The fixture then attaches a log sink and hands the JVM to the
 * bridge before the test body runs.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/JavaBridge.h"
#include "engine/testing/TestRun.h"
#include "game/framework/TradPlusAd.h"

#if defined(__SANITIZE_ADDRESS__)
// The JVM takes SIGSEGV for its own null checks and safepoints, and keeps its
// allocations until the process ends; our own code stays under both checks.
extern "C" const char* __asan_default_options() { return "handle_segv=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }
#endif

namespace simmer {
namespace {

// One JVM for the whole process: JNI cannot start a second one.
JavaVM* TestVm() {
    // The static initialiser runs once, so a failed start is remembered as null and not tried
    // again; SetUp then fails each test.
    static JavaVM* vm = [] {
        // The options hold bare pointers, so this string has to stay alive until JNI_CreateJavaVM
        // returns.
        std::string classPath = std::string("-Djava.class.path=") + SIMMER_JAVA_CLASSPATH;
        std::array<JavaVMOption, 3> options{};
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");  // the JVM reports JNI misuse
        options[2].optionString = const_cast<char*>("-Xrs");         // leave SIGINT and SIGTERM to ctest
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        // An option the JVM does not know makes the start fail instead of being dropped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        void* env = nullptr;
        return JNI_CreateJavaVM(&created, &env, &args) == JNI_OK ? created : nullptr;
    }();
    return vm;
}

// JNI's FindClass wants slashes between packages: "com.simmer.NoSuchHost" becomes
// "com/simmer/NoSuchHost".
std::string JniName(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

std::string ToString(JNIEnv* env, jobject text) {
    // A null reference becomes visible text, so a comparison with it fails readably instead of
    // passing null to JNI.
    if (text == nullptr) return "<null>";
    const char* chars = env->GetStringUTFChars(static_cast<jstring>(text), nullptr);
    std::string result = chars;
    // The characters belong to the JVM and are invalid after this call, which is why the result is
    // copied first.
    env->ReleaseStringUTFChars(static_cast<jstring>(text), chars);
    return result;
}

// Reads and resets the host classes' records with plain JNI, apart from the bridge.
class JavaHost {
public:
    // Returns early with null members when the JVM or a class is missing. A constructor cannot use
    // ASSERT, so SetUp checks the members and stops the test.
    JavaHost() {
        if (TestVm() == nullptr) return;
        // GetEnv succeeds only on a thread attached to the JVM; JNI_CreateJavaVM attaches the
        // thread that called it.
        EXPECT_EQ(TestVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        entry = env->FindClass(JniName(SIMMER_AD_ENTRY_CLASS).c_str());
        player = env->FindClass(JniName(SIMMER_JAVA_PLAYER_CLASS).c_str());
        EXPECT_FALSE(env->ExceptionCheck());
        if (entry == nullptr || player == nullptr) return;
        // Empty rather than null, so that a test with no calls reads "" and not "<null>".
        SetString("calls", "");
        SetObject("initActivity", "Ljava/lang/Object;", nullptr);
        SetObject("initIdentifiers", "[Ljava/lang/String;", nullptr);
        // Undoes what HostExceptionIsClearedAndLogged sets, which would otherwise reach the tests
        // after it.
        SetObject("failWith", "Ljava/lang/String;", nullptr);
    }
    ~JavaHost() {
        if (env == nullptr) return;
        env->DeleteLocalRef(entry);
        env->DeleteLocalRef(player);
    }

    // The signature must match the field's declared type, as in "[Ljava/lang/String;" for a string
    // array, or the ID lookup fails and leaves an exception pending. The result is a local
    // reference, null when the field is null.
    jobject Object(jclass owner, const char* field, const char* signature) {
        return env->GetStaticObjectField(owner, env->GetStaticFieldID(owner, field, signature));
    }
    void SetObject(const char* field, const char* signature, jobject value) {
        env->SetStaticObjectField(entry, env->GetStaticFieldID(entry, field, signature), value);
    }
    void SetString(const char* field, const char* value) {
        jstring text = env->NewStringUTF(value);
        SetObject(field, "Ljava/lang/String;", text);
        // The static field now keeps the string alive, so the local reference can go.
        env->DeleteLocalRef(text);
    }
    std::string Calls() { return ToString(env, Object(entry, "calls", "Ljava/lang/String;")); }
    // Gives an empty vector while the field is null, as it is after the reset, so callers check
    // the size before indexing.
    std::vector<std::string> InitIdentifiers() {
        auto array = static_cast<jobjectArray>(Object(entry, "initIdentifiers", "[Ljava/lang/String;"));
        std::vector<std::string> result;
        if (array == nullptr) return result;
        for (jsize i = 0; i < env->GetArrayLength(array); ++i)
            result.push_back(ToString(env, env->GetObjectArrayElement(array, i)));
        return result;
    }

    JNIEnv* env = nullptr;
    jclass entry = nullptr;
    jclass player = nullptr;
};

class JavaBridgeJvm : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so tests may use the host's members
    // without checking them.
    void SetUp() override {
        ASSERT_NE(TestVm(), nullptr) << "the JVM did not start";
        ASSERT_NE(host.entry, nullptr);
        ASSERT_NE(host.player, nullptr);
        run.engine().AddLogSink(&log);
        JavaBridge::UseVirtualMachine(TestVm());
    }

    // Adds the component and steps the run once; after that the tests expect Init in the host's
    // record.
    void StartAds() {
        run.NewScene().CreateObject("Ads")->AddComponent<TradPlusAd>();
        run.Step();
    }

    // Matches the whole text at Error level, so a changed message or a lower level counts as not
    // logged.
    bool LoggedError(const std::string& text) const {
        return std::any_of(log.lines.begin(), log.lines.end(),
                           [&](const auto& line) { return line.level == LogLevel::Error && line.text == text; });
    }

    // Members are built in this order, so the host's records are reset before the run exists.
    JavaHost host;
    testing::LogCapture log;  // outlives the run, whose teardown may log
    testing::TestRun run{InstallEngineSystems};
};

TEST_F(JavaBridgeJvm, InitReceivesTheActivityAndTheFourIdentifiersInOrder) {
    const std::vector<std::string> expected = {SIMMER_AD_APP_ID, SIMMER_AD_APP_KEY, SIMMER_AD_REWARD_ID,
                                               SIMMER_AD_INTERSTITIAL_ID};
    // Identical identifiers would hide a swap.
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (std::size_t j = i + 1; j < expected.size(); ++j) ASSERT_NE(expected[i], expected[j]) << i << " and " << j;

    StartAds();

    EXPECT_EQ(host.Calls(), "Init");
    jobject activity = host.Object(host.player, "currentActivity", "Ljava/lang/Object;");
    jobject received = host.Object(host.entry, "initActivity", "Ljava/lang/Object;");
    // IsSameObject is true for two nulls, so without this check an activity that was never set
    // would pass.
    ASSERT_NE(activity, nullptr);
    EXPECT_TRUE(host.env->IsSameObject(activity, received));
    const std::vector<std::string> identifiers = host.InitIdentifiers();
    ASSERT_EQ(identifiers.size(), expected.size());
    // The values are the publisher's: compare without printing them.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(identifiers[i] == expected[i]) << "identifier " << i;
}

// The second component sits in another scene of the same run, so "Init,Init" would show that the
// set-up is kept per component or per scene.
TEST_F(JavaBridgeJvm, InitIsMadeOnceByTheFirstAdsComponent) {
    StartAds();
    run.NewScene("Second").CreateObject("MoreAds")->AddComponent<TradPlusAd>();
    run.Step();
    EXPECT_EQ(host.Calls(), "Init");
}

TEST_F(JavaBridgeJvm, ShowRewardAndShowInterstitialReachTheHost) {
    StartAds();
    TradPlusAd::ShowVideo();
    TradPlusAd::ShowInterstitialAd();
    TradPlusAd::ShowVideo();
    EXPECT_EQ(host.Calls(), "Init,ShowReward,ShowInterstitial,ShowReward");
}

// StartAds is left out on purpose: both requests must log an error and leave the host's record
// empty.
TEST_F(JavaBridgeJvm, RequestBeforeInitialisationReachesNothing) {
    run.ExpectError("TradPlusAd: ShowVideo requested before the advertising bridge was initialised");
    run.ExpectError("TradPlusAd: ShowInterstitialAd requested before the advertising bridge was initialised");
    TradPlusAd::ShowVideo();
    TradPlusAd::ShowInterstitialAd();
    EXPECT_EQ(host.Calls(), "");
    EXPECT_TRUE(LoggedError("TradPlusAd: ShowVideo requested before the advertising bridge was initialised"));
    EXPECT_TRUE(LoggedError("TradPlusAd: ShowInterstitialAd requested before the advertising bridge was initialised"));
}

TEST_F(JavaBridgeJvm, HostExceptionIsClearedAndLogged) {
    StartAds();
    // Set after StartAds, so that Init has already run without it.
    host.SetString("failWith", "no fill");
    const std::string error = std::string("Java bridge: calling ") + SIMMER_AD_ENTRY_CLASS +
                              ".ShowReward threw java.lang.IllegalStateException: no fill";
    run.ExpectError(error);

    TradPlusAd::ShowVideo();

    EXPECT_TRUE(LoggedError(error));
    EXPECT_FALSE(host.env->ExceptionCheck());
    // The bridge goes on working after the exception.
    TradPlusAd::ShowInterstitialAd();
    // ShowReward is in the record although it threw, so the host notes a call before throwing.
    EXPECT_EQ(host.Calls(), "Init,ShowReward,ShowInterstitial");
}

TEST_F(JavaBridgeJvm, MissingClassIsLoggedAndLeavesNoPendingException) {
    const std::string error =
        "Java bridge: finding class com.simmer.NoSuchHost threw java.lang.NoClassDefFoundError: com/simmer/NoSuchHost";
    run.ExpectError(error);
    run.ExpectError("Java bridge: no class to call ShowReward on");

    JavaBridge::ClassHandle missing = JavaBridge::FindClass("com.simmer.NoSuchHost");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(LoggedError(error));
    EXPECT_FALSE(host.env->ExceptionCheck());
    // An empty handle must give an error in the log, not a JNI call on a null class.
    JavaBridge::CallStatic(missing, "ShowReward");
    EXPECT_TRUE(LoggedError("Java bridge: no class to call ShowReward on"));

    JavaBridge::ClassHandle entry = JavaBridge::FindClass(SIMMER_AD_ENTRY_CLASS);
    ASSERT_TRUE(entry);
    JavaBridge::CallStatic(entry, "ShowReward");
    // Without StartAds there is no Init in the record, only the call made through the valid
    // handle.
    EXPECT_EQ(host.Calls(), "ShowReward");
}

TEST_F(JavaBridgeJvm, MissingFieldIsLoggedAndReadsAsNull) {
    JavaBridge::ClassHandle player = JavaBridge::FindClass(SIMMER_JAVA_PLAYER_CLASS);
    ASSERT_TRUE(player);
    // NoSuchFieldException is what Java reflection throws; JNI's own GetStaticFieldID raises
    // NoSuchFieldError, so this text depends on how the bridge looks fields up.
    const std::string error = std::string("Java bridge: reading ") + SIMMER_JAVA_PLAYER_CLASS +
                              ".noSuchActivity threw java.lang.NoSuchFieldException: noSuchActivity";
    run.ExpectError(error);
    EXPECT_FALSE(JavaBridge::GetStaticObject(player, "noSuchActivity"));
    EXPECT_TRUE(LoggedError(error));
    EXPECT_FALSE(host.env->ExceptionCheck());
    // A good field on the same class must still be readable after the failed lookup.
    EXPECT_TRUE(JavaBridge::GetStaticObject(player, "currentActivity"));
}

TEST_F(JavaBridgeJvm, CallWithArgumentsNoMethodTakesIsAnErrorAndCallsNothing) {
    JavaBridge::ClassHandle entry = JavaBridge::FindClass(SIMMER_AD_ENTRY_CLASS);
    ASSERT_TRUE(entry);
    const std::string error = std::string("Java bridge: ") + SIMMER_AD_ENTRY_CLASS +
                              " has no public static void method ShowReward taking these 1 arguments";
    run.ExpectError(error);
    JavaBridge::CallStatic(entry, "ShowReward", {std::string("extra")});
    // An object where Init wants a string does not fit it.
    const std::string initError = std::string("Java bridge: ") + SIMMER_AD_ENTRY_CLASS +
                                  " has no public static void method Init taking these 5 arguments";
    run.ExpectError(initError);
    JavaBridge::ObjectHandle activity = JavaBridge::CurrentActivity();
    ASSERT_TRUE(activity);
    // Five arguments are the right number, the activity and four identifiers, but the second is an
    // object, so matching by count alone would wrongly accept the call.
    JavaBridge::CallStatic(entry, "Init", {activity, activity, std::string("b"), std::string("c"), std::string("d")});
    EXPECT_TRUE(LoggedError(error));
    EXPECT_TRUE(LoggedError(initError));
    EXPECT_EQ(host.Calls(), "");
}

}  // namespace
}  // namespace simmer
