/*
 * Passes the public Java calls on to a per-run JavaBridgeJni, or answers with empty results when
 * there is none. The calls get it from Backend, which on Android tries once to pick up the
 * platform's VM. CurrentActivity builds on FindClass and GetStaticObject, while Connected only
 * looks at the state and starts no search.
 */
#include "engine/platform/JavaBridge.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/JavaBridgeJni.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

#ifndef SIMMER_JAVA_PLAYER_CLASS
#error "SIMMER_JAVA_PLAYER_CLASS (the qualified name of the engine's Java player class) is a build setting"
#endif

namespace simmer {

namespace {

struct BridgeState {
    std::unique_ptr<JavaBridgeJni> jni;
    JavaBridge::ClassHandle playerClass;
    bool absenceTold = false;
#ifdef __ANDROID__
    bool platformVmTried = false;
#endif
};

// Per run, so that a test's VM or a told absence never reaches the next run.
RunLocal<BridgeState> state;

JavaBridgeJni* Backend() {
    BridgeState& bridge = *state;
#ifdef __ANDROID__
    if (!bridge.jni && !bridge.platformVmTried) {
        // Marked before the attempt, so a failure is not repeated on every call.
        bridge.platformVmTried = true;
        JavaVM* vm = nullptr;
        if (auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); env != nullptr && env->GetJavaVM(&vm) == JNI_OK) {
            bridge.jni = std::make_unique<JavaBridgeJni>(vm);
        }
    }
#endif
    if (!bridge.jni && !bridge.absenceTold) {
        bridge.absenceTold = true;
        Log::Info("Java bridge: no Java VM on this platform, Java calls do nothing");
    }
    return bridge.jni.get();
}

}  // namespace

const std::string& JavaBridge::ClassHandle::Name() const {
    // Name returns a reference, so an empty handle needs a string that outlives the call.
    static const std::string none;
    return entry_ ? entry_->name : none;
}

JavaBridge::ClassHandle JavaBridge::FindClass(std::string_view qualifiedName) {
    JavaBridgeJni* jni = Backend();
    return jni ? jni->FindClass(qualifiedName) : ClassHandle();
}

JavaBridge::ObjectHandle JavaBridge::GetStaticObject(const ClassHandle& type, std::string_view field) {
    JavaBridgeJni* jni = Backend();
    return jni ? jni->GetStaticObject(type, field) : ObjectHandle();
}

void JavaBridge::CallStatic(const ClassHandle& type, std::string_view method, const std::vector<Argument>& arguments) {
    if (JavaBridgeJni* jni = Backend()) jni->CallStatic(type, method, arguments);
}

const char* JavaBridge::PlayerClassName() { return SIMMER_JAVA_PLAYER_CLASS; }

JavaBridge::ObjectHandle JavaBridge::CurrentActivity() {
    if (Backend() == nullptr) return {};
    BridgeState& bridge = *state;
    // Only a class that was found is kept; a failed search runs again next time. The activity
    // itself is read anew on each call.
    if (!bridge.playerClass) bridge.playerClass = FindClass(PlayerClassName());
    if (!bridge.playerClass) return {};
    return GetStaticObject(bridge.playerClass, "currentActivity");
}

void JavaBridge::UseVirtualMachine(void* javaVm) {
    BridgeState& bridge = *state;
    // The kept class belongs to the old VM and must not be used with the new one.
    bridge.playerClass = {};
    bridge.jni = javaVm ? std::make_unique<JavaBridgeJni>(static_cast<JavaVM*>(javaVm)) : nullptr;
    // Lets a later call report the absence again after a disconnect.
    bridge.absenceTold = false;
}

bool JavaBridge::Connected() { return state->jni != nullptr; }

}  // namespace simmer
